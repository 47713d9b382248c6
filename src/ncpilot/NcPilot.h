// Verbindung und Fräsdatenstrom des NC Pilot zusammen; der Maschinenraum hält eines für die ganze
// Laufzeit und hängt den Strom als Treiber der Form 4 in den Bewegungskern.
#pragma once

#include "ncpilot/AUSGABE_Pilotwerk.h"
#include "ncpilot/NcStrom.h"

namespace kelvano {

struct NcPilot {
    NcPilot(SeriellerPort& port, const Maschinen_Daten& d, Positionen& pos, Bewegung& b,
            Oberflaeche& ui, Uhr& uhr)
        : link(port, d, pos, b, ui, uhr), strom(link, b, d, pos, ui) {
        b.hilfen.ncPilotFahrBefehl = [this](const Fahrsegment& f) { strom.FahrBefehl(f); };
    }
    NcPilot(const NcPilot&) = delete;
    NcPilot& operator=(const NcPilot&) = delete;

    AUSGABE_Pilotwerk link;
    NcStrom strom;
};

// Ein Port, den es nicht gibt: öffnet nie (für Maschinenräume ohne serielle Schnittstelle)
class KeinSeriellerPort : public SeriellerPort {
  public:
    bool oeffnen(int, const Leitung&) override { return false; }
    Laufzeitfehler oeffnenFehler() const override {
        return Laufzeitfehler(8002, "Keine serielle Schnittstelle vorhanden");
    }
    void schliessen() override {}
    bool offen() const override { return false; }
    void senden(std::string_view) override {}
    size_t wartend() const override { return 0; }
    std::string lesen(size_t) override { return {}; }
    bool wartenAuf(size_t, int) override { return false; }
    void beiDatenEmpfang(std::function<void()>) override {}
};

}  // namespace kelvano
