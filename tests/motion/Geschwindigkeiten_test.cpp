// Vorschub in Frequenz, Geschwindigkeitssätze, Bremspunkt, Rampenschritt, Bahnfaktor, Stoppuhr.
#include "motion/Geschwindigkeiten.h"

#include <gtest/gtest.h>

#include "motion/SimulierteUhr.h"
#include "motion/xTimer.h"
#include "support/Fakes.h"

namespace kelvano {
namespace {

struct GeschwindigkeitenTest : ::testing::Test {
    Maschinen_Daten d;
    Bewegungszustand b;
    test::FakeOberflaeche ui;
    // Geschwindigkeiten reads d at each call: changing SteigungY and StepsY below takes effect at
    // once.
    Geschwindigkeiten g{d, b, ui};
};

TEST_F(GeschwindigkeitenTest, VorschubWirdFrequenzAufZweiStellenAbgeschnittenMindestens1) {
    // A feed in mm/min becomes steps per second at 100 steps per mm: 1 gives 1,666…, cut to 1,66;
    // 0,3 gives 0,5, raised to the minimum 1.
    EXPECT_DOUBLE_EQ(g.SchrittFrequenzX(1), 1.66);  // 1,666… Schritte/s
    EXPECT_DOUBLE_EQ(g.SchrittFrequenzX(0.3), 1);   // 0,5 Schritte/s
    EXPECT_DOUBLE_EQ(g.SchrittFrequenzZ(500), 833.33);
    d.SteigungY = 5;
    d.StepsY = 400;
    // With SteigungY 5 and StepsY 400, 600 mm/min is 10 mm/s × 80 steps per mm = 800.
    EXPECT_DOUBLE_EQ(g.SchrittFrequenzY(600), 800);
    EXPECT_TRUE(ui.meldungen.empty());
}

// A zero EilgangXY gives only one message across two calls, sets the abort and leaves later
// frequencies at 0; a fresh instance with only GrundZ 0 reports Z alone.
TEST_F(GeschwindigkeitenTest, FehlenderVorschubMeldetEinmalUndHaelt) {
    d.EilgangXY = 0;
    g.EilgangSetzen();
    g.EilgangSetzen();
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text, "X Y Vorschub fehlt");
    EXPECT_EQ(ui.meldungen[0].titel, "Fehler");
    EXPECT_EQ(ui.meldungen[0].symbol, Symbol::Information);
    EXPECT_TRUE(b.abgebrochen());
    EXPECT_EQ(g.FrequenzMaxZ, 0);  // nach dem Halt stumm 0

    Bewegungszustand b2;
    test::FakeOberflaeche ui2;
    Geschwindigkeiten g2{d, b2, ui2};
    d.EilgangXY = 500;
    d.GrundZ = 0;
    g2.EilgangSetzen();
    ASSERT_EQ(ui2.meldungen.size(), 1u);
    EXPECT_EQ(ui2.meldungen[0].text, "Z Vorschub fehlt");
}

TEST_F(GeschwindigkeitenTest, Saetze) {
    g.EilgangSetzen();
    EXPECT_EQ(g.VorschubModus, 0);
    EXPECT_DOUBLE_EQ(g.FrequenzMaxX, 833.33);
    EXPECT_DOUBLE_EQ(g.FrequenzMaxZ, 333.33);
    EXPECT_DOUBLE_EQ(g.FrequenzStartX, 83.33);
    EXPECT_DOUBLE_EQ(g.FrequenzStartZ, 33.33);
    g.SchleichgangSetzen();
    EXPECT_EQ(g.VorschubModus, -1);
    EXPECT_DOUBLE_EQ(g.FrequenzMaxY, 83.33);
    EXPECT_DOUBLE_EQ(g.FrequenzStartY, 16.66);
    // VorschubSetzen cuts the maximum to whole steps (166,66 to 166; 50 mm/min gives 83,33 to 83),
    // while the start keeps two decimals.
    g.VorschubSetzen(100, 50);
    EXPECT_DOUBLE_EQ(g.FrequenzMaxX, 166);  // 166,66 auf ganze Zahl
    EXPECT_DOUBLE_EQ(g.FrequenzMaxZ, 83);
    EXPECT_DOUBLE_EQ(g.FrequenzStartX, 83.33);
    // Grund gleich Eilgang: Start = Ziel − 1; ganz unten mindestens 1
    d.GrundXY = d.EilgangXY;
    g.EilgangSetzen();
    EXPECT_DOUBLE_EQ(g.FrequenzStartX, 833.33 - 1);
    g.FrequenzMaxY = 1.5;
    g.FrequenzStartY = 3;
    g.StartFrequenzBegrenzen();
    // A start above the maximum is lowered to the maximum minus 1: 1,5 − 1 = 0,5, raised to 1.
    EXPECT_DOUBLE_EQ(g.FrequenzStartY, 1);
}

TEST_F(GeschwindigkeitenTest, Bremspunkt) {
    struct Fall {
        int l, index, n, b;
    } faelle[] = {
        {10, 0, 120, 5},      // L − N negativ
        {10, 1, 120, 4},      // 10 − 1 − 5
        {9, 0, 120, 4},       // 4,5 gerade gerundet
        {11, 0, 120, 6},      // 5,5 gerade gerundet
        {1000, 0, 120, 880},  // L − N greift
        {0, 0, 120, 1},       // nie unter 1
        {3, 60, 120, 1},
    };
    // The cases fit the larger of L − N and (L/2 rounded half to even) minus the index, never
    // below 1.
    for (const auto& f : faelle) {
        d.RampenSteps = static_cast<int16_t>(f.n);
        RampeCos2(d);
        g.RampenIndex = f.index;
        EXPECT_EQ(g.BremspunktBerechnen(f.l), f.b) << f.l << " " << f.index;
    }
}

// Linear ramp with four steps: indexes 1..4 step the frequency from 100 to 500 in steps of 100; at
// step 9, past brake point 8, RampeAktiv comes back on while the frequency is still 500, then it
// falls to 400, 300 and 200.
TEST_F(GeschwindigkeitenTest, RampeBeschleunigtHaeltUndBremst) {
    d.RampenSteps = 4;
    RampeLinear(d);  // 0, .25, .5, .75, 1
    Fahrsegment fahrt;
    fahrt.LeitFrequenzStart = 100;
    fahrt.LeitFrequenzMax = 500;
    fahrt.BahnFaktor = 1;
    g.RampenIndex = 0;
    const int l = 12;
    const int b = g.BremspunktBerechnen(l);
    EXPECT_EQ(b, 8);  // 12 − 0 − 6 = 6 < 12 − 4
    std::vector<double> f;
    std::vector<int> aktiv;
    for (int s = 1; s <= l; ++s) {
        g.RampenSchritt(fahrt, b, s);
        f.push_back(g.Frequenz);
        aktiv.push_back(g.RampeAktiv);
    }
    // Index 1,2,3,4 beim Beschleunigen (s < 4), dann Ziel, ab Schritt 9 bremsen
    EXPECT_EQ(f, (std::vector<double>{200, 300, 400, 500, 500, 500, 500, 500, 500, 400, 300, 200}));
    EXPECT_EQ(aktiv, (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
    // TaktPeriode 5 is 1000 / 200 for the last frequency.
    EXPECT_DOUBLE_EQ(g.TaktPeriode, 5);
    // Ohne Bremsen endet die Fahrt mit Tempo
    g.RampenIndex = 4;
    fahrt.BremsenAmEnde = 0;
    // Without braking at the end, a full ramp index holds 500 and RampenRichtung 0 even past the
    // brake point.
    g.RampenSchritt(fahrt, 1, 10);
    EXPECT_EQ(g.Frequenz, 500);
    EXPECT_EQ(g.RampenRichtung, 0);
}

TEST_F(GeschwindigkeitenTest, RampenSchrittMeldetJedeGesetzteFrequenz) {
    d.RampenSteps = 4;
    RampeLinear(d);
    Fahrsegment fahrt;
    fahrt.LeitFrequenzStart = 100;
    fahrt.LeitFrequenzMax = 500;
    g.RampenIndex = 4;
    // Index am Ende und s < N: zweimal gesetzt; dazu gebremst: dreimal
    auto f = g.RampenSchritt(fahrt, 1, 2);
    ASSERT_EQ(f.anzahl, 3);
    EXPECT_EQ(f.werte[0], 500);
    EXPECT_EQ(f.werte[1], 500);
    EXPECT_EQ(f.werte[2], 500);
    EXPECT_EQ(g.RampenIndex, 3);
}

// Mode 0 or a single moving axis gives 1; two equal axes give sin 45°, cut to 0,707; with Z, the
// XY factor is multiplied by a factor for Z against the XY length (141 for 100, 100).
TEST(BahnFaktor, JeVorschubModus) {
    EXPECT_EQ(BahnFaktorBerechnen(0, 100, 100, 0), 1);
    EXPECT_EQ(BahnFaktorBerechnen(-1, 100, 0, 0), 1);
    EXPECT_EQ(BahnFaktorBerechnen(-1, 0, 0, 50), 1);
    EXPECT_DOUBLE_EQ(BahnFaktorBerechnen(-1, 100, 100, 0), 0.707);
    // sin(atan(4/3)) ist in Gleitkomma knapp unter 0,8: abgeschnitten 0,799
    EXPECT_DOUBLE_EQ(BahnFaktorBerechnen(-1, 30, 40, 0), 0.799);
    // a = 141, z = 141: 0,707 × 0,707
    EXPECT_DOUBLE_EQ(BahnFaktorBerechnen(-1, 100, 100, 141), 0.707 * 0.707);
    EXPECT_DOUBLE_EQ(BahnFaktorBerechnen(-1, 0, 30, 40), 0.799);
}

TEST(xTimerTest, LaufzeitOhneKalibrierung) {
    SimulierteUhr uhr(1000);  // 1 µs je Lesen
    xTimer t(uhr);
    t.Calibrieren();
    EXPECT_DOUBLE_EQ(t.kalibrierung(), 0.001);
    t.Start();
    // Time is in nanoseconds here: 2'000'000 is 2 ms, and one read of 1000 ns gives the
    // calibration 0,001 ms.
    uhr.weiterstellen(2'000'000);
    t.Halt();
    EXPECT_NEAR(t.RunTime(), 2.0, 1e-12);  // 2 ms + 1 µs Lesen − 1 µs Kalibrierung
}

}  // namespace
}  // namespace kelvano
