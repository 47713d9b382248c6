// Werkzeugradiuskorrektur: Winkel, Ecken, geschlossene und offene Objekte, Gesamtberechnung.
#include "geometry/Kontur.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Fakes.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::Punkt;
using test::TabelleAus;

// Tabelle mit einem Objekt; Korektur und Durchmesser in jeder Zeile wie vom Werkzeugdialog
Punkttabelle EinObjekt(const std::vector<Punkt>& punkte, const std::string& seite,
                       const std::string& durchmesser = "2000") {
    // TabelleAus puts a header row at 1 and an end row at anzahl(), so data rows run from 2 to
    // anzahl()-1. Only those get a side and a diameter.
    Punkttabelle t = TabelleAus({punkte});
    for (int r = 2; r <= t.anzahl() - 1; ++r) {
        t.setzeText(r, Korektur, seite);
        t.setzeText(r, Durchmesser, durchmesser);
    }
    return t;
}

struct Ecke {
    std::string x, y;
};

// Reads the corrected coordinates of the data rows as text, so tests compare the exact formatted
// output, decimal comma included.
std::vector<Ecke> Bahn(const Punkttabelle& t) {
    std::vector<Ecke> bahn;
    for (int r = 2; r <= t.anzahl() - 1; ++r)
        bahn.push_back({std::string(t.text(r, XKorektur)), std::string(t.text(r, YKorektur))});
    return bahn;
}

std::vector<std::string> Winkeltexte(const Punkttabelle& t) {
    std::vector<std::string> w;
    for (int r = 2; r <= t.anzahl() - 1; ++r) w.push_back(std::string(t.text(r, Winkel)));
    return w;
}

// The size check stops before any index runs past the shorter vector. Failure messages name the
// table row, which is i+2 because data starts at row 2.
void ErwarteBahn(const Punkttabelle& t, const std::vector<Ecke>& erwartet) {
    auto bahn = Bahn(t);
    ASSERT_EQ(bahn.size(), erwartet.size());
    for (size_t i = 0; i < bahn.size(); ++i) {
        EXPECT_EQ(bahn[i].x, erwartet[i].x) << "Zeile " << i + 2;
        EXPECT_EQ(bahn[i].y, erwartet[i].y) << "Zeile " << i + 2;
    }
}

// A closed square with 10 mm sides in µm. The last point repeats the first, which marks the object
// as closed.
const std::vector<Punkt> Quadrat = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}};

// The angle grows clockwise from the negative x direction: dx<0 gives 360 rather than 0, dy<0
// gives 90, dx>0 gives 180 and dy>0 gives 270. Only the zero vector gives 0.
TEST(RichtungsWinkel, AchsenQuadrantenUndAbrunden) {
    struct Fall {
        double dx, dy, winkel;
    } faelle[] = {
        {0, 0, 0},
        {-5, 0, 360},
        {0, -5, 90},
        {5, 0, 180},
        {0, 5, 270},
        {-1, -1, 45},
        {1, -1, 135},
        {1, 1, 225},
        {-1, 1, 315},
        {-3, -1, 18.43494},     // atan(1/3) = 18,434948… abgerundet
        {-1, 3e-9, 359.99999},  // knapp unter 360: abgerundet, nie 360
    };
    // The stream message names the failing case by its dx and dy.
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(RichtungsWinkel(f.dx, f.dy), f.winkel) << f.dx << ", " << f.dy;
}

TEST(Schnittpunkt, StupserDerXRechnungSiehtDieYRechnung) {
    // Waagerechte Linie 1 und senkrechte Linie 2: beide werden gestupst
    double x1 = 0, y1 = 1000, x2 = 5000, y2 = 1000, x3 = 4000, y3 = 0, x4 = 4000, y4 = 9000;
    // The arguments are taken by reference and may be changed. Both lines need a nudge here: y2
    // and x4 each move by 0.0001, x2 stays, and the intersection still comes out as exactly 4000.
    EXPECT_EQ(SchnittpunktX(x1, y1, x2, y2, x3, y3, x4, y4, 360, 90), 4000);
    EXPECT_DOUBLE_EQ(y2, 1000.0001);
    EXPECT_DOUBLE_EQ(x4, 4000.0001);
    EXPECT_EQ(x2, 5000);
    // Mit den gestupsten Werten wird nichts mehr gestupst
    EXPECT_EQ(SchnittpunktY(x1, y1, x2, y2, x3, y3, x4, y4, 360, 90), 1000);
    EXPECT_DOUBLE_EQ(y2, 1000.0001);
    EXPECT_DOUBLE_EQ(x4, 4000.0001);
}

// Parallel lines on the same axis have no intersection. The result is the start of the second line
// (10, 0), and nothing is nudged.
TEST(Schnittpunkt, GleicheWinkelNehmenDenAnfangDerZweitenLinie) {
    double x1 = 0, y1 = 0, x2 = 10, y2 = 0, x3 = 10, y3 = 0, x4 = 20, y4 = 0;
    EXPECT_EQ(SchnittpunktX(x1, y1, x2, y2, x3, y3, x4, y4, 360, 360), 10);
    EXPECT_EQ(SchnittpunktY(x1, y1, x2, y2, x3, y3, x4, y4, 360, 360), 0);
    EXPECT_EQ(y2, 0);  // nicht gestupst
    EXPECT_EQ(y4, 0);
}

// Side 2 on this counter-clockwise square offsets inward by the radius, 1000 µm. Each row holds
// the angle of the segment ending at it. Row 2 takes the closing segment (0,10000)→(0,0): dx=0,
// dy=10000, which gives 270.
TEST(KonturBerechnen, GeschlossenesQuadratLinks) {
    Punkttabelle t = EinObjekt(Quadrat, "2");
    KonturBerechnen(t, 1);
    ErwarteBahn(
        t,
        {{"1000", "1000"}, {"9000", "1000"}, {"9000", "9000"}, {"1000", "9000"}, {"1000", "1000"}});
    EXPECT_EQ(Winkeltexte(t), (std::vector<std::string>{"270", "360", "90", "180", "270"}));
}

TEST(KonturBerechnen, GeschlossenesQuadratRechtsRundetAufDenMikrometerDarunter) {
    // " 1" is the form KonturText(1) produces, so a side text with a leading space must still be
    // read as 1.
    Punkttabelle t = EinObjekt(Quadrat, " 1");  // Korektur mit führendem Leerzeichen
    KonturBerechnen(t, 1);
    // Außenecken bei (−1, −1), (11, −1), (11, 11), (−1, 11) mm; was knapp unter einem ganzen
    // Mikrometer endet, wird abgerundet
    ErwarteBahn(t, {{"-1000", "-1000"},
                    {"10999", "-1000"},
                    {"11000", "11000"},
                    {"-1001", "11000"},
                    {"-1000", "-1000"}});
}

TEST(KonturBerechnen, OffeneLinieUndOffenerLinienzug) {
    // A single open segment only moves its two ends sideways by the radius.
    Punkttabelle linie = EinObjekt({{0, 0}, {10000, 0}}, "2");
    KonturBerechnen(linie, 1);
    ErwarteBahn(linie, {{"1000", "1000"}, {"9000", "1000"}});

    Punkttabelle zug = EinObjekt({{0, 0}, {10000, 0}, {10000, 10000}}, "2");
    // The last row of an open polyline has no following segment, so its preset angle must survive.
    // Rows 2 and 3 get the angles of the segments starting there: 360, then 90.
    zug.setzeText(4, Winkel, "7,5");
    KonturBerechnen(zug, 1);
    ErwarteBahn(zug, {{"1000", "1000"}, {"9000", "1000"}, {"9000", "9000"}});
    EXPECT_EQ(Winkeltexte(zug), (std::vector<std::string>{"360", "90", "7,5"}));
}

TEST(KonturBerechnen, DreieckSpitzeWirdDurchDenSteigungsstupserVerschoben) {
    // The apex at x=5000 ends up at 4998 because of the slope nudge. Rows 2 and 5 are the same
    // point of the closed triangle and share one angle.
    Punkttabelle t = EinObjekt({{0, 0}, {10000, 0}, {5000, 8000}, {0, 0}}, "2");
    KonturBerechnen(t, 1);
    EXPECT_EQ(t.text(4, XKorektur), "4998");
    EXPECT_EQ(t.text(2, Winkel), t.text(5, Winkel));
    EXPECT_EQ(t.text(3, Winkel), "360");
    // Winkel mit Dezimalkomma, abgerundet auf 5 Stellen
    EXPECT_EQ(t.text(4, Winkel), "122,00538");
}

TEST(KonturBerechnen, GleicheWinkelGebenDenVersetztenPunkt) {
    // Three points on one line: the middle corner is the point itself moved 1000 µm to the right
    // of travel, giving (5000, -1000).
    Punkttabelle t = EinObjekt({{0, 0}, {5000, 0}, {10000, 0}}, "1");
    KonturBerechnen(t, 1);
    EXPECT_EQ(t.text(3, XKorektur), "5000");
    EXPECT_EQ(t.text(3, YKorektur), "-1000");
}

TEST(KonturBerechnen, OhneKorrekturWirdDiePositionUebernommen) {
    // Seite 3 und Seite 0 rechnen nichts; ein Objekt aus einer Zeile ebenso
    for (const char* seite : {"3", "0", "-1"}) {
        Punkttabelle t = EinObjekt({{0, 0}, {10000, 0}}, seite);
        t.setzeText(2, XPos, "12,5");
        t.setzeText(2, Winkel, "33");
        KonturBerechnen(t, 1);
        ErwarteBahn(t, {{"12,5", "0"}, {"10000", "0"}});
        EXPECT_EQ(t.text(2, Winkel), "33") << seite;
    }
    // Object 2 is the single row 4 between objects in rows 2–3 and 5–6. Its position is copied
    // even with side 2 set.
    Punkttabelle einzeln = TabelleAus({{{0, 0}, {5, 5}}, {{700, 800}}, {{9, 9}, {1, 1}}});
    einzeln.setzeText(4, Korektur, "2");
    einzeln.setzeText(4, Durchmesser, "2000");
    KonturBerechnen(einzeln, 2);
    EXPECT_EQ(einzeln.text(4, XKorektur), "700");
    EXPECT_EQ(einzeln.text(4, YKorektur), "800");
    EXPECT_EQ(einzeln.text(3, XKorektur), "0");  // Nachbarn unberührt
    EXPECT_EQ(einzeln.text(5, XKorektur), "0");
}

TEST(KonturBerechnen, NurDieErsteZeileZaehlt) {
    // Rows 3 carry side 0 and diameter 8000, but the result follows row 2 (side 2, 1 mm radius).
    // That shows the first row of an object decides for all its rows.
    Punkttabelle t = EinObjekt({{0, 0}, {10000, 0}}, "0", "8000");
    t.setzeText(2, Korektur, "2");
    t.setzeText(2, Durchmesser, "2000");
    KonturBerechnen(t, 1);
    ErwarteBahn(t, {{"1000", "1000"}, {"9000", "1000"}});
}

TEST(KonturBerechnen, ObjektNullUndUnbekanntesObjektAendernNichts) {
    Punkttabelle t = EinObjekt({{0, 0}, {10000, 0}}, "2");
    Punkttabelle vorher = t;
    // Object 0 and an object number that does not exist must leave every row untouched, header and
    // end row included.
    KonturBerechnen(t, 0);
    KonturBerechnen(t, 7);
    ASSERT_EQ(t.anzahl(), vorher.anzahl());
    for (int r = 1; r <= t.anzahl(); ++r)
        EXPECT_EQ(t.zeileHolen(r).zellen, vorher.zeileHolen(r).zellen);
}

TEST(KonturBerechnen, ZellenOhneZahlBrechenNichtAb) {
    // Leere Korektur: keine Korrektur; leerer Durchmesser: Radius 0, die Bahn liegt auf der Linie
    Punkttabelle ohneSeite = EinObjekt({{0, 0}, {10000, 0}}, "");
    KonturBerechnen(ohneSeite, 1);
    ErwarteBahn(ohneSeite, {{"0", "0"}, {"10000", "0"}});
    Punkttabelle ohneDurchmesser = EinObjekt({{0, 0}, {10000, 0}}, "2", "");
    KonturBerechnen(ohneDurchmesser, 1);
    ErwarteBahn(ohneDurchmesser, {{"0", "0"}, {"10000", "0"}});
}

// Object 1 has no side, so its rows copy their positions. Object 2 is offset to (1000, 6000). The
// header row's correction columns take its XPos and YPos, the end row stays, the current object
// returns to 1 and the view is drawn once.
TEST(AlleKonturenBerechnen, KopfzeileObjekteAnzeigeUndNeuzeichnen) {
    test::TestKontext t;
    Programmzustand& z = t.z;
    z.tabelle = TabelleAus({{{0, 0}, {10000, 0}}, {{0, 5000}, {10000, 5000}}});
    z.tabelle.setzeText(1, XPos, "30000");
    z.tabelle.setzeText(1, YPos, "40000");
    for (int r : {4, 5}) {
        z.tabelle.setzeText(r, Korektur, "2");
        z.tabelle.setzeText(r, Durchmesser, "2000");
    }
    z.auswahl.AktuellesObjekt = 1;
    AlleKonturenBerechnen(t.k);
    EXPECT_EQ(z.tabelle.text(1, XKorektur), "30000");
    EXPECT_EQ(z.tabelle.text(1, YKorektur), "40000");
    EXPECT_EQ(z.tabelle.text(2, XKorektur), "0");
    EXPECT_EQ(z.tabelle.text(3, XKorektur), "10000");
    EXPECT_EQ(z.tabelle.text(4, XKorektur), "1000");
    EXPECT_EQ(z.tabelle.text(5, YKorektur), "6000");
    EXPECT_EQ(z.tabelle.text(6, XKorektur), "0");  // Endezeile unberührt
    // "Auswahl :" zeigt jedes Objekt, während es gerechnet wird
    EXPECT_EQ(t.anzeige.auswahlVerlauf, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(z.auswahl.AktuellesObjekt, 1);
    EXPECT_EQ(t.anzeige.neuGezeichnet, 1);

    test::TestKontext leer;
    // An empty table still records zeiger 0 but draws nothing.
    AlleKonturenBerechnen(leer.k);
    EXPECT_EQ(leer.ui.zeiger, std::vector<int>{0});
    EXPECT_EQ(leer.anzeige.neuGezeichnet, 0);
}

TEST(AlleKonturenBerechnen, GleichtDerRechnungJedesObjektsEinzeln) {
    // Geschlossen, offen, eine Zeile, ohne Seite, und eine doppelt vergebene Nummer: die
    // Gesamtrechnung findet die Zeilen wie ObjektZeilenSuchen
    Punkttabelle vorlage = TabelleAus({Quadrat,
                                       {{0, 0}, {7000, 3000}, {9000, 9000}},
                                       {{500, 500}},
                                       {{100, 0}, {200, 0}},
                                       {{0, 0}, {3000, 0}, {3000, 4000}, {0, 0}}});
    // Indexed by object number minus one, so every NR must lie between 1 and 5.
    const char* seiten[] = {"2", "1", "2", "0", " 1"};
    for (int r = 2; r <= vorlage.anzahl() - 1; ++r) {
        int nr = static_cast<int>(vorlage.zahl(r, NR));
        vorlage.setzeText(r, Korektur, seiten[nr - 1]);
        vorlage.setzeText(r, Durchmesser, "3175");
    }
    for (bool doppelt : {false, true}) {
        Punkttabelle einzeln = vorlage;
        // anzahl()-1 is the last data row, the closing point of the fifth object. Giving it number
        // 1 tests an object number that occurs twice.
        if (doppelt) einzeln.setzeText(einzeln.anzahl() - 1, NR, "1");
        test::TestKontext t;
        t.z.tabelle = einzeln;
        // The reference result runs KonturBerechnen once per object on a copy. The overall
        // computation must then match it row for row.
        for (int objekt = 1; objekt <= 5; ++objekt) KonturBerechnen(einzeln, objekt);
        AlleKonturenBerechnen(t.k);
        for (int r = 2; r <= einzeln.anzahl() - 1; ++r)
            EXPECT_EQ(t.z.tabelle.zeileHolen(r).zellen, einzeln.zeileHolen(r).zellen)
                << "Zeile " << r << (doppelt ? " (doppelte Nummer)" : "");
    }
}

// With KonturModus 0, alleKonturenBerechnen does nothing and draws nothing. In mode 1 it computes,
// draws once, and records zeiger 11 and then 0.
TEST(KonturDienste, AlleNurInDerKonturbearbeitungEinesImmer) {
    test::TestKontext t;
    t.z.tabelle = EinObjekt({{0, 0}, {10000, 0}}, "2");
    KonturDiensteBelegen(t.k);
    t.z.ansicht.KonturModus = 0;
    t.dienste.alleKonturenBerechnen();
    EXPECT_EQ(t.z.tabelle.text(2, XKorektur), "0");
    EXPECT_EQ(t.anzeige.neuGezeichnet, 0);
    // Die Kontur eines Objekts rechnen die Objektbefehle in jedem Modus
    t.dienste.konturBerechnen(1);
    EXPECT_EQ(t.z.tabelle.text(2, XKorektur), "1000");
    EXPECT_EQ(t.anzeige.neuGezeichnet, 0);
    t.z.ansicht.KonturModus = 1;
    t.dienste.alleKonturenBerechnen();
    EXPECT_EQ(t.anzeige.neuGezeichnet, 1);
    EXPECT_EQ(t.ui.zeiger, (std::vector<int>{11, 0}));
}

}  // namespace
}  // namespace kelvano
