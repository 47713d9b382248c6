// floor und Fix getippter Dezimalzahlen und ganzer µm auf dem genauen Wert: ein Fall je Fenster
// und Befehl, aus den Beispielen der Bedienung und den Abweichungen, die double zeigte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "edit/Punktbefehle.h"
#include "edit/Transformationen.h"
#include "job/Hoehen.h"
#include "job/Materialdaten.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::Punkt;
using test::TabelleAus;
using Punkte = std::vector<Punkt>;

// G turns a German decimal text into a Genau, which keeps decimals exact.
Genau G(const char* text) {
    return Genau::AusText(text);
}

// Die Punkte des Objekts 1 als Text "x/y x/y …"
std::string Objekt1(const Punkttabelle& t) {
    // Coordinates are cast to long long so the whole µm print without decimals, joined as "x/y"
    // pairs separated by spaces.
    std::string s;
    for (const Punkt& p : test::ObjektPunkte(t, 1))
        s += (s.empty() ? "" : " ") + std::to_string(static_cast<long long>(p.x)) + "/" +
             std::to_string(static_cast<long long>(p.y));
    return s;
}

std::string PunktNach(int x, const char* kopf, bool absolut, const char* feld) {
    // A table with one object of one point sits in row 2, and row 1 carries the head offset in
    // XPos. The case "absolut 20 mm, Kopf X 5 mm" gives 20000 − 5000 = 15000.
    Punkttabelle t = TabelleAus({{{static_cast<double>(x), 0}}});
    t.setzeText(1, XPos, kopf);
    // The Y shift is zero, so only XPos changes.
    PunktVerschieben(t, 2, absolut, G(feld), Genau(0));
    return t.text(2, XPos);
}

std::string Skaliert(int x, const char* prozent) {
    Punkttabelle t = TabelleAus({{{static_cast<double>(x), 0}}});
    // Expected results follow floor(p × XPos / 100), for example 3000 × 33,3 / 100 = 999 exactly.
    XSkalieren(t, G(prozent));
    return t.text(2, XPos);
}

std::string Gedreht(double x, double y, const char* grad) {
    auto [xn, yn] = PunktDrehen(x, y, G(grad));
    return std::to_string(static_cast<long long>(xn)) + "/" +
           std::to_string(static_cast<long long>(yn));
}

std::string EinzigesObjektVerschoben(const char* x, const char* y) {
    // A single three-point object with row 3 selected. The cases expect it back at its old
    // coordinates after any shift, per the normalising comment in the case table.
    Punkttabelle t = TabelleAus({{{0, 0}, {12345, 5000}, {29627, 7043}}});
    Auswahl a;
    a.AktuelleZeile = 3;
    ObjektVerschieben(Zeichnung{t, a}, G(x), G(y));
    return Objekt1(t);
}

std::string AutomatischeHoehe(double dicke, const char* farbe) {
    // A height row whose colour field is farbe. For thickness 5000 µm and colour 3 the expected
    // depth is floor(1000 × 5 / 3) / 1000 = 1,666.
    std::vector<HoehenZeile> zeilen = {{"1", "0", farbe}};
    HoehenAutomatisch(zeilen, dicke);
    return zeilen[0].hoehe;
}

std::string Hoehe(const char* mm) {
    Punkttabelle t = TabelleAus({{{0, 0}, {1, 1}}});
    // The height in mm is written for object 1, and row 3's ZPos is read back in µm. "1,001" must
    // become 1001, not the 1000 a double product would floor to.
    HoehenSchreiben(t, {{"1", mm, "1"}});
    return t.text(3, ZPos);
}

std::string Material(const char* mm) {
    Punkttabelle t = TabelleAus({{{0, 0}}});
    // The first material field is the thickness in mm, stored as µm in row 1's XYmin.
    MaterialSpeichern(t, {mm, "0", "0", "0", "0", "0"});
    return t.text(1, XYmin);
}

TEST(GenaueRechnung, JedesAbrundenGiltDemGenauenWert) {
    const struct Fall {
        const char* name;
        std::function<std::string()> rechnen;
        const char* erwartet;
    } faelle[] = {
        // "Punkt verschieben": 1,001 × 1000 ist als double 1000,999…
        {"relativ 1,001 mm bei XPos 7", [] { return PunktNach(7, "0", false, "1,001"); }, "1008"},
        {"absolut 1,001 mm", [] { return PunktNach(7, "0", true, "1,001"); }, "1001"},
        {"absolut 20 mm, Kopf X 5 mm", [] { return PunktNach(7, "5000", true, "20"); }, "15000"},
        {"relativ −1,0005 mm: abgerundet, nicht abgeschnitten",
         [] { return PunktNach(20000, "0", false, "-1,0005"); }, "18999"},
        {"absolut auf die eigene Lage bleibt stehen",
         [] {
             Punkttabelle t = TabelleAus({{{1001, 0}}});
             // ZahlText formats 1001 µm as "1,001", and an absolute move to that text must leave
             // XPos at 1001.
             const std::string lage = ZahlText(PunktPositionX(t, 2));
             PunktVerschieben(t, 2, true, G(lage.c_str()), Genau(0));
             return lage + " " + t.text(2, XPos);
         },
         "1,001 1001"},
        // "Objekt verschieben": das einzige Objekt kommt durch das Normalisieren zurück
        {"einziges Objekt um (3,14159; −2,71828)",
         [] { return EinzigesObjektVerschoben("3,14159", "-2,71828"); },
         "0/0 12345/5000 29627/7043"},
        {"einziges Objekt um (−5; −5)", [] { return EinzigesObjektVerschoben("-5", "-5"); },
         "0/0 12345/5000 29627/7043"},
        // "Skalieren": floor(p × XPos / 100)
        {"3000 µm um 33,3 %", [] { return Skaliert(3000, "33,3"); }, "999"},
        {"12345 µm um 50 %", [] { return Skaliert(12345, "50"); }, "6172"},
        {"-3 µm um 50 %", [] { return Skaliert(-3, "50"); }, "-2"},
        // "Drehen": s = floor(1000 · (a + φ)) / 1000 mit φ = 41,910: −3,090, nicht −3,091
        {"−45° bei φ 41,91", [] { return Gedreht(100000, 89757, "-45"); }, "134178/-7244"},
        {"(10 mm, 0) um 90°", [] { return Gedreht(10000, 0, "90"); }, "0/10000"},
        // Höhen: Tiefe floor(1000 × t / c) / 1000, Speicherform Fix(mm × 1000)
        {"Dicke 5 mm, Farbe 3", [] { return AutomatischeHoehe(5000, "3"); }, "1,666"},
        {"Dicke 5 mm, Farbe 1", [] { return AutomatischeHoehe(5000, "1"); }, "5,5"},
        {"Dicke 3 mm, Farbe 0,3", [] { return AutomatischeHoehe(3000, "0,3"); }, "10"},
        {"Höhe 1,001 mm", [] { return Hoehe("1,001"); }, "1001"},
        // Materialdaten: floor(mm × 1000)
        {"Dicke 1,001 mm", [] { return Material("1,001"); }, "1001"},
        {"Dicke −0,0005 mm", [] { return Material("-0,0005"); }, "-1"},
    };
    // Each case runs its lambda, and the case name labels any failure.
    for (const Fall& f : faelle) EXPECT_EQ(f.rechnen(), f.erwartet) << f.name;
}

TEST(GenaueRechnung, GenauLiestDeutscheZahlenUndRechnetOhneRest) {
    // Exact decimals make 0,1 + 0,2 equal 0,3, which double arithmetic does not.
    EXPECT_EQ(G("0,1") + G("0,2"), G("0,3"));
    // A point is read as a thousands separator, and E-notation and surrounding spaces are
    // accepted.
    EXPECT_EQ(G("1.234,5"), G("1234,5"));
    EXPECT_EQ(G("5E-02"), G("0,05"));
    EXPECT_EQ(G(" -2,50 ").malZehnHoch(3).abgerundet(), -2500);
    // −0,0005 mm is −0,5 µm: rounding down gives −1, truncation gives 0.
    EXPECT_EQ(G("-0,0005").malZehnHoch(3).abgerundet(), -1);
    EXPECT_EQ(G("-0,0005").malZehnHoch(3).abgeschnitten(), 0);
    EXPECT_EQ(AbgerundetGeteilt(Genau(5000), G("3")), 1666);
    // Division rounds toward minus infinity: −5000 / 3 = −1666,67 becomes −1667.
    EXPECT_EQ(AbgerundetGeteilt(Genau(-5000), G("3")), -1667);
    EXPECT_EQ(G("1,001").wert(), 1.001);
    // Text that is not a number, and empty text, are reported as unreadable rather than as a
    // value.
    EXPECT_FALSE(Genau::Lesen("Fräser"));
    EXPECT_FALSE(Genau::Lesen(""));
    // Twenty integer digits plus eighteen fraction digits still stay exact.
    EXPECT_TRUE(G("12345678901234567890,123456789012345678").istGenau());
    // Mehr Stellen, als 128 Bit fassen: der double rechnet weiter, statt zu scheitern
    const Genau lang = G("123456789012345678901234567890123456789012345");
    EXPECT_FALSE(lang.istGenau());
    EXPECT_DOUBLE_EQ(lang.wert(), 1.23456789012345678e44);
}

}  // namespace
}  // namespace kelvano
