// Uhr für Simulation und Tests: die Zeit läuft nur, wenn man sie lässt.
#pragma once

#include <cstdint>

#include "core/Uhr.h"

namespace kelvano {

// Zählt in Nanosekunden. Jedes Lesen rückt um schrittJeLesen weiter, damit eine Warteschleife
// endet; weiterstellen() rückt von Hand. Schlafen rückt um die geschlafene Zeit.
class SimulierteUhr : public Uhr {
  public:
    explicit SimulierteUhr(uint64_t schrittJeLesen = 1000) : schrittJeLesen_(schrittJeLesen) {}
    uint64_t zaehler() override {
        uint64_t t = jetzt_;
        jetzt_ += schrittJeLesen_;
        return t;
    }
    uint64_t frequenz() const override { return 1'000'000'000; }
    void schlafen(int millisekunden) override {
        if (millisekunden > 0) jetzt_ += static_cast<uint64_t>(millisekunden) * 1'000'000;
    }
    // Stand ohne Weiterrücken, ns
    uint64_t jetzt() const { return jetzt_; }
    void weiterstellen(uint64_t nanosekunden) { jetzt_ += nanosekunden; }
    void schrittJeLesenSetzen(uint64_t ns) { schrittJeLesen_ = ns; }

  private:
    uint64_t jetzt_ = 0;       // ns
    uint64_t schrittJeLesen_;  // ns
};

}  // namespace kelvano
