// Die Uhr des Rechners: std::chrono::steady_clock in Nanosekunden.
#pragma once

#include "core/Uhr.h"

namespace kelvano {

class SteadyUhr : public Uhr {
  public:
    uint64_t zaehler() override;
    uint64_t frequenz() const override { return 1'000'000'000; }
    void schlafen(int millisekunden) override;
};

}  // namespace kelvano
