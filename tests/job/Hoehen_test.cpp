// Höhenzuweisung: Öffnen, Eintragen mit gleichen Farben, Automatik, Schreiben in ZPos.
#include "job/Hoehen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Fakes.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::TabelleAus;

// Vier Objekte mit 2, 1, 3 und 2 Zeilen und den Farben farben
Programmzustand VierObjekte(const std::vector<std::string>& farben, const std::string& dicke) {
    // Rows 2–3 are object 1, row 4 object 2, rows 5–7 object 3, rows 8–9 object 4, and row 10 is
    // the end row. The colour comes from the list by object number. The header's XYmin holds the
    // material thickness in µm.
    Programmzustand z;
    z.tabelle =
        TabelleAus({{{0, 0}, {1, 1}}, {{2, 2}}, {{3, 3}, {4, 4}, {5, 5}}, {{6, 6}, {7, 7}}});
    for (int r = 2; r <= z.tabelle.anzahl() - 1; ++r)
        z.tabelle.setzeText(r, Farbe, farben[static_cast<size_t>(z.tabelle.zahl(r, NR)) - 1]);
    z.tabelle.setzeText(1, XYmin, dicke);
    z.auswahl.ObjektAnzahl = 4;
    return z;
}

// Keeps only the height texts, in the order of the dialog rows.
std::vector<std::string> Hoehen(const std::vector<HoehenZeile>& zeilen) {
    std::vector<std::string> h;
    for (const HoehenZeile& z : zeilen) h.push_back(z.hoehe);
    return h;
}

// Covers header and end row too, so a write outside the data rows would show up.
std::vector<std::string> ZPosAlle(const Punkttabelle& t) {
    std::vector<std::string> z;
    for (int r = 1; r <= t.anzahl(); ++r) z.emplace_back(t.text(r, ZPos));
    return z;
}

TEST(Hoehen, OeffnenZeigtObjekteDickeUndWaehlt) {
    Programmzustand z = VierObjekte({"1", "2", "3", "4"}, "12500");
    // 1500 µm must appear in the dialog as "1,5", in mm with a decimal comma.
    z.tabelle.setzeText(5, ZPos, "1500");  // erste Zeile von Objekt 3
    z.auswahl.AktuellesObjekt = 3;
    test::FakeOberflaeche ui;
    HoehenAnfang a = HoehenOeffnen(z, ui);
    EXPECT_EQ(a.label1, "Es wurden 4 Objekte gefunden");
    EXPECT_EQ(a.label6, "Die Materialdicke ist 12,5 mm");
    EXPECT_TRUE(a.okFrei);
    EXPECT_TRUE(ui.meldungen.empty());
    ASSERT_EQ(a.zeilen.size(), 4u);
    EXPECT_EQ(a.zeilen[2].objekt, "3");
    EXPECT_EQ(a.zeilen[2].hoehe, "1,5");
    EXPECT_EQ(a.zeilen[2].farbe, "3");
    // The chosen dialog row is AktuellesObjekt minus one.
    EXPECT_EQ(a.gewaehlt, 2);
    EXPECT_EQ(ui.zeiger, (std::vector<int>{11, 0}));

    // A thickness of 0 disables OK and shows exactly one message.
    Programmzustand ohne = VierObjekte({"1", "2", "3", "4"}, "0");
    ohne.auswahl.AktuellesObjekt = 0;
    HoehenAnfang b = HoehenOeffnen(ohne, ui);
    EXPECT_FALSE(b.okFrei);
    EXPECT_EQ(b.label6, "Die Materialdicke ist 0 mm");
    EXPECT_EQ(b.gewaehlt, 0);  // AktuellesObjekt 0: das erste Objekt
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text, " Bitte Materialdaten Angeben");

    // A state with no rows has OK disabled and no chosen row.
    HoehenAnfang leer = HoehenOeffnen(Programmzustand{}, ui);
    EXPECT_FALSE(leer.okFrei);
    EXPECT_FALSE(leer.gewaehlt);
}

TEST(Hoehen, GleicheFarbenVergleichtDieTexte) {
    // Colours count as equal only when their texts match: "02" is not "2". So setting object 1
    // with the same-colour option also sets object 4 but not object 2.
    Programmzustand z = VierObjekte({"2", "02", "3", "2"}, "5000");
    test::FakeOberflaeche ui;
    std::vector<HoehenZeile> zeilen = HoehenOeffnen(z, ui).zeilen;
    HoeheEintragen(zeilen, 0, "1,5", true);
    EXPECT_EQ(Hoehen(zeilen), (std::vector<std::string>{"1,5", "0", "0", "1,5"}));
    // With the same-colour option off, only the chosen row changes, even though object 1 shares
    // its colour.
    HoeheEintragen(zeilen, 3, "2", false);
    EXPECT_EQ(Hoehen(zeilen), (std::vector<std::string>{"1,5", "0", "0", "2"}));
    HoeheEintragen(zeilen, 7, "9", true);  // keine Zeile gewählt: nichts
    EXPECT_EQ(Hoehen(zeilen), (std::vector<std::string>{"1,5", "0", "0", "2"}));
}

TEST(Hoehen, AutomatischAusDenFarbenUndOkSchreibtJedeZeile) {
    Programmzustand z = VierObjekte({"1", "2", "3", "4"}, "5000");
    test::FakeOberflaeche ui;
    std::vector<HoehenZeile> zeilen = HoehenOeffnen(z, ui).zeilen;
    // Thickness divided by colour, cut to whole µm: 5000/3 gives 1666, 5000/4 gives 1250. For
    // colour 1 the expected height is 0,5 mm above the thickness: 5000 gives 5,5.
    HoehenAutomatisch(zeilen, 5000);
    EXPECT_EQ(Hoehen(zeilen), (std::vector<std::string>{"5,5", "2,5", "1,666", "1,25"}));
    // Every row of an object gets its height in µm. Header and end row stay 0.
    HoehenSchreiben(z.tabelle, zeilen);
    EXPECT_EQ(ZPosAlle(z.tabelle), (std::vector<std::string>{"0", "5500", "5500", "2500", "1666",
                                                             "1666", "1666", "1250", "1250", "0"}));
}

TEST(Hoehen, AutomatischRechnetInGanzenMikrometern) {
    struct Fall {
        const char* farbe;
        double dicke;  // µm
        const char* hoehe;
    } faelle[] = {
        {"7", 1001, "0,143"},  // 1000 × (1001 / 1000) / 7 läge knapp unter 143
        {"3", 12500, "4,166"}, {"1", 1001, "1,501"},
        {"0", 5000, "alt"},  // Farbe 0 oder ohne Zahl: Höhe bleibt
        {"rot", 5000, "alt"},  {"", 5000, "alt"},
    };
    for (const Fall& f : faelle) {
        // One dialog row with an existing height "alt", so the cases where the height must not
        // change can be recognised.
        std::vector<HoehenZeile> zeilen = {{"1", "alt", f.farbe}};
        HoehenAutomatisch(zeilen, f.dicke);
        EXPECT_EQ(zeilen[0].hoehe, f.hoehe) << "Farbe " << f.farbe << ", Dicke " << f.dicke;
    }
}

TEST(Hoehen, SchreibenNachObjektnummerUndReihenfolge) {
    Programmzustand z = VierObjekte({"1", "1", "1", "1"}, "5000");
    std::vector<HoehenZeile> zeilen = {
        {"1", "1", "1"}, {"2", "2", "1"}, {"3", "3,0009", "1"}, {"4", "", "1"}};
    // Seit dem Öffnen ist ein Objekt hinzugekommen (Nummer 9 zwischen 2 und 3): es bleibt,
    // die anderen bekommen ihre eigenen Höhen; ein leerer Höhentext schreibt 0
    z.tabelle.einfuegen(5, test::ImportZeile("G00", 8, 8, 9));
    z.tabelle.setzeText(5, ZPos, "777");
    z.tabelle.setzeText(9, ZPos, "555");
    // "3,0009" is written as 3000, cut to whole µm. Row 9, the first row of object 4, loses its
    // 555 because that object's height text is empty.
    HoehenSchreiben(z.tabelle, zeilen);
    EXPECT_EQ(ZPosAlle(z.tabelle),
              (std::vector<std::string>{"0", "1000", "1000", "2000", "777", "3000", "3000", "3000",
                                        "0", "0", "0"}));
}

// The next row wraps from the last to 0. A negative index or an empty list also gives 0.
TEST(Hoehen, sorthoehenLaeuftImKreis) {
    EXPECT_EQ(NaechsteZeile(0, 3), 1);
    EXPECT_EQ(NaechsteZeile(2, 3), 0);
    EXPECT_EQ(NaechsteZeile(-1, 3), 0);
    EXPECT_EQ(NaechsteZeile(0, 0), 0);
}

}  // namespace
}  // namespace kelvano
