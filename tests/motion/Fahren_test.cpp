// Planer: Leitachse, Taktmarken, Schrittverteilung, Spielausgleich, Trockenlauf, Halt, Anzeige.
#include "motion/Fahren.h"

#include <gtest/gtest.h>

#include "Aufbau.h"

namespace kelvano {
namespace {

using test::Aufbau;

// Leitschritte, an denen jede Achse schreitet
std::array<std::vector<int>, 3> Verteilung(const Fahrsegment& p) {
    // Runs a Taktstand built from the plan over lead steps 1..LeitSchritte and records, per axis,
    // the steps whose bit (1 X, 2 Y, 4 Z) schrittAchsen sets.
    std::array<std::vector<int>, 3> v;
    Taktstand marken(p);
    for (int32_t s = 1; s <= p.LeitSchritte; ++s) {
        const uint8_t a = marken.schrittAchsen(s);
        for (int i = 0; i < 3; ++i)
            if (a & (1 << i)) v[i].push_back(s);
    }
    return v;
}

// AusgabeAktiv 0 gives a dry run, which the Trockenlauf test shows writes no port bytes, and rapid
// speed is chosen so the plans have frequencies.
struct Trocken : Aufbau {
    Trocken() {
        b->zustand.AusgabeAktiv = 0;
        b->geschwindigkeiten.EilgangSetzen();
    }
};

// The lead axis has the most steps; on a tie X beats Y beats Z, and 0, 0, 0 still gives X; every
// plan sets SchrittNr back to 1.
TEST(Fahren, LeitachseBeiGleichstandXvorYvorZ) {
    Trocken t;
    struct Fall {
        int x, y, z;
        char leit;
    } faelle[] = {{10, 10, 0, 'X'}, {0, 10, 10, 'Y'}, {0, 0, 5, 'Z'}, {0, 0, 0, 'X'},
                  {3, 3, 3, 'X'},   {1, 2, 2, 'Y'},   {1, 2, 3, 'Z'}};
    for (const auto& f : faelle) {
        t.b->fahren.FahrtPlanen(f.x, f.y, f.z);
        EXPECT_EQ(t.b->fahren.plan().Leitachse, f.leit) << f.x << "," << f.y << "," << f.z;
        EXPECT_EQ(t.b->zustand.SchrittNr, 1);
    }
}

TEST(Fahren, TaktmarkenUndVerteilung) {
    Trocken t;
    // Y leads with 10 steps, X gets the spacing 10/9, and Z with no steps has mark 0.
    t.b->fahren.FahrtPlanen(9, 10, 0);
    const Fahrsegment& p = t.b->fahren.plan();
    EXPECT_EQ(p.LeitSchritte, 10);
    EXPECT_DOUBLE_EQ(p.X.TaktMarke(), 1);  // 0,555… wird 1
    EXPECT_DOUBLE_EQ(p.X.TaktAbstand(), 10.0 / 9);
    EXPECT_DOUBLE_EQ(p.Y.TaktMarke(), 1);
    EXPECT_DOUBLE_EQ(p.Z.TaktMarke(), 0);
    auto v = Verteilung(p);
    // Neun X-Schritte, nicht zehn: die zehnte Marke ist genau 11 (als Gleitkommasumme
    // 10,999999999999998, die einen zehnten Schritt bei 10 gäbe)
    EXPECT_EQ(v[0], (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(v[1].size(), 10u);
    EXPECT_TRUE(v[2].empty());

    t.b->fahren.FahrtPlanen(3, 10, 0);
    v = Verteilung(t.b->fahren.plan());
    // Three X steps in ten give the spacing 10/3.
    EXPECT_EQ(v[0], (std::vector<int>{1, 5, 8}));  // Marken 1,67, 5,0, 8,33
}

// For every lead length up to 80 and every count up to it, each axis makes exactly its own number
// of steps, and the lead axis steps every time.
TEST(Fahren, JedeAchseMachtGenauIhreSchritte) {
    Trocken t;
    for (int l = 1; l <= 80; ++l) {
        for (int c = 0; c <= l; ++c) {
            t.b->fahren.FahrtPlanen(l, c, c / 2);
            auto v = Verteilung(t.b->fahren.plan());
            ASSERT_EQ(v[0].size(), static_cast<size_t>(l));
            ASSERT_EQ(v[1].size(), static_cast<size_t>(c)) << l << " " << c;
            ASSERT_EQ(v[2].size(), static_cast<size_t>(c / 2)) << l << " " << c;
        }
    }
    // Große Zahlen laufen nicht über
    t.b->fahren.FahrtPlanen(2147483647, 2147483646, 1);
    Fahrsegment p = t.b->fahren.plan();
    EXPECT_EQ(p.Z.naechster, 1073741823);
}

// Ein Stück auf einmal weitergerückt gibt dieselben Schritte wie Schritt für Schritt, und die
// Marke steht danach, wo die einzelnen Schritte sie hinterließen
TEST(Fahren, MarkeRuecktUeberEinStueckWieSchrittFuerSchritt) {
    // For every start mark and every stretch a..e, advancing with schritteBis from the state after
    // step a − 1 must count the same steps as stepping one by one and leave zaehler and naechster
    // equal.
    for (int l = 1; l <= 40; ++l) {
        for (int c = 0; c <= l; ++c) {
            const Taktmarke anfang = TaktmarkeSetzen(c, l, c == l);
            for (int a = 1; a <= l; ++a) {
                for (int e = a; e <= l; ++e) {
                    Taktmarke einzeln = anfang, stueck = anfang;
                    int32_t vorher = 0, darin = 0;
                    for (int s = 1; s <= e; ++s) {
                        const bool schritt = einzeln.schreitet(s);
                        (s < a ? vorher : darin) += schritt ? 1 : 0;
                        // stueck takes the stepwise mark just before step a; for a = 1 it keeps
                        // the start mark.
                        if (s == a - 1) stueck = einzeln;
                    }
                    ASSERT_EQ(stueck.schritteBis(e), darin)
                        << l << " " << c << " " << a << " " << e;
                    ASSERT_EQ(stueck.zaehler, einzeln.zaehler);
                    ASSERT_EQ(stueck.naechster, einzeln.naechster);
                }
            }
        }
    }
}

// All forward gives 1 + 4 + 16 = 21; X backward drops bit 1, and Y and Z backward leave only 1;
// with UAchseGleichX, bit 64 repeats X's bit (85); RichtungX −1 with X backward gives 85 again, so
// the two signs multiply.
TEST(Fahren, RichtungsBits) {
    Trocken t;
    struct Fall {
        int16_t fx, fy, fz;
        int32_t rx;
        uint8_t u, bits;
    } faelle[] = {{1, 1, 1, 1, 0, 21}, {-1, 1, 1, 1, 0, 20},  {1, -1, -1, 1, 0, 1},
                  {1, 1, 1, 1, 1, 85}, {-1, 1, 1, -1, 1, 85}, {-1, -1, -1, 1, 1, 0}};
    for (const auto& f : faelle) {
        t.d.RichtungX = f.rx;
        t.d.UAchseGleichX = f.u;
        t.b->zustand.FahrRichtungX = f.fx;
        t.b->zustand.FahrRichtungY = f.fy;
        t.b->zustand.FahrRichtungZ = f.fz;
        t.b->fahren.FahrtPlanen(1, 1, 1);
        EXPECT_EQ(t.b->fahren.plan().RichtungsBits, f.bits);
    }
}

TEST(Fahren, SpielausgleichZaehltNurInDieReferenz) {
    Aufbau t;
    t.d.SpielX = 4;
    t.b->geschwindigkeiten.EilgangSetzen();
    t.pos.LetzteRichtungX = t.pos.LetzteRichtungY = t.pos.LetzteRichtungZ = 1;
    t.fahre(10, 0, 0);
    EXPECT_EQ(t.pos.PositionX, 10);
    EXPECT_EQ(t.pos.RefPositionX, 10);
    t.port.protokollLeeren();
    // Umkehr: 4 Ausgleichsschritte, dann 6 Schritte
    t.fahre(6, 0, 0, -1);
    EXPECT_EQ(t.pos.PositionX, 4);
    EXPECT_EQ(t.pos.RefPositionX, 10 - 4 - 6);
    EXPECT_EQ(t.pos.LetzteRichtungX, -1);
    int takte = 0;
    for (int b : t.bytes(888))
        if (b & 2) ++takte;
    EXPECT_EQ(takte, 10);
    EXPECT_EQ(t.b->geschwindigkeiten.RampenIndex > 0, true);
    // Gleiche Richtung: kein Ausgleich
    t.fahre(3, 0, 0, -1);
    EXPECT_EQ(t.pos.PositionX, 1);
    EXPECT_EQ(t.pos.RefPositionX, -3);
}

TEST(Fahren, SpielausgleichRundetDiePositionen) {
    Trocken t;
    t.pos.PositionX = 2.5;
    t.pos.PositionY = 3.5;
    t.pos.PositionZ = -0.4;
    // Spielausgleich rounds positions to whole steps, half to even: 2,5 to 2, 3,5 to 4, −0,4 to 0.
    t.b->fahren.Spielausgleich();
    EXPECT_EQ(t.pos.PositionX, 2);
    EXPECT_EQ(t.pos.PositionY, 4);
    EXPECT_EQ(t.pos.PositionZ, 0);
}

TEST(Fahren, TrockenlaufSchreibtNichtsAberMerktRichtungen) {
    Trocken t;
    t.pos.LetzteRichtungX = 1;
    // The dry run writes nothing and leaves the positions at 0, but LetzteRichtung takes each
    // planned direction.
    t.fahre(100, 50, 20, -1, -1, 1);
    EXPECT_TRUE(t.port.protokoll().empty());
    EXPECT_EQ(t.pos.PositionX, 0);
    EXPECT_EQ(t.pos.RefPositionX, 0);
    EXPECT_EQ(t.pos.LetzteRichtungX, -1);
    EXPECT_EQ(t.pos.LetzteRichtungY, -1);
    EXPECT_EQ(t.pos.LetzteRichtungZ, 1);
    EXPECT_EQ(t.b->abbild.lesen().stand, 0u);  // keine Anzeige im Trockenlauf
}

TEST(Fahren, HaltLaesstAllesStehen) {
    Aufbau t;
    t.b->geschwindigkeiten.EilgangSetzen();
    t.b->zustand.abbrechen();
    t.pos.LetzteRichtungX = 1;
    // With an abort already set, fahre writes nothing, freigegeben still rises to 1, and
    // LetzteRichtungX keeps 1.
    t.fahre(10, 10, 10, -1);
    EXPECT_TRUE(t.port.protokoll().empty());
    EXPECT_EQ(t.freigegeben, 1);
    EXPECT_EQ(t.pos.LetzteRichtungX, 1);  // kein Ausgleich gemerkt, der nicht gefahren wurde
}

TEST(Fahren, PositionenGehenEinmalJeFahrtInsAbbild) {
    Aufbau t;
    t.d.SteigungX = 2;
    t.b->geschwindigkeiten.EilgangSetzen();
    t.pos.LetzteRichtungX = t.pos.LetzteRichtungY = t.pos.LetzteRichtungZ = 1;
    // 150 steps at 100 steps per mm show as 1,500 mm; stand counts one image update for the whole
    // move, and text index 3 matches X.
    t.fahre(150, 0, 0);
    const Anzeigewerte w = t.b->abbild.lesen();
    EXPECT_EQ(w.stand, 1u);
    EXPECT_EQ(w.PositionX, 150);
    auto texte = PositionsTexte(t.d, w);
    EXPECT_EQ(texte[0], "1,500");
    EXPECT_EQ(texte[3], "1,500");
    EXPECT_EQ(texte[2], "0,000");
}

}  // namespace
}  // namespace kelvano
