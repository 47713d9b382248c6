// Operationen der Punkttabelle.
#include "core/Punkttabelle.h"

#include <gtest/gtest.h>

#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::ImportZeile;
using test::TabelleAus;

// Headers and widths are compared by position up to SpaltenAnzahl, so the order of these 19
// entries must match column indices such as NR, Pen and XPos.
TEST(Punkttabelle, SpaltenKoepfeUndBreiten) {
    const char* koepfe[] = {"Objekt",       "Pen",         "Farbe",      "XPos",      "YPos",
                            "ZPos",         "Korektur",    "XYmin",      "Zmin",      "Z_Max_Zu",
                            "Werkzeug_Art", "Durchmesser", "Winkel",     "XKorektur", "YKorektur",
                            "XStepDaten",   "YStepDaten",  "ZStepDaten", "NR"};
    int breiten[] = {700, 600, 500, 800, 800, 700, 700, 700, 700, 700,
                     700, 700, 900, 800, 800, 700, 700, 700, 300};
    for (int i = 0; i < SpaltenAnzahl; ++i) {
        EXPECT_STREQ(SpaltenKoepfe[static_cast<size_t>(i)].text, koepfe[i]);
        EXPECT_EQ(SpaltenKoepfe[static_cast<size_t>(i)].breite, breiten[i]);
    }
}

TEST(ObjekteNummerieren, LeereZeichnungHatNullObjekte) {
    // Even an empty drawing gives rows 1 and 2. Numbering writes 0 and 1 into NR, overwriting the
    // "9", and resets both checked counters from 5 to 0.
    Punkttabelle t = TabelleAus({});
    t.setzeText(2, NR, "9");
    Auswahl a{5, 5, 5};
    ObjekteNummerieren(t, a);
    EXPECT_EQ(t.text(1, NR), "0");
    EXPECT_EQ(t.text(2, NR), "1");
    EXPECT_EQ(a.ObjektAnzahl, 0);
    EXPECT_EQ(a.AktuellesObjekt, 0);
}

TEST(ObjekteNummerieren, G01NachDerKopfzeileUndM30InDerMitte) {
    // Two objects of two points give six rows: a header, four point rows and an end row. Rows 2
    // and 3 stay object 0, the M30 in row 4 opens object 1, and the end row gets number 2 while
    // ObjektAnzahl is 1.
    Punkttabelle t = TabelleAus({{{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}});
    t.setzeText(2, Pen, "G01");  // erster Punkt ohne G00: gehört zu keinem Objekt
    t.setzeText(4, Pen, "M30");  // M30 vor der letzten Zeile zählt wie G00
    Auswahl a;
    ObjekteNummerieren(t, a);
    std::vector<std::string> nr;
    for (int i = 1; i <= t.anzahl(); ++i) nr.push_back(t.text(i, NR));
    EXPECT_EQ(nr, (std::vector<std::string>{"0", "0", "0", "1", "1", "2"}));
    EXPECT_EQ(a.ObjektAnzahl, 1);
}

TEST(BereichSuchen, SchiebtAufNullUndSchneidetAb) {
    // X spans -1500 to 2500.7, and shifting by the minimum gives 0 and 4000, so the fraction is
    // cut off, not rounded. Y spans -3 to 7 and shifts to 10 and 0.
    Punkttabelle t = TabelleAus({{{-1500, 7}, {2500.7, -3}}});
    Bereich x = XBereichSuchen(t);
    EXPECT_EQ(x.BereichMin, -1500);
    EXPECT_EQ(x.BereichMax, 2500.7);
    XAufNullSchieben(t, x.BereichMin);
    EXPECT_EQ(t.text(2, XPos), "0");
    EXPECT_EQ(t.text(3, XPos), "4000");
    YAufNullSchieben(t, YBereichSuchen(t).BereichMin);
    EXPECT_EQ(t.text(2, YPos), "10");
    EXPECT_EQ(t.text(3, YPos), "0");
}

TEST(BereichSuchen, OhnePunktzeilenBleibenDieStartwerte) {
    Punkttabelle t = TabelleAus({});
    // Without point rows the search returns its start values, with the minimum above the maximum;
    // shifting by such a value leaves row 1 at 0.
    Bereich b = YBereichSuchen(t);
    EXPECT_EQ(b.BereichMin, 999999999);
    EXPECT_EQ(b.BereichMax, -999999999);
    XAufNullSchieben(t, b.BereichMin);
    EXPECT_EQ(t.text(1, XPos), "0");
}

TEST(ObjektZeilenSuchen, FindetLetzteZeileUndAnzahl) {
    // Rows 2 to 4 hold object 1 and rows 5 and 6 hold object 2, so object 2 has 2 rows, ends at
    // row 6 and starts at row 5.
    Punkttabelle t = TabelleAus({{{0, 0}, {1, 1}, {2, 2}}, {{3, 3}, {4, 4}}});
    ObjektZeilen z = ObjektZeilenSuchen(t, 2);
    EXPECT_EQ(z.anzahl, 2);
    EXPECT_EQ(z.LetzteObjektZeile, 6);
    EXPECT_EQ(z.erste(), 5);
    // Fortgesetzte Suche ab LetzteObjektZeile − 1 gibt dasselbe
    ObjektZeilen weiter =
        ObjektZeilenSuchen(t, 2, 0, ObjektZeilenSuchen(t, 1).LetzteObjektZeile - 1);
    EXPECT_EQ(weiter.anzahl, 2);
    EXPECT_EQ(weiter.LetzteObjektZeile, 6);
    // A missing object gives anzahl 0, and the passed value 42 comes back unchanged as
    // LetzteObjektZeile.
    ObjektZeilen keins = ObjektZeilenSuchen(t, 7, 42);
    EXPECT_EQ(keins.anzahl, 0);
    EXPECT_EQ(keins.LetzteObjektZeile, 42);
}

TEST(Zeilen, KopierenVerdoppelnZellenKopieren) {
    // One object with two points gives rows 1 to 4. Copying row 3 adds a fifth row that keeps X
    // 1000 but not the Objekt text "N20". Doubling inserts an identical row after row 3. Copying
    // the cells of row 2 into row 3 takes Pen and XPos but leaves Objekt alone.
    Punkttabelle t = TabelleAus({{{0, 0}, {1000, 2000}}});
    t.setzeText(3, Objekt, "N20");
    ZeileKopieren(t, 3);
    EXPECT_EQ(t.anzahl(), 5);
    EXPECT_EQ(t.text(5, Objekt), "1");
    EXPECT_EQ(t.text(5, XPos), "1000");
    ZeileVerdoppeln(t, 3);
    EXPECT_EQ(t.anzahl(), 6);
    EXPECT_EQ(t.text(3, Objekt), "N20");
    EXPECT_EQ(t.text(4, Objekt), "N20");
    EXPECT_EQ(t.text(3, YPos), "2000");
    ZellenKopieren(t, 2, 3);
    EXPECT_EQ(t.text(3, Objekt), "N20");
    EXPECT_EQ(t.text(3, Pen), "G00");
    EXPECT_EQ(t.text(3, XPos), "0");
}

}  // namespace
}  // namespace kelvano

namespace kelvano {
namespace {

TEST(EndezeileErgaenzen, SchliesstUnvollstaendigeTabellenAb) {
    // Removing the last row leaves three rows, and completing adds an M30 row numbered 2 and sets
    // ObjektAnzahl to 1. A second call changes nothing, and an empty table gets no end row.
    Punkttabelle t = test::TabelleAus({{{0, 0}, {5, 5}}});
    t.entfernen(t.anzahl());  // wie nach einem Lesefehler
    Auswahl a;
    EndezeileErgaenzen(t, a);
    ASSERT_EQ(t.anzahl(), 4);
    EXPECT_EQ(t.text(4, Pen), "M30");
    EXPECT_EQ(t.text(4, NR), "2");
    EXPECT_EQ(a.ObjektAnzahl, 1);
    EndezeileErgaenzen(t, a);  // schon vollständig: bleibt
    EXPECT_EQ(t.anzahl(), 4);
    Punkttabelle leer;
    EndezeileErgaenzen(leer, a);
    EXPECT_TRUE(leer.leer());
}

}  // namespace
}  // namespace kelvano
