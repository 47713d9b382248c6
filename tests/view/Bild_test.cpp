// Tests des Neuzeichnens: Geometrie, Bezugspunkt, Reihenfolge und Art der Zeichenzüge.
#include <gtest/gtest.h>

#include "core/Zahlen.h"
#include "support/Tabellen.h"
#include "view/Ansichtsfakes.h"

namespace kelvano::test {
namespace {

// Outer window size, work area in mm, and the expected scale and image size in image units.
struct GeometrieFall {
    double aussenBreite, aussenHoehe;
    int32_t arbeitX, arbeitY;
    double massstab;
    int32_t breite, hoehe;
};

class GeometrieTest : public ::testing::TestWithParam<GeometrieFall> {};

// Case 2: the outer width minus 1695 is 18305, and 18305 / 300 gives about 61. The height minus
// 1755 is 4000, and 4000 / 200 gives 20. The smaller value, 20, wins, so the image is 300 · 20 by
// 200 · 20, that is 6000 × 4000.
TEST_P(GeometrieTest, MassstabUndBildgroesse) {
    const GeometrieFall& f = GetParam();
    Maschinen_Daten d;
    d.ArbeitsbereichX = f.arbeitX;
    d.ArbeitsbereichY = f.arbeitY;
    Bildgeometrie g = GeometrieBerechnen(d, {f.aussenBreite, f.aussenHoehe, false});
    ASSERT_TRUE(g.gueltig);
    EXPECT_DOUBLE_EQ(g.Massstab, f.massstab);
    EXPECT_EQ(g.BildBreite, f.breite);
    EXPECT_EQ(g.BildHoehe, f.hoehe);
}

// Each case takes 1695 off the outer width and 1755 off the outer height before dividing by the
// work area.
INSTANTIATE_TEST_SUITE_P(
    Faelle, GeometrieTest,
    ::testing::Values(
        // Breite begrenzt: 13500 / 300 = 45
        GeometrieFall{1695 + 13500, 1755 + 9600, 300, 200, 45, 13500, 9000},
        // Höhe begrenzt: 4000 / 200 = 20
        GeometrieFall{20000, 1755 + 4000, 300, 200, 20, 6000, 4000},
        // Außenmaße werden mit Hälften zur geraden Zahl gerundet: 1000,5 -> 1000, 1001,5 -> 1002
        GeometrieFall{1695 + 5000, 1755 + 1000.5, 1, 1, 1000, 1000, 1000},
        GeometrieFall{1695 + 5000, 1755 + 1001.5, 1, 1, 1002, 1002, 1002},
        // BildBreite 500,5 -> 500
        GeometrieFall{1695 + 5000, 1755 + 1001, 1, 2, 500.5, 500, 1001}));

// Row 1 is the header, with the origin in XPos and YPos and the material size in Z_Max_Zu and
// Zmin. Object 1 is rows 2–4, object 2 is row 5, and row 6 is the end row.
Punkttabelle Beispiel() {
    // Objekt 1: drei Punkte, Objekt 2: ein Punkt; Materialnullpunkt bei (10, 20) mm,
    // Material 100 × 50 mm
    Punkttabelle t = TabelleAus({{{0, 0}, {10000, 0}, {10000, 5000}}, {{20000, 10000}}});
    t.setzeText(1, XPos, "10000");
    t.setzeText(1, YPos, "20000");
    t.setzeText(1, Z_Max_Zu, "100000");
    t.setzeText(1, Zmin, "50000");
    return t;
}

// The square that marks a point a, with half side halb in image units.
Strich Quadrat(Zug zug, Bildpunkt a, double halb, int farbe,
               Linienart art = Linienart::Durchgezogen) {
    return {zug, a.x - halb, a.y - halb, a.x + halb, a.y + halb, farbe, art, {}};
}

// Row 3 is chosen in object 1. The material rectangle runs from the origin n to (45 · 110, 9000 −
// 45 · 70) = (4950, 5850). The two axes run from n to the right edge and to the top edge.
TEST(BildZeichnen, ZeichnetAllesInDerReihenfolgeDesAlgorithmus) {
    Ansichtsumgebung u;
    u.z.tabelle = Beispiel();
    u.z.auswahl.AktuelleZeile = 3;
    u.z.auswahl.AktuellesObjekt = 1;
    u.bild.BildZeichnen();

    // Bild = (x, y) -> (45 · (10 + x), 9000 − 45 · (20 + y))
    const Bildpunkt n{450, 8100}, a2{450, 8100}, a3{900, 8100}, a4{900, 7875}, a5{1350, 7650};
    using L = Linienart;
    std::vector<Strich> erwartet = {
        {Zug::Rechteck, 0, 0, 13500, 9000, Farben::Hellblau, L::Gepunktet, {}},
        {Zug::Rechteck, n.x, n.y, 4950, 5850, Farben::Hellmagenta, L::StrichPunktPunkt, {}},
        {Zug::Linie, n.x, n.y, 13500, n.y, Farben::Hellgruen, L::StrichPunkt, {}},
        {Zug::Linie, n.x, n.y, n.x, 0, Farben::Hellgruen, L::StrichPunkt, {}},
        // Zeile 2: Startpunkt; Auswahlquadrat in der gepunkteten Art nach dem G00
        Quadrat(Zug::Gefuellt, a2, 5, Farben::Hellrot),
        Quadrat(Zug::Rechteck, a2, 25, Farben::Hellblau, L::Gepunktet),
        // Zeile 3: gewählter Punkt zuerst, dann der Schnitt in Farbe 1 − 1
        Quadrat(Zug::Gefuellt, a3, 25, Farben::Hellcyan),
        {Zug::Linie, a2.x, a2.y, a3.x, a3.y, 0, L::Durchgezogen, {}},
        Quadrat(Zug::Rechteck, a3, 25, Farben::Hellblau),
        {Zug::Linie, a3.x, a3.y, a4.x, a4.y, 0, L::Durchgezogen, {}},
        Quadrat(Zug::Rechteck, a4, 25, Farben::Hellblau),
        // Objekt 2 mit nur einem Punkt: nur das rote Quadrat
        Quadrat(Zug::Gefuellt, a5, 5, Farben::Hellrot),
    };
    EXPECT_EQ(u.flaeche.striche, erwartet);
    // The drawing surface is 100 units larger than the 13500 × 9000 image on each axis.
    EXPECT_DOUBLE_EQ(u.flaeche.breite, 13600);
    EXPECT_DOUBLE_EQ(u.flaeche.hoehe, 9100);
    EXPECT_TRUE(u.flaeche.sichtbar);
    // The fields show the object count, the current row and the current object as text.
    EXPECT_EQ(u.hf.anzahl, "2");
    EXPECT_EQ(u.hf.punktNr, "3");
    EXPECT_EQ(u.hf.auswahl, "1");
    // The pointer is set to 11 for the redraw and reset to 0 afterwards.
    EXPECT_EQ(u.ui.zeiger, (std::vector<int>{11, 0}));
}

// Rows 2–5 get XKorektur r mm and YKorektur 0. The offset path is drawn from these columns: row r
// lies at x = 10 + r mm, so row 2 is at 45 · 12 = 540 and row 5 at 45 · 15.
TEST(BildZeichnen, KonturmodusRichtungsmarkeUndVersatzbahnAusDerEcke) {
    Ansichtsumgebung u;
    u.z.tabelle = Beispiel();
    u.z.ansicht.KonturModus = 1;
    u.z.ansicht.ObjektNummernEin = true;
    u.z.ansicht.RollbalkenSichtbar = true;
    u.z.auswahl.AktuellesObjekt = 2;
    for (int r = 2; r <= 5; ++r) {
        u.z.tabelle.setzeText(r, XKorektur, GanzText(1000 * r));
        u.z.tabelle.setzeText(r, YKorektur, "0");
    }
    u.bild.BildZeichnen();

    std::vector<Strich> bahn, marken, texte, auswahl;
    for (const Strich& s : u.flaeche.striche) {
        // Sorts the calls by kind and colour. Rectangles narrower than 1000 units leave out the
        // 13500-wide work-area frame, which has the same colour.
        if (s.zug == Zug::Linie && s.farbe == Farben::Hellrot) bahn.push_back(s);
        if (s.zug == Zug::Gefuellt && s.farbe == Farben::Hellblau) marken.push_back(s);
        if (s.zug == Zug::Text) texte.push_back(s);
        if (s.zug == Zug::Rechteck && s.farbe == Farben::Hellblau && s.x2 - s.x1 < 1000)
            auswahl.push_back(s);
    }
    // Erste Linie aus der linken unteren Ecke (0, BildHoehe), dann durch alle Objekte
    ASSERT_EQ(bahn.size(), 4u);
    // Four lines: from the corner to row 2, then rows 2→3, 3→4 and 4→5, where row 5 is object 2.
    EXPECT_EQ(bahn[0], (Strich{Zug::Linie, 0, 9000, 45 * 12, 8100, 12, Linienart::Gepunktet, {}}));
    for (size_t i = 1; i < bahn.size(); ++i) {
        EXPECT_EQ(bahn[i].x1, bahn[i - 1].x2);
        EXPECT_EQ(bahn[i].x2, 45 * (10 + 2.0 + i));
    }
    // Richtungsmarke nur auf dem zweiten Punkt des ersten Objekts
    EXPECT_EQ(marken, (std::vector<Strich>{Quadrat(Zug::Gefuellt, {900, 8100}, 5, 9)}));
    // Objektnummern 13 Punkt schwarz rechts unter dem Startquadrat
    ASSERT_EQ(texte.size(), 2u);
    // The number text sits 5 units right of and below the start point of object 2, (1350, 7650),
    // in 13 point colour 0.
    EXPECT_EQ(texte[1], (Strich{Zug::Text, 1355, 7655, 0, 13, 0, Linienart::Durchgezogen, "2"}));
    // Gezoomt (Rollbalken sichtbar): Auswahlquadrat halbe Seite 8
    EXPECT_EQ(
        auswahl,
        (std::vector<Strich>{Quadrat(Zug::Rechteck, {1350, 7650}, 8, 9, Linienart::Gepunktet)}));
}

// Negative values are counted from the far end of the 300 × 200 mm work area: 300 − 50 = 250 and
// 200 − 20 = 180.
TEST(BildZeichnen, NegativerBezugZaehltVomAnderenEndeDerAchse) {
    Ansichtsumgebung u;
    u.z.tabelle = TabelleAus({{{0, 0}}});
    u.z.tabelle.setzeText(1, XPos, "-50000");
    u.z.tabelle.setzeText(1, YPos, "-20000");
    u.bild.BildZeichnen();
    EXPECT_DOUBLE_EQ(u.z.ansicht.NullpunktX, 250);
    EXPECT_DOUBLE_EQ(u.z.ansicht.NullpunktY, 180);
    // Achsen beginnen am Materialnullpunkt 250 mm vom linken Rand
    const Strich& achse = u.flaeche.striche[2];
    EXPECT_DOUBLE_EQ(achse.x1, 45 * 250);
    EXPECT_DOUBLE_EQ(achse.y1, 9000 - 45 * 180);
}

// With no rows, only the work-area frame is drawn. The main window fields are never written, so
// punktNr keeps its "7".
TEST(BildZeichnen, LeereTabelleNurArbeitsbereichFelderBleiben) {
    Ansichtsumgebung u;
    u.hf.punktNr = "7";
    u.bild.BildZeichnen();
    ASSERT_EQ(u.flaeche.striche.size(), 1u);
    EXPECT_EQ(u.flaeche.striche[0].zug, Zug::Rechteck);
    EXPECT_TRUE(u.flaeche.sichtbar);
    EXPECT_EQ(u.hf.punktNr, "7");
    EXPECT_EQ(u.hf.anzahlAufrufe, 0);
    EXPECT_EQ(u.ui.letzterZeiger(), 0);
}

// Case 0 is a window smaller than the margins, and case 1 is a work area of width 0. Either way
// beginnen is never called and the surface stays hidden.
TEST(BildZeichnen, ZuKleinesFensterOderKeinArbeitsbereichBleibtVerborgen) {
    for (int fall = 0; fall < 2; ++fall) {
        Ansichtsumgebung u;
        u.z.tabelle = Beispiel();
        u.z.auswahl.AktuelleZeile = 4;
        if (fall == 0)
            u.umgebung.lage = {1000, 1000, false};
        else
            u.z.daten.ArbeitsbereichX = 0;
        u.bild.BildZeichnen();
        EXPECT_EQ(u.flaeche.begonnen, 0) << fall;
        EXPECT_FALSE(u.flaeche.sichtbar) << fall;
        // Nur Schritt 13: Felder gesetzt, Zeiger zurück
        EXPECT_EQ(u.hf.punktNr, "4") << fall;
        EXPECT_EQ(u.ui.zeiger, (std::vector<int>{11, 0})) << fall;
    }
}

// The lock is checked before anything else: nothing is hidden, no pointer is set and no field is
// filled.
TEST(BildZeichnen, GesperrtTutNichts) {
    Ansichtsumgebung u;
    u.z.tabelle = Beispiel();
    u.z.ansicht.ZeichnenGesperrt = true;
    u.bild.BildZeichnen();
    EXPECT_EQ(u.flaeche.verborgen, 0);
    EXPECT_TRUE(u.ui.zeiger.empty());
    EXPECT_TRUE(u.hf.punktNr.empty());
}

// The solid lines end at rows 3–7. Colours "16" → 15 and "2,4" → 2 → 1, each minus 1, and the rest
// give 0. The header XPos "" puts the origin at 0. Row 4 has XPos "x", so its line ends at 0. Row
// 5's overflowing YPos leaves its x at 3 mm → 135. Row 6, with M30, is still drawn as a cut.
TEST(BildZeichnen, KaputteZellenUndFremdeFarbenBrechenNichtAb) {
    Ansichtsumgebung u;
    u.z.tabelle = TabelleAus({{{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}, {4000, 0}, {5000, 0}}});
    // Farbe 2,4 wird 2; außerhalb 1 .. 16 oder ohne Zahl schwarz
    const char* farben[] = {"16", "2,4", "17", "0", "abc"};
    for (int i = 0; i < 5; ++i) u.z.tabelle.setzeText(3 + i, Farbe, farben[i]);
    u.z.tabelle.setzeText(4, XPos, "x");       // kein Zahltext: 0
    u.z.tabelle.setzeText(5, YPos, "1E+999");  // Überlauf: 0
    u.z.tabelle.setzeText(6, Pen, "M30");      // andere Pen-Werte sind Schnitte
    u.z.tabelle.setzeText(1, XPos, "");
    ASSERT_NO_THROW(u.bild.BildZeichnen());
    std::vector<int> linienFarben;
    std::vector<double> linienEnden;
    for (const Strich& s : u.flaeche.striche)
        if (s.zug == Zug::Linie && s.art == Linienart::Durchgezogen) {
            linienFarben.push_back(s.farbe);
            linienEnden.push_back(s.x2);
        }
    EXPECT_EQ(linienFarben, (std::vector<int>{15, 1, 0, 0, 0}));
    EXPECT_EQ(linienEnden, (std::vector<double>{45, 0, 135, 180, 225}));
}

}  // namespace
}  // namespace kelvano::test
