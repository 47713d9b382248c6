// Importbefehle: ein gescheiterter DXF-Import gibt das Zeichnen und das Hauptfenster wieder frei;
// Art einer Datei nach ihrer Endung.
#include "files/Importbefehle.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Punkttabelle.h"
#include "support/FakeFortschritt.h"
#include "support/Fakes.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

// Eine Linie, dann eine fehlerhafte Zeile aus Gruppencode und Wert
std::string DxfMit(const std::string& fehlerhaft) {
    return "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
           "  0\r\nLINE\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n10\r\n 21\r\n5\r\n" +
           fehlerhaft + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

TEST(ImportDxfBefehl, FehlerGibtZeichnenWiederFrei) {
    struct Fall {
        const char* name;
        std::string inhalt;  // leer: die Datei fehlt
        int fehler;
    };
    const Fall faelle[] = {
        {"zu grosse Zahl", DxfMit("  0\r\nLINE\r\n 10\r\n2147483.648\r\n"), 6},
        {"zu langer Bogen",
         DxfMit(
             "  0\r\nARC\r\n 10\r\n50\r\n 20\r\n50\r\n 40\r\n10\r\n 50\r\n0\r\n 51\r\n1e300\r\n"),
         6},
        {"Datei fehlt", "", 53},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        test::TempOrdner ordner;
        const std::string pfad = ordner.datei("kaputt.dxf");
        if (!f.inhalt.empty()) test::BytesSchreiben(pfad, f.inhalt);
        test::TestKontext k;
        int materialFenster = 0;
        k.fenster.material = [&materialFenster] { ++materialFenster; };
        test::FakeFortschritt fortschritt;
        DxfGedaechtnis gedaechtnis;
        k.dateiauswahl.namen.push_back(pfad);

        EXPECT_FALSE(BefehlImportDxf(k.k, fortschritt, gedaechtnis));

        ASSERT_EQ(k.ui.meldungen.size(), 1u);
        EXPECT_EQ(k.ui.meldungen[0].titel, "Fehler");
        EXPECT_EQ(k.ui.meldungen[0].text.rfind("Fehler # " + std::to_string(f.fehler) + " ", 0), 0u)
            << k.ui.meldungen[0].text;
        // Das Bild zeichnet wieder, "Daten werden geladen" ist weg, die Tabelle hat ihr Ende
        EXPECT_FALSE(k.z.ansicht.ZeichnenGesperrt);
        ASSERT_FALSE(k.anzeige.meldungsfelder.empty());
        EXPECT_EQ(k.anzeige.meldungsfelder.front(), "Daten werden geladen");
        EXPECT_EQ(k.anzeige.meldungsfelder.back(), "");
        EXPECT_GE(k.anzeige.neuGezeichnet, 1);
        EXPECT_GE(k.anzeige.ansichtZurueckgesetzt, 1);
        // Was gelesen war, bleibt mit Endezeile; eine fehlende Datei lässt die Tabelle leer
        if (!f.inhalt.empty()) {
            ASSERT_FALSE(k.z.tabelle.leer());
            EXPECT_TRUE(k.z.tabelle.penIst(k.z.tabelle.anzahl(), PenEnde));
        }
        // Das Hauptfenster ist wieder frei, der nächste Befehl darf starten
        EXPECT_FALSE(k.wache.belegt());
        EXPECT_FALSE(k.anzeige.gesperrt);
        EXPECT_EQ(k.ui.letzterZeiger(), 0);
        EXPECT_EQ(materialFenster, 0);
    }
}

TEST(DateiArt, NachEndungInJederSchreibweise) {
    const std::pair<const char*, DateiArt> faelle[] = {
        {"/a/teil.KLW", DateiArt::Zeichnung},
        {"teil.klw", DateiArt::Zeichnung},
        {"haus.plt", DateiArt::Hpgl},
        {"/x/HAUS.Plt", DateiArt::Hpgl},
        {"r12.DXF", DateiArt::Dxf},
        {"/a.dxf/ohne", DateiArt::Unbekannt},
        {"teil.klw.bak", DateiArt::Unbekannt},
        {"klw", DateiArt::Unbekannt},
        {"/ordner/.plt", DateiArt::Hpgl},
        {"", DateiArt::Unbekannt},
    };
    for (const auto& [pfad, art] : faelle) EXPECT_EQ(DateiArtNachEndung(pfad), art) << pfad;
}

}  // namespace
}  // namespace kelvano
