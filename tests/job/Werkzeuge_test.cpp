// Werkzeugzuweisung: Listen, gleiche Höhen, Konturoptionen, Vorgaben, Speicherformen, Konturen.
#include "job/Werkzeuge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Fakes.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::TabelleAus;

// Drei Objekte; 1 und 3 in gleicher Höhe (2,5 mm), 2 in 1 mm; Korektur wie vom Import
Punkttabelle DreiObjekte() {
    // Objects sit in rows 2–3, 4–5 and 6–7, with the end row at 8. Heights come by object number,
    // and the header's XYmin holds the thickness of 5 mm.
    Punkttabelle t =
        TabelleAus({{{0, 0}, {10000, 0}}, {{0, 5000}, {10000, 5000}}, {{0, 9000}, {10000, 9000}}});
    const char* hoehe[] = {"2500", "1000", "2500"};
    for (int r = 2; r <= t.anzahl() - 1; ++r)
        t.setzeText(r, ZPos, hoehe[static_cast<int>(t.zahl(r, NR)) - 1]);
    t.setzeText(1, XYmin, "5000");
    return t;
}

// The trailing underscore keeps the name apart from the type Spalte. It reads every row, header
// and end row included.
std::vector<std::string> Spalte_(const Punkttabelle& t, Spalte s) {
    std::vector<std::string> w;
    for (int r = 1; r <= t.anzahl(); ++r) w.emplace_back(t.text(r, s));
    return w;
}

TEST(Werkzeuge, OeffnenFuelltDieAchtListen) {
    Programmzustand z;
    z.tabelle = DreiObjekte();
    z.tabelle.setzeText(4, Durchmesser, "3175");
    z.tabelle.setzeText(4, Z_Max_Zu, "100");
    z.tabelle.setzeText(4, XYmin, "150");
    z.tabelle.setzeText(4, Korektur, " 1");
    z.auswahl.ObjektAnzahl = 3;
    z.auswahl.AktuellesObjekt = 2;
    test::FakeOberflaeche ui;
    // Stored µm become mm for diameter (3175 gives "3,175") and infeed (100 gives "0,1"). The XY
    // feed in XYmin is shown unscaled. An empty tool reads as "1 (Fräser)", and the chosen row is
    // AktuellesObjekt minus one.
    WerkzeugAnfang a = WerkzeugeOeffnen(z, ui);
    EXPECT_TRUE(a.okFrei);
    EXPECT_EQ(a.label1, "Es wurden 3 Objekte gefunden");
    EXPECT_EQ(a.label9, "Die Materialdicke ist 5 mm");
    ASSERT_EQ(a.zeilen.size(), 3u);
    const WerkzeugZeile& w = a.zeilen[1];
    EXPECT_EQ(w.objekt, "2");
    EXPECT_EQ(w.hoehe, "1");
    EXPECT_EQ(w.werkzeug, "1 (Fräser)");
    EXPECT_EQ(w.durchmesser, "3,175");
    EXPECT_EQ(w.vorschubXY, "150");
    EXPECT_EQ(w.zustellungZ, "0,1");
    EXPECT_EQ(w.kontur, " 1");
    EXPECT_EQ(a.gewaehlt, 1);

    // Reusing ui shows the first open gave no message. A thickness of 0 disables OK and gives one
    // message.
    z.tabelle.setzeText(1, XYmin, "0");
    WerkzeugAnfang ohne = WerkzeugeOeffnen(z, ui);
    EXPECT_FALSE(ohne.okFrei);
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text, " Bitte Materialdaten Angeben");
    EXPECT_EQ(ui.meldungen[0].titel, "Es fehlen Daten zum Ausführen");
}

TEST(Werkzeuge, GleicheHoehenGebenDenWertAllenObjektenDerHoehe) {
    Programmzustand z;
    z.tabelle = DreiObjekte();
    test::FakeOberflaeche ui;
    // Objects 1 and 3 share 2,5 mm. With the equal-height option, a value given to object 1 also
    // reaches object 3, while object 2 at 1 mm keeps "0" in both runs.
    for (bool gleich : {true, false}) {
        std::vector<WerkzeugZeile> zeilen = WerkzeugeOeffnen(z, ui).zeilen;
        WerkzeugWertEintragen(zeilen, 0, WerkzeugFeld::Durchmesser, "6", gleich);
        WerkzeugWertEintragen(zeilen, 0, WerkzeugFeld::Kontur, KonturText(2), gleich);
        EXPECT_EQ(zeilen[0].durchmesser, "6");
        EXPECT_EQ(zeilen[1].durchmesser, "0");
        EXPECT_EQ(zeilen[2].durchmesser, gleich ? "6" : "0");
        EXPECT_EQ(zeilen[2].kontur, gleich ? " 2" : "0");
    }
}

TEST(Werkzeuge, KonturtexteUndVorgaben) {
    EXPECT_EQ(KonturText(0), " 0");
    EXPECT_EQ(KonturText(1), " 1");
    EXPECT_EQ(KonturText(2), " 2");
    struct Fall {
        const char* text;
        std::optional<int> seite;
    } faelle[] = {{" 2", 2},           {"1", 1},           {"0", 0},
                  {"3", std::nullopt}, {"", std::nullopt}, {"1,5", std::nullopt}};
    // Only the texts for 0, 1 and 2 are accepted, with or without a leading space. 3, an empty
    // text or a fraction gives no side.
    for (const Fall& f : faelle) EXPECT_EQ(KonturSeite(f.text), f.seite) << f.text;
    EXPECT_EQ(WerkzeugVorgabe(WerkzeugFeld::Werkzeug), "Fräser");
    EXPECT_EQ(WerkzeugVorgabe(WerkzeugFeld::Durchmesser), "0");
    EXPECT_EQ(WerkzeugVorgabe(WerkzeugFeld::VorschubXY), "100");
    EXPECT_EQ(WerkzeugVorgabe(WerkzeugFeld::VorschubZ), "80");
    EXPECT_EQ(WerkzeugVorgabe(WerkzeugFeld::ZustellungZ), "0,1");
}

TEST(Werkzeuge, OkSchreibtDieSpeicherformenInJedeZeile) {
    Punkttabelle t = DreiObjekte();
    // Row 7 also ends with "7", so each row of an object gets the text of its first row.
    t.setzeText(6, Korektur, "7");  // das dritte Objekt behält den Text seiner ersten Zeile
    test::FakeOberflaeche ui;
    Programmzustand z;
    z.tabelle = t;
    std::vector<WerkzeugZeile> zeilen = WerkzeugeOeffnen(z, ui).zeilen;
    WerkzeugZeile& w = zeilen[0];
    w.werkzeug = "2 mm V-Fräser";
    w.durchmesser = "3,175";
    w.vorschubXY = "150,5";
    w.vorschubZ = "-";  // ohne Zahl: 0
    w.zustellungZ = WerkzeugVorgabe(WerkzeugFeld::ZustellungZ);
    w.kontur = KonturText(2);
    // Mm texts become µm and feeds are cut to whole numbers: 150,5 gives 150 in XYmin, "-" gives 0
    // in Zmin, and "0,1" gives 100 in Z_Max_Zu. The header keeps its thickness of 5000.
    WerkzeugeSchreiben(t, zeilen);
    EXPECT_EQ(
        Spalte_(t, Werkzeug_Art),
        (std::vector<std::string>{"1 (Fräser)", "2 mm V-Fräser", "2 mm V-Fräser", "1 (Fräser)",
                                  "1 (Fräser)", "1 (Fräser)", "1 (Fräser)", "1 (Fräser)"}));
    EXPECT_EQ(Spalte_(t, Durchmesser),
              (std::vector<std::string>{"0", "3175", "3175", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Spalte_(t, XYmin),
              (std::vector<std::string>{"5000", "150", "150", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Spalte_(t, Zmin), (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Spalte_(t, Z_Max_Zu),
              (std::vector<std::string>{"0", "100", "100", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Spalte_(t, Korektur),
              (std::vector<std::string>{"0", " 2", " 2", "0", "0", "7", "7", "0"}));
}

TEST(Werkzeuge, OkRechnetInDerKonturbearbeitungAlleKonturenEinmal) {
    for (int modus : {0, 1}) {
        test::TestKontext t;
        t.z.tabelle = DreiObjekte();
        t.z.ansicht.KonturModus = static_cast<int16_t>(modus);
        // WerkzeugeLesen builds the dialog rows straight from the table, without opening the
        // window.
        std::vector<WerkzeugZeile> zeilen = WerkzeugeLesen(t.z.tabelle);
        for (WerkzeugZeile& w : zeilen) {
            w.durchmesser = "2";
            w.kontur = KonturText(2);
        }
        // In mode 1 every contour is computed once: three selection texts and one redraw. Row 7
        // moves to 9000+1000. In mode 0 nothing is computed or drawn.
        WerkzeugeUebernehmen(t.k, zeilen);
        EXPECT_EQ(t.z.tabelle.text(2, XKorektur), modus == 1 ? "1000" : "0");
        EXPECT_EQ(t.z.tabelle.text(7, YKorektur), modus == 1 ? "10000" : "0");
        EXPECT_EQ(t.anzeige.neuGezeichnet, modus);
        EXPECT_EQ(t.anzeige.auswahlVerlauf.size(), modus == 1 ? 3u : 0u);
    }
}

}  // namespace
}  // namespace kelvano
