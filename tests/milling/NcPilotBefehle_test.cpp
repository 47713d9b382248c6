// Arbeiten für NC Pilot und Beamicon im Maschinenraum: Handfahrten, Statustakt, Nullpunkt,
// Wahl der Ausgabeform, die Zeile "# G01" und der Wächter von "Weiter" und "Ende".
#include "milling/NcPilotBefehle.h"

#include <gtest/gtest.h>

#include <chrono>

#include "milling/Handsteuerung.h"
#include "milling/Postfach.h"
#include "support/SimulierteLeitung.h"

namespace kelvano {
namespace {

using namespace std::chrono_literals;

// Connects a Maschinenraum to a simulated clock and parallel port, and to a simulated serial line
// that passes each transmission to the simulated Beamicon or NC Pilot.
struct Raum {
    Programmzustand z;
    test::FakeOberflaeche ui;
    test::FakeDateiauswahl auswahl;
    test::FakeHauptfenster fenster;
    Befehlskontext k{
        z, ui, auswahl, fenster, fenster, fenster.oeffner, fenster.dienste, fenster.wache};
    SimulierteUhr uhr{1000};
    SimulierterPort lpt{&uhr};
    SimulierterNcPilot pilot;
    SimulierteBeamicon beamicon;
    test::SimulierteLeitung leitung{
        uhr, [this](std::string_view b, uint64_t t) {
            // The receiver is chosen anew for each transmission from the current AusgabeForm.
            // Changing the form therefore switches devices without rebuilding Raum.
            return z.daten.AusgabeForm == Beamicon ? beamicon.empfangen(b) : pilot.empfangen(b, t);
        }};
    Postfach postfach;
    std::vector<std::string> empfangen;
    std::unique_ptr<Maschinenraum> raum;

    explicit Raum(int form = NCPilot) {
        z.daten.AusgabeForm = form;
        z.daten.StepsX = z.daten.StepsY = z.daten.StepsZ = 200;  // 100 Schritte/mm
        lpt.eingangSetzen(889, 0x78);
        Maschinenanschluss a{lpt, uhr, postfach.post(), {}, {}, {}};
        // The simulated line serves as the serial link, and every echoed text line lands in
        // empfangen.
        a.seriell = &leitung;
        a.txtEmpfangen = [this](const std::string& t) { empfangen.push_back(t); };
        raum = std::make_unique<Maschinenraum>(k, std::move(a));
    }
    // Eine Arbeit ausführen und warten (höchstens 20 s)
    void arbeit(Maschinenraum::Arbeit a) {
        // Queues the job, then runs the mailbox on this thread until the room is idle or 20 s have
        // passed, and asserts that it is idle.
        raum->auftrag(std::move(a));
        const auto ende = std::chrono::steady_clock::now() + 20s;
        postfach.abarbeitenBis(
            [&] { return !raum->beschaeftigt() || std::chrono::steady_clock::now() > ende; });
        ASSERT_FALSE(raum->beschaeftigt());
    }
    // Keeps only the frames the simulated NC Pilot received whose byte 1 equals the given command.
    std::vector<Senderahmen> rahmen(uint8_t befehl) const {
        std::vector<Senderahmen> r;
        for (const Senderahmen& s : pilot.rahmen)
            if (s[1] == befehl) r.push_back(s);
        return r;
    }
};

TEST(NcPilotBefehle, HandfahrtMitZUndXYUndDerStatustakt) {
    Raum r;
    // The line for the current form has to be opened before any NC frame can arrive.
    r.arbeit(SerielleVerbindungWaehlen);
    r.arbeit([](Maschine& m) {
        Streckenfahrt f;
        f.xMillimeter = 2;
        f.yMillimeter = -1;
        f.zMillimeter = 0.5;
        NcStreckeVerfahren(m, f);
    });
    ASSERT_EQ(r.rahmen(BefehlZCFahren).size(), 1u);
    ASSERT_EQ(r.rahmen(BefehlXYFahren).size(), 1u);
    // At 100 steps/mm, Z 0,5 mm is 50, X 2 mm is 200 and Y -1 mm is -100, read at byte offsets 8,
    // 48 and 52.
    EXPECT_EQ(ZahlLesen(&r.rahmen(BefehlZCFahren)[0][8]), 50);
    const Senderahmen xy = r.rahmen(BefehlXYFahren)[0];
    EXPECT_EQ(xy[6], 6);
    EXPECT_EQ(ZahlLesen(&xy[48]), 200);
    EXPECT_EQ(ZahlLesen(&xy[52]), -100);
    // Die Fahrt läuft in der Steuerung; der Takt holt die Position ins Abbild
    r.uhr.schlafen(1000);
    r.arbeit(NcStatusTakt);
    const Anzeigewerte w = r.raum->abbild();
    EXPECT_EQ(w.PositionX, 200);
    EXPECT_EQ(w.PositionY, -100);
    EXPECT_EQ(w.PositionZ, 50);
    EXPECT_TRUE(NcPufferBereit(w));
    EXPECT_EQ(r.z.positionen.RefPositionY, -100);
}

TEST(NcPilotBefehle, NullpunktEinerAchseBehaeltDieAnderen) {
    Raum r;
    r.arbeit(SerielleVerbindungWaehlen);
    r.arbeit([](Maschine& m) {
        m.positionen.PositionX = 300;
        m.positionen.PositionY = 40;
        m.positionen.PositionZ = -7;
        // Zeroing only X sends 0 for X and keeps Y 40, Z -7 and the fourth axis 0, at offsets 8,
        // 12, 16 and 20. The local X and the simulated pilot's position follow.
        ASSERT_TRUE(NcNullpunktSetzen(m, true, false, false));
    });
    const auto p = r.rahmen(BefehlPositionSetzen);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(ZahlLesen(&p[0][8]), 0);
    EXPECT_EQ(ZahlLesen(&p[0][12]), 40);
    EXPECT_EQ(ZahlLesen(&p[0][16]), -7);
    EXPECT_EQ(ZahlLesen(&p[0][20]), 0);
    EXPECT_EQ(r.z.positionen.PositionX, 0);
    EXPECT_EQ(r.pilot.position(), (std::array<int64_t, 4>{0, 40, -7, 0}));
}

TEST(NcPilotBefehle, WechselDerFormOeffnetMitDenNeuenLeitungen) {
    Raum r;
    r.arbeit(SerielleVerbindungWaehlen);
    // NCPilot opens the line at 115200 baud. Beamicon reopens it, as the second opening, at 57600
    // with RTS/CTS, and RichtungTakt closes it.
    EXPECT_EQ(r.leitung.leitung.einstellungen, "115200,N,8,1");
    r.z.daten.AusgabeForm = Beamicon;
    r.arbeit(SerielleVerbindungWaehlen);
    EXPECT_TRUE(r.leitung.offen());
    EXPECT_EQ(r.leitung.oeffnungen, 2);
    EXPECT_EQ(r.leitung.leitung.einstellungen, "57600,N,8,1");
    EXPECT_TRUE(r.leitung.leitung.rtsCts);
    r.z.daten.AusgabeForm = RichtungTakt;
    r.arbeit(SerielleVerbindungWaehlen);
    EXPECT_FALSE(r.leitung.offen());
}

TEST(NcPilotBefehle, BeamiconZeileMitEchoUndOhnePort) {
    Raum r(Beamicon);
    // The line is built with comma decimals and a closing CR.
    const std::string zeile = BeamiconHandZeile(1.5, 0, -2, "250");
    EXPECT_EQ(zeile, "# G01 X1,5 Y0 Z-2 F250\r");
    bool gesendet = true;
    // The line has not been opened yet, so the hand move fails with an error message.
    r.arbeit([&](Maschine& m) { gesendet = BeamiconHandfahrt(m, zeile); });
    EXPECT_FALSE(gesendet);
    ASSERT_EQ(r.ui.meldungen.size(), 1u);
    EXPECT_EQ(r.ui.meldungen[0].text, "Port ist nicht geöfnet");
    EXPECT_EQ(r.ui.meldungen[0].titel, "Fehler");

    r.arbeit(SerielleVerbindungWaehlen);
    r.arbeit([&](Maschine& m) { gesendet = BeamiconHandfahrt(m, zeile); });
    EXPECT_TRUE(gesendet);
    // "K" beim Öffnen, dann die Zeile mit ihrem CR und dem CR des Stroms (eine leere Zeile)
    EXPECT_EQ(r.beamicon.zeilen, (std::vector<std::string>{"K", "# G01 X1.5 Y0 Z-2 F250", ""}));
    ASSERT_FALSE(r.empfangen.empty());
    // The echo comes back through txtEmpfangen, still carrying its CR.
    EXPECT_EQ(r.empfangen.back(), "# G01 X1.5 Y0 Z-2 F250\r");
}

// Die Handsteuerung über die echte Verbindung: "verfahten" mit Z und X/Y, "X = 0", der Takt und
// "Zurücksetzen NOT-AUS" erreichen den NC Pilot; "# G01" erreicht die Beamicon
TEST(NcPilotBefehle, HandsteuerungUeberDieVerbindung) {
    Raum r;
    SeriellerSteuerungsanschluss s;
    r.arbeit(SerielleVerbindungWaehlen);
    r.arbeit([&](Maschine& m) {
        Handstrecke h;
        h.millimeter = {1, 0, -0.5};
        h.tempo = {600, 300};
        // 1 mm X and -0,5 mm Z produce exactly one Z/C frame and one X/Y frame.
        StreckeFahren(m, h, s);
    });
    ASSERT_EQ(r.rahmen(BefehlZCFahren).size(), 1u);
    ASSERT_EQ(r.rahmen(BefehlXYFahren).size(), 1u);
    r.uhr.schlafen(1000);
    r.arbeit([&](Maschine& m) {
        StatusTakt(m, s);
        // After the status tick, zeroing X sends 0 for X and keeps Z at -50.
        PositionenNullen(m, {true, false, false}, s);
    });
    const auto p = r.rahmen(BefehlPositionSetzen);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(ZahlLesen(&p[0][8]), 0);
    EXPECT_EQ(ZahlLesen(&p[0][16]), -50);
    EXPECT_EQ(r.pilot.position(), (std::array<int64_t, 4>{0, 0, -50, 0}));
    EXPECT_EQ(r.z.positionen.PositionX, 0);
    // Resetting the emergency stop reopens the line, which makes two openings in total.
    r.arbeit([&](Maschine& m) { NotAusZuruecksetzen(m, s); });
    EXPECT_TRUE(r.leitung.offen());
    EXPECT_EQ(r.leitung.oeffnungen, 2);

    Raum b(Beamicon);
    b.arbeit(SerielleVerbindungWaehlen);
    // 1 + 0,5 = 1,5, 2 + 0 = 2 and 0 - 1 = -1.
    const auto f = StromFahrtBerechnen({"1", "2", "0"}, {"0,5", "0", "-1"}, "250");
    ASSERT_TRUE(f);
    bool gesendet = false;
    b.arbeit([&](Maschine& m) { gesendet = StromFahrtSenden(m, *f, s); });
    EXPECT_TRUE(gesendet);
    // Entry 0 is the "K" sent on opening, so the move line is entry 1.
    EXPECT_EQ(b.beamicon.zeilen.at(1), "# G01 X1.5 Y2 Z-1 F250");
}

}  // namespace
}  // namespace kelvano
