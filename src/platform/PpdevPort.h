// Druckerport über die Linux-Schnittstelle ppdev (/dev/parportN): Daten, Status, Steuerung.
#pragma once

#include <memory>
#include <string>

#include "core/PortZugriff.h"

namespace kelvano {

// Bildet die drei Register ab LptAdresse auf die ioctl-Aufrufe ab; die Werte bleiben
// Registerwerte (die Umkehr der Steuerleitungen macht der Port selbst). Andere Ports gibt es
// hier nicht: Schreiben dorthin wirkt nicht, Lesen gibt 0.
class PpdevPort : public PortZugriff {
  public:
    // nullptr bei Fehler; fehler = errno
    static std::unique_ptr<PpdevPort> oeffnen(const std::string& geraet, uint16_t basis,
                                              int& fehler);
    ~PpdevPort() override;
    PpdevPort(const PpdevPort&) = delete;
    PpdevPort& operator=(const PpdevPort&) = delete;

    void PortOut(uint16_t port, uint8_t wert) override;
    uint8_t PortIn(uint16_t port) override;

  private:
    PpdevPort(int fd, uint16_t basis) : fd_(fd), basis_(basis) {}
    int fd_;
    uint16_t basis_;
};

// Gerät zu einer Druckerport-Adresse: 888 → /dev/parport0, 956 → 1, 632 → 2; sonst leer
std::string PpdevGeraet(int32_t lptAdresse);

}  // namespace kelvano
