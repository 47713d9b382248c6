// Endschalter und NOT-AUS: Tabelle, volle Auswertung, Kettenform, Lampen, Ruhepegel.
#include "motion/Endschalter.h"

#include <gtest/gtest.h>

#include "Aufbau.h"
#include "motion/PortUmschalter.h"

namespace kelvano {
namespace {

using test::Aufbau;
using Lampen = std::array<bool, 5>;

// Each row feeds one status byte to EndschalterPruefen and checks the four switch flags and the
// abort value; the counters gespeichert and freigegeben must each equal the abort value, so a row
// that aborts raises both by one and a quiet row raises neither.
TEST(Endschalter, StatusbyteNachTabelle) {
    Aufbau t;
    struct Fall {
        uint8_t status;
        int16_t x, y, z, w, abbruch;
    } faelle[] = {
        {0x78, 0, 0, 0, 0, 0},  // alle Schalter offen, NOT-AUS nicht gedrückt
        {0x68, 1, 0, 0, 0, 1},  // X-Leitung tief
        {0x70, 0, 0, 0, 1, 1},  // W
        {0xF8, 0, 0, 0, 0, 1},  // NOT-AUS (Bit 7)
        {0x00, 1, 1, 1, 1, 1},
    };
    for (const auto& f : faelle) {
        // Each row starts with t.neu() and zeroed counters, so the counter checks see only this
        // row's call.
        t.neu();
        t.gespeichert = t.freigegeben = 0;
        // Port 889 is the status input that EndschalterPruefen reads.
        t.port.eingangSetzen(889, f.status);
        t.b->endschalter.EndschalterPruefen();
        const auto& z = t.b->zustand;
        EXPECT_EQ(z.EndschalterX, f.x) << int(f.status);
        EXPECT_EQ(z.EndschalterY, f.y) << int(f.status);
        EXPECT_EQ(z.EndschalterZ, f.z) << int(f.status);
        EXPECT_EQ(z.EndschalterW, f.w) << int(f.status);
        // The 0xF8 row differs from the idle 0x78 only in bit 7: it aborts without setting any
        // axis flag, while 0x00 sets every flag and aborts.
        EXPECT_EQ(z.Abbruch.wert(), f.abbruch) << int(f.status);
        EXPECT_EQ(t.gespeichert, f.abbruch);
        EXPECT_EQ(t.freigegeben, f.abbruch);
    }
}

TEST(Endschalter, XAktivFaerbtLampenUndFriertEin) {
    Aufbau t;
    // 0x68 is the idle 0x78 with bit 4 cleared, the X row of the table, and it lights the first
    // and fifth lamp.
    t.port.eingangSetzen(889, 0x68);
    t.b->endschalter.EndschalterLesen();
    EXPECT_EQ(t.b->abbild.lesen().lampen, (Lampen{true, false, false, false, true}));
    // Nach dem Halt wird nicht mehr gelesen
    const long lesungen = t.port.lesezugriffe;
    t.port.eingangSetzen(889, 0x78);
    t.b->endschalter.EndschalterLesen();
    EXPECT_EQ(t.port.lesezugriffe, lesungen);
    EXPECT_EQ(t.b->zustand.EndschalterX, 1);
    // "Zurücksetzen NOT-AUS"
    t.b->notAusZuruecksetzen();
    EXPECT_EQ(t.b->abbild.lesen().lampen, (Lampen{false, false, false, false, false}));
    EXPECT_FALSE(t.b->zustand.abgebrochen());
}

TEST(Endschalter, AusgeschalteteAuswertungLiestNurAlteMerker) {
    Aufbau t;
    // With EndschalterAuswerten false, an all-low byte causes no abort, but a flag already set
    // (EndschalterZ = 1) still aborts on the next call: only the stored flags are judged.
    t.b->zustand.EndschalterAuswerten = false;  // wie die Referenzfahrt beim Zurückfahren
    t.port.eingangSetzen(889, 0x00);
    t.b->endschalter.EndschalterLesen();
    EXPECT_FALSE(t.b->zustand.abgebrochen());
    t.b->zustand.EndschalterZ = 1;  // von einer früheren Lesung
    t.b->endschalter.EndschalterLesen();
    EXPECT_TRUE(t.b->zustand.abgebrochen());
}

TEST(Endschalter, KettenformSetztBeiNotAusAlleMerker) {
    Aufbau t;
    // In the chain form (EndschalterForm 1) only bit 7 counts; when it trips, all five lamps light
    // and gespeichert stays 0.
    t.d.EndschalterForm = 1;
    t.port.eingangSetzen(889, 0x00);  // Schalter tief: in der Kette ohne Bedeutung
    t.b->endschalter.EndschalterPruefen();
    EXPECT_FALSE(t.b->zustand.abgebrochen());
    t.port.eingangSetzen(889, 0x80);
    t.b->endschalter.EndschalterPruefen();
    EXPECT_TRUE(t.b->zustand.abgebrochen());
    EXPECT_EQ(EndschalterLampen(t.b->zustand), (Lampen{true, true, true, true, true}));
    EXPECT_EQ(t.gespeichert, 0);  // die Kettenform speichert nicht
}

TEST(Endschalter, HaltVonAussenGehtNichtVerloren) {
    Aufbau t;
    t.d.EndschalterForm = 1;
    // An abort raised before the call must survive NotAusLesen with a quiet NOT-AUS input: reading
    // does not clear it.
    t.b->zustand.abbrechen();
    t.b->endschalter.NotAusLesen();  // NOT-AUS ruhig
    EXPECT_TRUE(t.b->zustand.abgebrochen());
}

TEST(Endschalter, RuhigerStatusJeTabelle) {
    Maschinen_Daten d;
    EXPECT_EQ(RuhigerStatus(d), 0x78);
    // Turning the X row into {1, 0} and the NotAus row into {0, 1} changes the idle byte from 0x78
    // to 0x68 | 0x80.
    d.EndschalterTabelle[SchalterX] = {1, 0};
    d.EndschalterTabelle[NotAus] = {0, 1};
    EXPECT_EQ(RuhigerStatus(d), 0x68 | 0x80);
    // Whatever the table holds, each row reads as inactive on the idle byte derived from it.
    for (int zeile = SchalterX; zeile <= NotAus; ++zeile)
        EXPECT_EQ(EndschalterZustand(d, zeile, RuhigerStatus(d)), 0);
}

TEST(EndschalterDef, AbfrageSetztMerkerAuchOhneAuswertung) {
    Aufbau t;
    t.b->zustand.EndschalterAuswerten = false;
    t.port.eingangSetzen(889, 0x68 | 0x80);  // X tief, NOT-AUS gedrückt
    using Zustand = std::array<int16_t, 5>;
    // EndschalterAbfragen sets the flags and the abort from the port even while
    // EndschalterAuswerten is off, and returns the five states in row order.
    EXPECT_EQ(EndschalterAbfragen(t.d, t.b->zustand, t.port), (Zustand{1, 0, 0, 0, 1}));
    EXPECT_EQ(t.b->zustand.EndschalterX, 1);
    EXPECT_TRUE(t.b->zustand.abgebrochen());
    // Der NOT-AUS ist wieder frei: Abbruch folgt ihm
    t.port.eingangSetzen(889, 0x78);
    // Unlike the latched EndschalterLesen path, the abort and the X flag clear again as soon as
    // the input is idle.
    EXPECT_EQ(EndschalterAbfragen(t.d, t.b->zustand, t.port), (Zustand{0, 0, 0, 0, 0}));
    EXPECT_FALSE(t.b->zustand.abgebrochen());
    EXPECT_EQ(t.b->zustand.EndschalterX, 0);
}

TEST(EndschalterDef, LernenUndNegieren) {
    Aufbau t;
    // Alle Eingänge hoch: jede Zeile meldet dann "nicht aktiv"
    const long vorher = t.port.lesezugriffe;
    t.port.eingangSetzen(889, 0xF8);
    const auto pegel = EndschalterPegelLesen(t.d, t.port);
    // EndschalterPegelLesen makes six reads: the first is discarded, then one per row.
    EXPECT_EQ(t.port.lesezugriffe - vorher, 6);  // einmal verworfen, dann je Zeile
    // Learning the all-high levels gives {0, 1} for every row, so the learned level reads as
    // inactive.
    EndschalterLernen(t.d, pegel);
    for (int zeile = SchalterX; zeile <= NotAus; ++zeile) {
        EXPECT_EQ(t.d.EndschalterTabelle[zeile], (std::array<int16_t, 2>{0, 1})) << zeile;
        EXPECT_EQ(EndschalterZustand(t.d, zeile, 0xF8), 0);
    }
    // Dann X tief: X meldet aktiv
    EXPECT_EQ(EndschalterZustaende(t.d, 0xE8), (std::array<int16_t, 5>{1, 0, 0, 0, 0}));
    // Alle tief gelernt: (1, 0)
    EndschalterLernen(t.d, {0, 0, 0, 0, 0});
    EXPECT_EQ(t.d.EndschalterTabelle[NotAus], (std::array<int16_t, 2>{1, 0}));

    // Negieren: (0, x) wird (1, 0), alles andere (0, 1)
    t.d.EndschalterTabelle[SchalterW] = {0, 1};
    EndschalterNegieren(t.d, SchalterW);
    EXPECT_EQ(t.d.EndschalterTabelle[SchalterW], (std::array<int16_t, 2>{1, 0}));
    EndschalterNegieren(t.d, SchalterW);
    EXPECT_EQ(t.d.EndschalterTabelle[SchalterW], (std::array<int16_t, 2>{0, 1}));
    t.d.EndschalterTabelle[SchalterY] = {1, 1};
    // {1, 1} does not start with 0, so negating it gives {0, 1}; negating twice restores only
    // tables of the form {0, 1} or {1, 0}.
    EndschalterNegieren(t.d, SchalterY);
    EXPECT_EQ(t.d.EndschalterTabelle[SchalterY], (std::array<int16_t, 2>{0, 1}));
}

// PortUmschalter passes PortOut and PortIn to the port it holds; after setzen, writes go to the
// new port, and reads come from it too, giving 0 on 889 because nothing was set there.
TEST(PortUmschalter, ReichtAnDenGewaehltenPortWeiter) {
    auto erster = std::make_unique<SimulierterPort>();
    SimulierterPort* a = erster.get();
    a->eingangSetzen(889, 0x78);
    PortUmschalter weiche(std::move(erster));
    weiche.PortOut(888, 7);
    EXPECT_EQ(weiche.PortIn(889), 0x78);
    // The first port's log holds one entry after one write and one read.
    EXPECT_EQ(a->protokoll().size(), 1u);
    auto zweiter = std::make_unique<SimulierterPort>();
    SimulierterPort* b = zweiter.get();
    weiche.setzen(std::move(zweiter));
    weiche.PortOut(890, 1);
    EXPECT_EQ(b->protokoll().size(), 1u);
    EXPECT_EQ(weiche.PortIn(889), 0);
}

}  // namespace
}  // namespace kelvano
