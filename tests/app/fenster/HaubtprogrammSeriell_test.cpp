// Hauptfenster mit NC Pilot an einem Pseudoterminal: die Verbindung beim Start, der Balken
// "Empfangspuffer" aus dem Status, das Schließen der Verbindung beim Ende.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QProgressBar>
#include <QTest>

#include "app/fenster/Haubtprogramm.h"
#include "core/Einstellungsdatei.h"
#include "core/Programmordner.h"
#include "milling/NcPilotBefehle.h"
#include "motion/SimulierterPort.h"
#include "ncpilot/SimulierteSteuerung.h"
#include "platform/PtyGeraet.h"
#include "platform/qt/QtSeriellerPort.h"
#include "support/Fakes.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

TEST(HauptfensterSeriell, NcPilotBeimStartUndBalkenEmpfangspuffer) {
    test::TempOrdner ordner;
    const std::string programmOrdner = ordner.pfad() + "/kelvano";
    ProgrammOrdnerAnlegen(programmOrdner);
    test::FakeOberflaeche ui;
    test::FakeDateiauswahl auswahl;
    Maschinen_Daten d;
    d.AusgabeForm = NCPilot;
    EinstellungenSpeichern(d, programmOrdner + "/" + EinstellungsDateiName, ui);

    SimulierterNcPilot pilot(100);  // langsam: die Fahrt liegt noch im Puffer
    PtyGeraet pty([&](std::string_view b, uint64_t t) { return pilot.empfangen(b, t); },
                  [&](uint64_t t) { pilot.zeit(t); });
    auto port = std::make_unique<SimulierterPort>();
    port->eingangSetzen(889, 0x78);
    auto fenster = std::make_unique<Haubtprogramm>(programmOrdner, &ui, &auswahl, std::move(port));
    auto seriell = std::make_unique<QtSeriellerPort>(pty.name());
    QtSeriellerPort* s = seriell.get();
    fenster->seriellenPortSetzen(std::move(seriell));
    fenster->show();
    fenster->laden();
    auto* puffer = fenster->findChild<QGroupBox*>("Empfangspuffer");
    auto* balken = fenster->findChild<QProgressBar*>("EmpfangspufferBalken");
    EXPECT_TRUE(puffer->isVisible());
    // Beim Start: Port auf und eine Statusabfrage
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::lock_guard<std::mutex> sperre(pty.sperre());
            return pilot.statusAbfragen >= 1;
        },
        20000));
    EXPECT_TRUE(s->offen());
    // Eine Handfahrt und ein Takt: der Balken zeigt den Füllstand der Steuerung
    fenster->maschinenraum().auftrag([](Maschine& m) {
        Streckenfahrt f;
        f.xMillimeter = 50;  // 5000 Schritte, 50 s bei 100 Schritten/s
        NcStreckeVerfahren(m, f);
        NcStatusTakt(m);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return balken->value() == 1; }, 20000)) << balken->value();
    EXPECT_EQ(fenster->maschinenraum().abbild().PufferFrei, 89);
    EXPECT_TRUE(NcPufferBereit(fenster->maschinenraum().abbild()));
    fenster->close();
    EXPECT_FALSE(s->offen());
}

}  // namespace
}  // namespace kelvano
