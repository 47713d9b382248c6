// Ports ohne Hardware: zeichnet jedes Schreiben mit Zeit auf und liest einstellbare Eingangspegel.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/PortZugriff.h"
#include "core/Uhr.h"
#include "motion/SimulierteUhr.h"

namespace kelvano {

struct PortEintrag {
    uint64_t zeit;  // Zählerstand der Uhr beim Schreiben
    uint16_t port;
    uint8_t wert;
};

class SimulierterPort : public PortZugriff {
  public:
    // Ohne Uhr bleibt die Zeit jedes Eintrags 0. Eine SimulierteUhr wird nur angesehen, nicht
    // weitergerückt, damit das Aufzeichnen den Takt nicht verschiebt.
    explicit SimulierterPort(Uhr* uhr = nullptr);

    void PortOut(uint16_t port, uint8_t wert) override;
    uint8_t PortIn(uint16_t port) override;

    // Pegel, den PortIn für den Port liefert
    void eingangSetzen(uint16_t port, uint8_t wert) { eingaenge_[port] = wert; }
    uint8_t eingang(uint16_t port) const { return eingaenge_[port]; }

    // Alle Schreibzugriffe in Aufrufreihenfolge
    const std::vector<PortEintrag>& protokoll() const { return protokoll_; }
    void protokollLeeren() { protokoll_.clear(); }
    // Abschalten, wenn nur der Beobachter gebraucht wird (lange Läufe)
    bool aufzeichnen = true;
    // Wird nach jedem Schreiben gerufen (z. B. eine mitlaufende SimulierteMaschine)
    std::function<void(const PortEintrag&)> beimSchreiben;
    // Wird vor jedem Lesen gerufen und darf die Eingänge ändern
    std::function<void(uint16_t port)> vorDemLesen;
    long lesezugriffe = 0;

  private:
    Uhr* uhr_;
    const SimulierteUhr* simUhr_;
    std::array<uint8_t, 65536> eingaenge_;
    std::vector<PortEintrag> protokoll_;
};

// Port, der nichts tut: Messlatte der Treiberkosten. Liest am Statusport den eingestellten
// Pegel, sonst 0 (eine PCL-839-Karte meldet so jeden Puls sofort als ausgegeben)
class NullPort : public PortZugriff {
  public:
    void PortOut(uint16_t, uint8_t) override {}
    uint8_t PortIn(uint16_t port) override { return port == statusPort ? eingang : 0; }
    uint16_t statusPort = 889;
    uint8_t eingang = 0;
};

}  // namespace kelvano
