// Materialdaten: Kopfzeile lesen und schreiben, OK-Ablauf, fehlende Dicke, Referenzaufruf.
#include "job/Materialdaten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Fakes.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::TabelleAus;

// Fields are in mm with a decimal comma and are stored as µm in the header row. -0,0005 mm becomes
// -1 µm and reads back as "-0,001".
TEST(Materialdaten, SpeichernUndWiederOeffnen) {
    Punkttabelle t = TabelleAus({{{0, 0}, {1000, 0}}});
    // Dicke, Breite, Länge, X, Y, Z; ein leeres Feld und eines ohne Zahl speichern 0
    MaterialSpeichern(t, {"12,5", "", "-", "-0,0005", "1,001", "-3"});
    // Each entry pairs with MaterialSpalten in the same order: thickness, width, length, X, Y, Z.
    const char* zellen[] = {"12500", "0", "0", "-1", "1001", "-3000"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(t.text(1, MaterialSpalten[i]), zellen[i]) << "Text1(" << i << ")";
    EXPECT_EQ(MaterialFelderLesen(t), (MaterialFelder{"12,5", "0", "0", "-0,001", "1,001", "-3"}));
    EXPECT_EQ(t.text(2, XYmin), "0");  // nur die Kopfzeile

    // An empty table reads as six zeros, and saving into it adds no rows.
    Punkttabelle leer;
    EXPECT_EQ(MaterialFelderLesen(leer), (MaterialFelder{"0", "0", "0", "0", "0", "0"}));
    MaterialSpeichern(leer, {"1", "1", "1", "1", "1", "1"});
    EXPECT_TRUE(leer.leer());
}

TEST(Materialdaten, FehlendeDickeMeldetUndSperrtDasSpeichern) {
    test::FakeOberflaeche ui;
    // Only a zero thickness triggers the message and the false result.
    EXPECT_TRUE(MaterialdatenPruefen(12500, ui));
    EXPECT_TRUE(ui.meldungen.empty());
    EXPECT_FALSE(MaterialdatenPruefen(0, ui));
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text, " Bitte Materialdaten Angeben");
    EXPECT_EQ(ui.meldungen[0].titel, "Es fehlen Daten zum Ausführen");
    EXPECT_EQ(MaterialdickeText(0), "Die Materialdicke ist 0 mm");
    EXPECT_EQ(MaterialdickeText(12500), "Die Materialdicke ist 12,5 mm");
    EXPECT_EQ(ObjekteGefundenText(3), "Es wurden 3 Objekte gefunden");
    EXPECT_EQ(Materialdicke(Punkttabelle{}), 0);
}

// Objects 0 and 1 both map to row 0, object n to row n-1, and a negative number to row 0. A number
// past the row count, or no rows at all, gives no row.
TEST(Materialdaten, Anfangszeile) {
    struct Fall {
        int aktuellesObjekt, zeilen;
        std::optional<int> zeile;
    } faelle[] = {{0, 3, 0}, {1, 3, 0}, {3, 3, 2}, {4, 3, std::nullopt}, {0, 0, std::nullopt},
                  {-5, 2, 0}};
    for (const Fall& f : faelle)
        EXPECT_EQ(Anfangszeile(f.aktuellesObjekt, f.zeilen), f.zeile)
            << f.aktuellesObjekt << " von " << f.zeilen;
}

// OK always stores the thickness (5 mm becomes 5000) and draws once. In mode 1 it also computes
// the contour of the current object (object 2, row 4 offset to 1000) and draws a second time.
// Object 1 is left alone in both modes.
TEST(Materialdaten, OkZeichnetUndRechnetInDerKonturbearbeitungDasGewaehlteObjekt) {
    for (int modus : {0, 1}) {
        test::TestKontext t;
        t.z.tabelle = TabelleAus({{{0, 0}, {10000, 0}}, {{0, 5000}, {10000, 5000}}});
        for (int r = 2; r <= 5; ++r) {
            t.z.tabelle.setzeText(r, Korektur, "2");
            t.z.tabelle.setzeText(r, Durchmesser, "2000");
        }
        t.z.ansicht.KonturModus = static_cast<int16_t>(modus);
        t.z.auswahl.AktuellesObjekt = 2;
        MaterialUebernehmen(t.k, {"5", "100", "200", "0", "0", "0"});
        EXPECT_EQ(t.z.tabelle.text(1, XYmin), "5000");
        EXPECT_EQ(t.anzeige.neuGezeichnet, modus == 1 ? 2 : 1);
        EXPECT_EQ(t.z.tabelle.text(2, XKorektur), "0");  // andere Objekte bleiben
        EXPECT_EQ(t.z.tabelle.text(4, XKorektur), modus == 1 ? "1000" : "0");
    }
}

TEST(Referenzaufruf, NeinSetztZurueckJaFaehrtUndOeffnetDieHandsteuerung) {
    std::vector<std::string> ablauf;
    Referenzlauf lauf;
    Fensteroeffner fenster;
    // Records ReferenzAufruf at the moment the window opens, to show it is already 1 then.
    fenster.referenzUndHandsteuerung = [&] {
        ablauf.push_back("Referenzfahrt und Handsteuerung " + std::to_string(lauf.ReferenzAufruf));
    };
    test::FakeOberflaeche ui;
    // With no answer queued, the question counts as no: ReferenzAufruf stays 0 and no window
    // opens.
    ReferenzpunkteAnfahren(lauf, ui, fenster);
    EXPECT_EQ(lauf.ReferenzAufruf, 0);
    EXPECT_TRUE(ablauf.empty());
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text, "Referenzpunkt angefahren");
    EXPECT_EQ(ui.meldungen[0].titel, "Referenzfahrt");
    EXPECT_EQ(ui.meldungen[0].symbol, Symbol::Information);
    EXPECT_TRUE(ui.meldungen[0].frage);

    ui.antworten.push_back(true);
    ReferenzpunkteAnfahren(lauf, ui, fenster);
    EXPECT_EQ(lauf.ReferenzAufruf, 1);  // bis das Materialfenster schließt
    EXPECT_EQ(ablauf, (std::vector<std::string>{"Referenzfahrt und Handsteuerung 1"}));
}

}  // namespace
}  // namespace kelvano
