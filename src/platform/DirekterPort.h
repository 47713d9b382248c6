// Direkter Portzugriff mit ioperm und outb/inb (nur x86, nur als root): auch für die PCL-839-Karte.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/PortZugriff.h"

namespace kelvano {

class DirekterPort : public PortZugriff {
  public:
    // Erlaubnis für die Bereiche (Anfang, Anzahl); nullptr bei Fehler, fehler = errno
    static std::unique_ptr<DirekterPort> oeffnen(
        const std::vector<std::pair<uint16_t, uint16_t>>& bereiche, int& fehler);

    void PortOut(uint16_t port, uint8_t wert) override;
    uint8_t PortIn(uint16_t port) override;

  private:
    DirekterPort() = default;
};

}  // namespace kelvano
