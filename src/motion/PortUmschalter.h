// Reicht jeden Zugriff an den gerade gewählten Port weiter, damit der Zugang wechseln kann,
// ohne dass der Bewegungskern (mit seinen Phasenregistern) neu gebaut wird.
#pragma once

#include <memory>

#include "core/PortZugriff.h"

namespace kelvano {

class PortUmschalter : public PortZugriff {
  public:
    explicit PortUmschalter(std::unique_ptr<PortZugriff> ziel) : ziel_(std::move(ziel)) {}
    // Nur zwischen Fahrten wechseln
    void setzen(std::unique_ptr<PortZugriff> ziel) { ziel_ = std::move(ziel); }
    PortZugriff& ziel() { return *ziel_; }

    void PortOut(uint16_t port, uint8_t wert) override { ziel_->PortOut(port, wert); }
    uint8_t PortIn(uint16_t port) override { return ziel_->PortIn(port); }

  private:
    std::unique_ptr<PortZugriff> ziel_;
};

}  // namespace kelvano
