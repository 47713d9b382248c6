// Ein Bewegungskern auf simuliertem Port und simulierter Uhr für die Tests.
#pragma once

#include <memory>
#include <vector>

#include "motion/Bewegung.h"
#include "motion/SimulierteMaschine.h"
#include "motion/SimulierteUhr.h"
#include "motion/SimulierterPort.h"
#include "support/Fakes.h"

namespace kelvano::test {

struct Aufbau {
    Maschinen_Daten d;
    Positionen pos;
    SimulierteUhr uhr{100};  // 0,1 µs je Lesen
    SimulierterPort port{&uhr};
    FakeOberflaeche ui;
    int gespeichert = 0, freigegeben = 0;
    std::unique_ptr<Bewegung> b;

    explicit Aufbau(int form = RichtungTakt) {
        d.AusgabeForm = form;
        neu();
    }
    // Nach Änderungen an d, die der Kern beim Bau sehen soll
    void neu() {
        Fahrhilfen h;
        h.positionenSpeichern = [this] { ++gespeichert; };
        h.mausFreigeben = [this] { ++freigegeben; };
        b = std::make_unique<Bewegung>(d, pos, port, uhr, ui, h);
        port.eingangSetzen(static_cast<uint16_t>(d.LptAdresse + 1), 0x78);  // alles ruhig
    }
    // Fährt wie ein Aufrufer: Richtungen, Spielausgleich, Verfahren
    void fahre(int32_t x, int32_t y, int32_t z, int16_t rx = 1, int16_t ry = 1, int16_t rz = 1) {
        b->zustand.FahrRichtungX = rx;
        b->zustand.FahrRichtungY = ry;
        b->zustand.FahrRichtungZ = rz;
        b->fahren.Spielausgleich();
        b->fahren.Verfahren(x, y, z);
    }
    // Geschriebene Bytes eines Ports
    std::vector<int> bytes(int portNr) const {
        std::vector<int> v;
        for (const auto& e : port.protokoll())
            if (e.port == portNr) v.push_back(e.wert);
        return v;
    }
    // Alle Schreibzugriffe als (Port, Wert)
    std::vector<std::pair<int, int>> verkehr() const {
        std::vector<std::pair<int, int>> v;
        for (const auto& e : port.protokoll()) v.emplace_back(e.port, e.wert);
        return v;
    }
};

}  // namespace kelvano::test
