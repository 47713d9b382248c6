// Tests des Werkzeugs in der Zeichnung: Maschinenposition ins Bild, gefräster Teil der Bahn.
#include <gtest/gtest.h>

#include <vector>

#include "support/Tabellen.h"
#include "view/Bild.h"
#include "view/Werkzeugbild.h"

namespace kelvano::test {
namespace {

// 45 Bildeinheiten je mm, Materialnullpunkt bei (10, 20) mm, Bild 9000 hoch
Ansichtszustand Ansicht() {
    Ansichtszustand a;
    a.Massstab = 45;
    a.NullpunktX = 10;
    a.NullpunktY = 20;
    a.BildHoehe = 9000;
    return a;
}

TEST(WerkzeugNachBild, SchritteUeberMaschinendatenWieTabellenpunkte) {
    Maschinen_Daten d;
    d.StepsX = 200;  // 100 Schritte je mm
    d.SteigungX = 2;
    d.StepsY = 400;  // 80 Schritte je mm: die Achsen rechnen jede für sich
    d.SteigungY = 5;
    const Ansichtszustand a = Ansicht();
    struct Fall {
        double schritteX, schritteY, mmX, mmY;
    };
    for (const Fall& f : {Fall{0, 0, 0, 0}, Fall{1000, 400, 10, 5}, Fall{-250, -80, -2.5, -1},
                          Fall{12345, 6789, 123.45, 84.8625}}) {
        SCOPED_TRACE(f.schritteX);
        const Bildpunkt p = WerkzeugNachBild(a, d, f.schritteX, f.schritteY);
        // Die Marke steht genau dort, wo die Zeichnung den Punkt gleicher mm hat
        const Bildpunkt soll = NachBild(a, f.mmX, f.mmY);
        EXPECT_NEAR(p.x, soll.x, 1e-3);
        EXPECT_NEAR(p.y, soll.y, 1e-3);
    }
    // Zahlen zum Nachrechnen: 10 mm, 5 mm → (45 · 20, 9000 − 45 · 25)
    const Bildpunkt p = WerkzeugNachBild(a, d, 1000, 400);
    EXPECT_NEAR(p.x, 900, 1e-9);
    EXPECT_NEAR(p.y, 7875, 1e-9);
}

// Objekt 1: Zeilen 2 … 4, Objekt 2: 5 … 6, Objekt 3: 7; Endezeile 8
Punkttabelle DreiObjekte() {
    return TabelleAus(
        {{{0, 0}, {10000, 0}, {10000, 10000}}, {{20000, 0}, {30000, 0}}, {{40000, 0}}});
}

TEST(GefraestBis, ObjekteDavorUndZeilenBisZurErreichten) {
    const Punkttabelle t = DreiObjekte();
    struct Fall {
        int objekt, erreicht, fertigBis, bis;
    };
    for (const Fall& f : {
             Fall{0, 0, 1, 1},   // kein Lauf
             Fall{0, 4, 1, 1},   // ohne Objekt zählt die Zeile nicht
             Fall{1, 0, 1, 1},   // erstes Objekt, noch nichts erreicht
             Fall{1, 2, 1, 2},   // am Startpunkt
             Fall{1, 3, 1, 3},   // mitten im ersten Objekt
             Fall{2, 0, 4, 4},   // zweites Objekt: das erste ist fertig
             Fall{2, 4, 4, 4},   // die Zeile gehört noch dem vorigen Objekt
             Fall{2, 6, 4, 6},   // letzte Zeile des zweiten Objekts
             Fall{2, 7, 4, 4},   // eine Zeile eines späteren Objekts zählt nicht
             Fall{2, 99, 4, 4},  // außerhalb der Tabelle
             Fall{3, 7, 6, 7},
             Fall{4, 0, 7, 7},  // hinter dem letzten Objekt: alles gefräst, ohne Endezeile
         }) {
        SCOPED_TRACE(testing::Message() << f.objekt << " " << f.erreicht);
        const Gefraest g = GefraestBis(t, f.objekt, f.erreicht);
        EXPECT_EQ(g.fertigBis, f.fertigBis);
        EXPECT_EQ(g.bis, f.bis);
    }
}

TEST(GefraestBis, LueckeInDenNummernUndLeereTabelle) {
    Punkttabelle t = DreiObjekte();
    t.setzeText(7, NR, "5");                 // Objekt 3 heißt jetzt 5
    EXPECT_EQ(GefraestBis(t, 3, 0).bis, 6);  // Objekt 3 fehlt: alles vor dem nächsthöheren
    EXPECT_EQ(GefraestBis(t, 5, 7).bis, 7);
    EXPECT_EQ(GefraestBis(Punkttabelle{}, 1, 1).bis, 1);
    EXPECT_EQ(GefraestBis(TabelleAus({}), 1, 1).bis, 1);
}

TEST(GefraesteStrecken, NurSchnitteUndNurDieNeuenZeilen) {
    const Punkttabelle t = DreiObjekte();
    const Ansichtszustand a = Ansicht();
    auto strecken = [&](int ab, int bis) {
        std::vector<std::pair<int, int>> zeilen;  // (von, nach) als Zeilennummern über x
        GefraesteStrecken(a, t, ab, bis, [&](Bildpunkt von, Bildpunkt nach) {
            zeilen.emplace_back(static_cast<int>(von.x), static_cast<int>(nach.x));
        });
        return zeilen;
    };
    auto x = [&](int zeile) { return static_cast<int>(ZeileNachBild(a, t, zeile).x); };
    // Alles: die Eilgänge zu den Startpunkten (Zeilen 5 und 7) fehlen
    EXPECT_EQ(strecken(1, 8),
              (std::vector<std::pair<int, int>>{{x(2), x(3)}, {x(3), x(4)}, {x(5), x(6)}}));
    // Weiter ab Zeile 3: nur die Strecken, die in 4 … 6 enden
    EXPECT_EQ(strecken(3, 6), (std::vector<std::pair<int, int>>{{x(3), x(4)}, {x(5), x(6)}}));
    EXPECT_TRUE(strecken(4, 4).empty());
    EXPECT_TRUE(strecken(6, 3).empty());
    // Die Strecke endet im Bildpunkt der Zeile, wie das Neuzeichnen ihn setzt
    GefraesteStrecken(a, t, 2, 3, [&](Bildpunkt, Bildpunkt nach) {
        EXPECT_DOUBLE_EQ(nach.y, ZeileNachBild(a, t, 3).y);
    });
}

}  // namespace
}  // namespace kelvano::test
