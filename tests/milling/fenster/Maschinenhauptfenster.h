// Hauptfenster auf einem simulierten Druckerport für die Tests der Maschinenfenster.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <array>
#include <memory>

#include "app/fenster/Haubtprogramm.h"
#include "motion/SimulierterPort.h"
#include "support/Fakes.h"
#include "support/TempOrdner.h"

namespace kelvano::test {

class Maschinenhauptfenster : public ::testing::Test {
  protected:
    void SetUp() override {
        auto p = std::make_unique<SimulierterPort>();
        port = p.get();
        port->aufzeichnen = false;
        port->eingangSetzen(889, 0x78);  // Schalter ruhig
        fenster = std::make_unique<Haubtprogramm>(ordner.pfad() + "/kelvano", &ui, &auswahl,
                                                  std::move(p));
        fenster->show();
        fenster->laden();
        // Ohne Einstellungsdatei fährt nichts, bis die Maschinendaten bestätigt sind
        fenster->zustand().EinstellungenFehlen = false;
        ui.meldungen.clear();
        ASSERT_TRUE(leer());
    }
    void TearDown() override {
        // Offene Fahrten anhalten, damit das Ende nicht auf sie wartet
        if (fenster) fenster->maschinenraum().anhalten();
    }
    bool leer() {
        return QTest::qWaitFor([&] { return !fenster->maschinenraum().beschaeftigt(); }, 20000);
    }
    std::array<double, 3> position() {
        const Positionen& p = fenster->zustand().positionen;
        return {p.PositionX, p.PositionY, p.PositionZ};
    }

    TempOrdner ordner;
    FakeOberflaeche ui;
    FakeDateiauswahl auswahl;
    SimulierterPort* port = nullptr;
    std::unique_ptr<Haubtprogramm> fenster;
};

}  // namespace kelvano::test
