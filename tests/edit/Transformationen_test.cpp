// Verschieben, Drehen, Skalieren, Spiegeln der Zeichnung und das Normalisieren danach.
#include "edit/Transformationen.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "edit/Bearbeitungsumgebung.h"
#include "support/Punktvergleich.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::ObjektPunkte;
using test::Punkt;
using test::TabelleAus;
using Punkte = std::vector<Punkt>;

// Kopf mit Materialdaten und Endezeile: keine Transformation darf sie ändern
Punkttabelle MitMaterial(const std::vector<Punkte>& objekte) {
    // Checks the whole-drawing transformations on tables whose header row carries material data,
    // with positions in thousandths of a mm. Moving and rotating are followed by a shift that
    // brings the smallest X and Y back to 0. Each test checks that the header and the end row stay
    // untouched. One randomized test compares the path for whole-number cells with the general
    // text path, cell by cell, and the last test ties Normalisieren to ZeichnungAufNullSchieben.
    Punkttabelle t = TabelleAus(objekte);
    t.setzeText(1, XPos, "-7000");
    t.setzeText(1, YPos, "12500");
    t.setzeText(1, Z_Max_Zu, "300000");
    return t;
}

// Whole cell lists are compared, so a change in any column of the header or end row fails.
void KopfUndEndeUnveraendert(const Punkttabelle& t, const Punkttabelle& vorher) {
    EXPECT_EQ(t.zeileHolen(1).zellen, vorher.zeileHolen(1).zellen);
    EXPECT_EQ(t.zeileHolen(t.anzahl()).zellen, vorher.zeileHolen(vorher.anzahl()).zellen);
}

TEST(ObjektVerschieben, NormalisiertDanach) {
    struct Fall {
        const char* name;
        int zeile;
        const char* x;  // getippt, mm
        const char* y;
        Punkte objekt1, objekt2;
    } faelle[] = {
        {"einziges Objekt nach links unten", 2, "-5", "-5", {{0, 0}, {1000, 3000}}, {}},
        {"Objekt 2 um 2,5 mm",
         5,
         "2,5",
         "0",
         {{0, 0}, {1000, 3000}},
         {{7500, 2000}, {12500, 2000}}},
        {"Objekt 1 nach links: die anderen rücken",
         3,
         "-1",
         "0",
         {{0, 0}, {1000, 3000}},
         {{6000, 2000}, {11000, 2000}}},
        {"Bruchteile werden abgeschnitten",
         5,
         "0,0004",
         "0,0015",
         {{0, 0}, {1000, 3000}},
         {{5000, 2001}, {10000, 2001}}},
    };
    // Case 3: object 1 moved to −1000 becomes leftmost, and the shift of +1000 puts it back while
    // object 2 moves to 6000. Case 4: 0.4 and 1.5 thousandths are truncated to 0 and 1.
    for (const Fall& f : faelle) {
        std::vector<Punkte> objekte = {{{0, 0}, {1000, 3000}}};
        // The second object is added only where the case expects one, so object 2 stays empty in
        // the single-object case.
        if (!f.objekt2.empty()) objekte.push_back({{5000, 2000}, {10000, 2000}});
        Punkttabelle t = MitMaterial(objekte);
        const Punkttabelle vorher = t;
        Auswahl a;
        a.AktuelleZeile = f.zeile;
        ObjektVerschieben(Zeichnung{t, a}, Genau::AusText(f.x), Genau::AusText(f.y));
        EXPECT_EQ(ObjektPunkte(t, 1), f.objekt1) << f.name;
        EXPECT_EQ(ObjektPunkte(t, 2), f.objekt2) << f.name;
        KopfUndEndeUnveraendert(t, vorher);
    }
    // Mit der Kopfzeile gewählt bleibt die Materiallage
    Punkttabelle t = MitMaterial({{{0, 0}, {1000, 3000}}});
    Auswahl a;
    a.AktuelleZeile = 1;
    ObjektVerschieben(Zeichnung{t, a}, Genau(3), Genau(3));
    EXPECT_EQ(t.text(1, XPos), "-7000");
}

// The angle comes from the arctangent of y/x, so a negative x loses its half-plane: (−10000, 0)
// turns like (10000, 0). Results are rounded down, hence −1 and 3999.
TEST(PunktDrehen, PolarMitArkustangensDesQuotienten) {
    struct Fall {
        double x, y;
        int a;
        double xNeu, yNeu;
    } faelle[] = {
        {10000, 0, 90, 0, 10000},
        {10000, 0, 0, 10000, 0},
        {0, 5000, 90, -5000, 0},
        {0, -5000, 90, 5000, -1},       // 270 + 90 = 360; sin rundet knapp unter 0 ab
        {-10000, 0, 90, 0, 10000},      // y = 0 gilt als 0°, wie (10000, 0)
        {-3000, -4000, 0, 3000, 3999},  // Spiegelbild durch den Ursprung, abgerundet
        {0, 0, 45, 0, 0},
    };
    for (const Fall& f : faelle) {
        auto [x, y] = PunktDrehen(f.x, f.y, Genau(f.a));
        EXPECT_EQ(x, f.xNeu) << f.x << ", " << f.y << " um " << f.a;
        EXPECT_EQ(y, f.yNeu) << f.x << ", " << f.y << " um " << f.a;
    }
}

TEST(ObjekteDrehen, DrehtUndNormalisiert) {
    Punkttabelle t = MitMaterial({{{10000, 0}, {20000, 0}}, {{10000, 10000}}});
    const Punkttabelle vorher = t;
    // After turning, the smallest X is −10001 and the smallest Y is 10000, so the shift adds 10001
    // to every X and takes 10000 from every Y.
    ObjekteDrehen(t, Genau(90));
    // (0, 10000), (0, 20000), (−10001, 10000) vor dem Normalisieren: abgerundet
    EXPECT_EQ(ObjektPunkte(t, 1), (Punkte{{10001, 0}, {10001, 10000}}));
    EXPECT_EQ(ObjektPunkte(t, 2), (Punkte{{0, 0}}));
    KopfUndEndeUnveraendert(t, vorher);
}

// Scaling multiplies by percent / 100 about (0, 0) and rounds down: 12345 · 50 % = 6172.5 gives
// 6172, and 0 % in Y flattens everything to 0. The point (0, 0) keeps both minima at 0, so no
// shift hides the result.
TEST(Skalieren, AbgerundetUmDenUrsprung) {
    struct Fall {
        int prozentX, prozentY;
        Punkte erwartet;
    } faelle[] = {
        {50, 100, {{6172, 2000}, {0, 0}}},
        {50, 50, {{6172, 1000}, {0, 0}}},
        {200, 0, {{24690, 0}, {0, 0}}},
    };
    for (const Fall& f : faelle) {
        Punkttabelle t = MitMaterial({{{12345, 2000}, {0, 0}}});
        const Punkttabelle vorher = t;
        XSkalieren(t, Genau(f.prozentX));
        YSkalieren(t, Genau(f.prozentY));
        EXPECT_EQ(ObjektPunkte(t, 1), f.erwartet);
        KopfUndEndeUnveraendert(t, vorher);
    }
}

// With X running from 0 to 100000, each X becomes 100000 − X; Y is kept.
TEST(ObjekteSpiegeln, UmDieSenkrechteMitte) {
    test::Bearbeitungsumgebung u;
    u.z.tabelle = MitMaterial({{{0, 5}, {30000, 6}, {100000, 7}}});
    const Punkttabelle vorher = u.z.tabelle;
    ObjekteSpiegeln(u.k);
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 1), (Punkte{{100000, 5}, {70000, 6}, {0, 7}}));
    KopfUndEndeUnveraendert(u.z.tabelle, vorher);
    EXPECT_EQ(u.anzeige.neuGezeichnet, 1);
    // In point mode no contour recomputation is requested; with KonturModus 1 it is requested
    // once.
    EXPECT_EQ(u.alleKonturen, 0);
    u.z.ansicht.KonturModus = 1;
    ObjekteSpiegeln(u.k);
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 1), (Punkte{{0, 5}, {30000, 6}, {100000, 7}}));
    EXPECT_EQ(u.alleKonturen, 1);
    EXPECT_EQ(u.ui.letzterZeiger(), 0);
}

// Die schnellen Wege auf ganzen Zahlzellen gegen den allgemeinen Weg: dieselbe Tabelle, in der
// eine Zeile ihre Lagen als Text "v,0" hält (derselbe Wert, aber keine Zahlzelle), muss nach
// jeder Transformation Zelle für Zelle gleich sein
TEST(Transformationen, SchnellerWegGleichtDemAllgemeinen) {
    // The fixed seed gives the same random tables on every run.
    std::mt19937 zufall(21);
    // Returns a number from a to b, both included.
    auto zahl = [&](int64_t a, int64_t b) {
        return a + static_cast<int64_t>(zufall() % static_cast<uint64_t>(b - a + 1));
    };
    auto verschieben = [](int zeile, const char* x, const char* y) {
        return [=](Punkttabelle& t) {
            Auswahl a;
            a.AktuelleZeile = zeile;
            ObjektVerschieben(Zeichnung{t, a}, Genau::AusText(x), Genau::AusText(y));
        };
    };
    auto drehen = [](const char* grad) {
        return [=](Punkttabelle& t) { ObjekteDrehen(t, Genau::AusText(grad)); };
    };
    // Jeder Schritt mit den Spalten, die er schreibt
    const struct {
        std::function<void(Punkttabelle&)> schritt;
        std::vector<Spalte> spalten;
    } schritte[] = {
        {drehen("30"), {XPos, YPos}},
        {drehen("-45"), {XPos, YPos}},
        {drehen("90"), {XPos, YPos}},
        {drehen("123,4567"), {XPos, YPos}},
        {drehen("-3600,0005"), {XPos, YPos}},
        {[](Punkttabelle& t) { XSkalieren(t, Genau::AusText("33,3")); }, {XPos}},
        {[](Punkttabelle& t) { YSkalieren(t, Genau::AusText("-12,5")); }, {YPos}},
        {[](Punkttabelle& t) { XSkalieren(t, Genau::AusText("0,001")); }, {XPos}},
        {[](Punkttabelle& t) { ObjekteSpiegeln(t); }, {XPos}},
        {verschieben(7, "3,14159", "-2,71828"), {XPos, YPos}},
        {verschieben(2, "-1000,0001", "7"), {XPos, YPos}},
    };
    for (int runde = 0; runde < 20; ++runde) {
        // Große und negative Lagen wie nach Ziehen mit der Maus, kleine wie nach einem Import
        const int64_t weite = runde % 2 ? 1000000000 : 300000;
        std::vector<Punkte> objekte;
        for (int o = 0; o < 200; ++o) {
            Punkte p;
            for (int k = zahl(1, 12); k > 0; --k)
                p.push_back({static_cast<double>(zahl(-weite / 10, weite)),
                             static_cast<double>(zahl(-weite / 10, weite))});
            objekte.push_back(p);
        }
        for (const auto& [schritt, spalten] : schritte) {
            Punkttabelle ganz = MitMaterial(objekte);
            Punkttabelle text = ganz;
            // Rows 2 to anzahl − 1 leave out the header and the end row, so the text copy lands on
            // a point row.
            const int zeile = static_cast<int>(zahl(2, ganz.anzahl() - 1));
            // Appending ",0" keeps the value but turns the cell into text.
            for (Spalte sp : spalten) text.setzeText(zeile, sp, ganz.text(zeile, sp) + ",0");
            schritt(ganz);
            schritt(text);
            // ASSERT stops at the first differing row, so a failing round reports one row rather
            // than hundreds.
            for (int r = 1; r <= ganz.anzahl(); ++r)
                ASSERT_EQ(ganz.zeileHolen(r).zellen, text.zeileHolen(r).zellen)
                    << "Runde " << runde << ", Zeile " << r;
        }
    }
}

TEST(Normalisieren, GleichDenVierBereichsschritten) {
    Punkttabelle t = MitMaterial({{{-1500, 7}, {2500.7, -3.25}}, {{0, 12}}});
    // An X in exponent notation makes sure the comparison also covers a text cell.
    t.setzeText(3, XPos, "1,23456789012345678E+3");
    Punkttabelle erwartet = t;
    ZeichnungAufNullSchieben(erwartet);
    Normalisieren(t);
    for (int r = 1; r <= t.anzahl(); ++r)
        EXPECT_EQ(t.zeileHolen(r).zellen, erwartet.zeileHolen(r).zellen) << r;
}

}  // namespace
}  // namespace kelvano
