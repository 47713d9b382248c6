// HPGL-Import: Zerlegen in Tokens, Zeilen aus Stiftbewegungen, Verschieben, Fehler.
#include "files/HpglImport.h"

#include <gtest/gtest.h>

#include "core/Laufzeitfehler.h"
#include "support/Tabellen.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using Zeilen = std::vector<std::string>;

// Jede Zeile knapp als "Pen Farbe XPos YPos NR"
Zeilen Kurz(const Punkttabelle& t) {
    // Builds one string per data row, numbered from 1 to anzahl(). The header and end rows are
    // included, so tests compare the whole table in order.
    Zeilen z;
    for (int i = 1; i <= t.anzahl(); ++i)
        z.push_back(t.text(i, Pen) + " " + t.text(i, Farbe) + " " + t.text(i, XPos) + " " +
                    t.text(i, YPos) + " " + t.text(i, NR));
    return z;
}

// Reads into an empty table and returns its short form. Default Maschinen_Daten give 400 units =
// 10000, so the default scale is 40000 in the same formula that FaktorenJeAchse uses.
Zeilen Gelesen(std::string_view bytes, const Maschinen_Daten& daten = {}) {
    Punkttabelle t;
    HpglAusBytes(t, daten, bytes);
    return Kurz(t);
}

// Fehlernummer des Lesens; die Tabelle bleibt, wie der Leser sie verlassen hat
int Fehlernummer(Punkttabelle& t, std::string_view bytes, const Maschinen_Daten& daten = {}) {
    // Returns 0 when nothing is thrown, so a case that expects 0 also checks that reading
    // succeeded.
    try {
        HpglAusBytes(t, daten, bytes);
    } catch (const Laufzeitfehler& f) {
        return f.nummer();
    }
    return 0;
}

// Every successful read starts with this header row and ends with "M30 0 0 0 n", where n is one
// more than the last number used.
const std::string Kopf = "%100 1 0 0 0";

TEST(HpglTokens, ZerlegtNachZeichenklassen) {
    struct Fall {
        std::string feld;
        Zeilen tokens;
    };
    // Letters are grouped in pairs ("ABCDE" gives AB, CD, E), a minus joins the digits that follow
    // it, and a minus inside digits keeps "1-2-" as one token. The NUL case uses the length
    // constructor so the zero byte stays in the field.
    const Fall faelle[] = {
        {"SP1;PU100 200;PD150 ", {"SP", "1", "PU", "100", "200", "PD", "150"}},
        {"100.5 ", {"100", "5"}},
        {"INSP ", {"IN", "SP"}},
        {"ABCDE1FGHI-2 ", {"AB", "CD", "E", "1", "FG", "HI", "-2"}},
        {"PD100PU-20", {"PD", "100", "PU", "-20"}},
        {"1-2- ", {"1-2-"}},
        {"-- ", {"--"}},
        // Bytes über 127 sind Buchstaben, jedes für sich (Windows-1252 "ÄÖ")
        {"\xC4\xD6X1 ", {"\xC4\xD6", "X", "1"}},
        {std::string("PU\0"
                     "10",
                     5),
         {"PU", "10"}},
        {"\t;,.:/()[]\"'+ ", {}},
        {"", {}},
    };
    // The field is streamed as the failure message so the failing case can be identified.
    for (const auto& f : faelle) EXPECT_EQ(HpglTokens(f.feld), f.tokens) << f.feld;
}

TEST(HpglLesen, BeispielplotMitAllenZellen) {
    // The table is filled beforehand so the test shows that reading replaces the old rows instead
    // of appending to them.
    Punkttabelle t = test::TabelleAus({{{5, 5}, {6, 6}}, {{7, 7}}});  // alte Zeichnung
    HpglAusBytes(t, Maschinen_Daten{}, "IN;SP1;PU0,0;PD400,0,400,400;PU;SP0;");
    EXPECT_EQ(Kurz(t), (Zeilen{Kopf, "G00 1 0 0 1", "G01 1 10000 0 1", "G01 1 10000 10000 1",
                               "M30 0 0 0 3"}));
    const Zeilen leer(SpaltenAnzahl, "");
    for (int i = 1; i <= t.anzahl(); ++i) {
        const Punktzeile z = t.zeileHolen(i);
        // Each data row also carries its number in the Objekt column, and every other numeric cell
        // is "0".
        EXPECT_EQ(z[Objekt], z[NR]);
        EXPECT_EQ(z[ZPos], "0");
        EXPECT_EQ(z[Werkzeug_Art], "1 Fräser");
        for (Spalte s : {Korektur, XYmin, Zmin, Z_Max_Zu, Durchmesser, Winkel, XKorektur, YKorektur,
                         XStepDaten, YStepDaten, ZStepDaten})
            EXPECT_EQ(z[s], "0") << "Zeile " << i << " Spalte " << SpaltenKoepfe[s].text;
    }
}

TEST(HpglLesen, StiftbewegungenWerdenZeilen) {
    struct Fall {
        const char* name;
        std::string bytes;
        Zeilen zeilen;
    };
    // 400 units at the default scale become 10000. PU gives G00 rows and PD gives G01 rows, and
    // all of them keep number 1 because only one PU with coordinates occurs.
    const Zeilen beispiel{Kopf, "G00 1 0 0 1", "G01 1 10000 0 1", "G01 1 10000 10000 1",
                          "M30 0 0 0 3"};
    // Traced examples follow. PU-400,-200 and PD400,200 give (-10000,-5000) and (10000,5000), and
    // shifting by the minimum moves them to (0,0) and (20000,10000). PR40,0,0,80 after (1000,1000)
    // gives (2000,1000) and then absolute (0,2000); after shifting by y=1000 these become (2000,0)
    // and (0,1000). 2147483 units become 53687075, which is the shift applied to the negative Y.
    const Fall faelle[] = {
        {"Leerzeichen statt Kommas", "IN;SP1;PU0 0;PD400 0 400 400;PU;SP0;", beispiel},
        {"Zeilenende CR LF", "IN;SP1;PU0\r\n0;PD400\r\n0\r\n400\r\n400;PU;SP0;\r\n", beispiel},
        {"Zeilenende LF", "IN;SP1;PU0\n0;PD400\n0\n400\n400;PU;SP0;\n", beispiel},
        {"Zeilenende CR", "IN;SP1;PU0\r0;PD400\r0\r400\r400;PU;SP0;\r", beispiel},
        {"Kleinbuchstaben", "in;sp1;pu0,0;pd400,0,400,400;pu;sp0;", beispiel},
        {"Stift 3", "SP3;PU0,0;PD40,0;", {Kopf, "G00 3 0 0 1", "G01 3 1000 0 1", "M30 0 0 0 2"}},
        {"Stift 0 wird 1", "SP0;PU0,0;", {Kopf, "G00 1 0 0 1", "M30 0 0 0 2"}},
        {"SP am Feldende ohne Zahl", "SP,3;PU0,0;", {Kopf, "G00 1 0 0 1", "M30 0 0 0 2"}},
        {"nur IN", "IN;", {Kopf, "M30 0 0 0 1"}},
        {"leere Datei", "", {Kopf, "M30 0 0 0 1"}},
        {"negative Koordinaten auf null geschoben",
         "SP1;PU-400,-200;PD400,200;",
         {Kopf, "G00 1 0 0 1", "G01 1 20000 10000 1", "M30 0 0 0 2"}},
        {"PU mit mehreren Paaren",
         "SP1;PU0,0,40,0,80,0;",
         {Kopf, "G00 1 0 0 1", "G00 1 1000 0 1", "G00 1 2000 0 1", "M30 0 0 0 2"}},
        {"Koordinaten vor dem ersten PU und nach SP",
         "SP1;PD40,40;PU0,0;SP2;PD40,40;PU80,0;",
         {Kopf, "G00 1 0 0 1", "G00 2 2000 0 2", "M30 0 0 0 3"}},
        {"PU ohne Koordinaten verbraucht eine Nummer",
         "SP1;PU;PU0,0;",
         {Kopf, "G00 1 0 0 2", "M30 0 0 0 3"}},
        {"Dezimalpunkt trennt, halbes Paar bleibt liegen",
         "SP1;PU0,0;PD100.5,20;",
         {Kopf, "G00 1 0 0 1", "G01 1 2500 125 1", "M30 0 0 0 2"}},
        {"unbekannter Befehl vor einem bekannten schadet nicht",
         "SP1;PU0,0;LT;PD40,0;",
         {Kopf, "G00 1 0 0 1", "G01 1 1000 0 1", "M30 0 0 0 2"}},
        {"PA setzt nur die Phase zurück",
         "SP1;PU0,0;PD40;PA80,0;",
         {Kopf, "G00 1 0 0 1", "G01 1 2000 0 1", "M30 0 0 0 2"}},
        // Nur das erste Paar nach PR zählt ab der gemerkten Stelle (1000, 1000)
        {"PR relativ, nur ein Paar",
         "SP1;PU40,40;PR40,0,0,80;",
         {Kopf, "G00 1 1000 0 1", "G01 1 2000 0 1", "G01 1 0 1000 1", "M30 0 0 0 2"}},
        {"größte Zahl im 32-Bit-Bereich",
         "SP1;PU0,0;PD2147483,-2147483;",
         {Kopf, "G00 1 0 53687075 1", "G01 1 53687075 0 1", "M30 0 0 0 2"}},
        // Ein Feld in Anführungszeichen endet am zweiten; der Rest bis zum Komma fällt weg
        {"Feld in Anführungszeichen",
         "SP1;\r\n\"PU0,0;PD40,0\"40,80\r\n",
         {Kopf, "G00 1 0 0 1", "G01 1 1000 0 1", "M30 0 0 0 2"}},
    };
    // The case name is the failure message.
    for (const auto& f : faelle) EXPECT_EQ(Gelesen(f.bytes), f.zeilen) << f.name;
}

TEST(HpglLesen, FaktorenJeAchse) {
    Maschinen_Daten daten;
    // The scale is units times 1000000 divided by the factor, so 1 unit at factor 40 gives 25000.
    daten.HpglFaktorX = 40;     // 1 Einheit = 25 mm
    daten.HpglFaktorY = 80000;  // 1 Einheit = 12,5 µm
    // Das Verschieben schneidet die 12,5 µm auf 12 ab
    EXPECT_EQ(Gelesen("SP1;PU0,0;PD1,1;PR-1,0;", daten),
              (Zeilen{Kopf, "G00 1 0 0 1", "G01 1 25000 12 1", "G01 1 0 12 1", "M30 0 0 0 2"}));
}

TEST(HpglLesen, FehlerBrechenAbUndLassenDieZeilenStehen) {
    struct Fall {
        const char* name;
        std::string bytes;
        double faktorX;
        int fehler;
        // Each table starts with one old row. The expected output shows that the table was already
        // cleared and holds only the rows written before the throw.
        Zeilen zeilen;  // so weit gelesen, ohne Endezeile, nicht verschoben
    };
    // 2147484 times 1000 exceeds the 32-bit range, while 2147483 in the earlier case stays inside
    // it. A factor of 0 fails even for coordinate 0, and a factor of 1e-310 yields an infinite
    // result that is reported as overflow.
    const Fall faelle[] = {
        {"Befehl als Koordinate",
         "SP1;PU40,40;LBHallo;PD80,0;",
         40000,
         Fehler::TypenUnvertraeglich,
         {Kopf, "G00 1 1000 1000 1"}},
        {"Groß und klein gemischt",
         "SP1;PU40,40;Pd0,0;",
         40000,
         Fehler::TypenUnvertraeglich,
         {Kopf, "G00 1 1000 1000 1"}},
        {"Minus allein", "SP1;PU-,0;", 40000, Fehler::TypenUnvertraeglich, {Kopf}},
        {"Minus in der Zahl", "SP1;PU1-2,0;", 40000, Fehler::TypenUnvertraeglich, {Kopf}},
        {"Umlaut in Windows-1252", "SP1;PU\xC4\xC4,0;", 40000, Fehler::TypenUnvertraeglich, {Kopf}},
        {"über 32 Bit nach mal 1000",
         "SP1;PU40,40;PD2147484,0;",
         40000,
         Fehler::Ueberlauf,
         {Kopf, "G00 1 1000 1000 1"}},
        {"unter 32 Bit", "SP1;PU0,-2147484;", 40000, Fehler::Ueberlauf, {Kopf}},
        {"sehr lange Zahl",
         "SP1;PU" + std::string(400, '9') + ",0;",
         40000,
         Fehler::Ueberlauf,
         {Kopf}},
        {"Stiftnummer über 32 Bit",
         "SP1;PU40,40;SP99999999999;",
         40000,
         Fehler::Ueberlauf,
         {Kopf, "G00 1 1000 1000 1"}},
        {"Faktor 0", "SP1;PU40,40;", 0, Fehler::DivisionDurchNull, {Kopf}},
        {"Faktor 0 bei Wert 0", "SP1;PU0,0;", 0, Fehler::DivisionDurchNull, {Kopf}},
        {"Ergebnis unendlich", "SP1;PU40,40;", 1e-310, Fehler::Ueberlauf, {Kopf}},
    };
    for (const auto& f : faelle) {
        Maschinen_Daten daten;
        // Only the X factor varies here; the Y factor keeps its default.
        daten.HpglFaktorX = f.faktorX;
        Punkttabelle t = test::TabelleAus({{{5, 5}}});
        EXPECT_EQ(Fehlernummer(t, f.bytes, daten), f.fehler) << f.name;
        EXPECT_EQ(Kurz(t), f.zeilen) << f.name;
    }
}

TEST(HpglLesen, DateiMitKopfbefehlenUndMehrerenStiften) {
    Punkttabelle t;
    // KELVANO_TESTDATEN is the test data folder. The expected rows show pen 2 moves carrying
    // number 3 and the end row carrying number 5.
    HpglLesen(t, Maschinen_Daten{}, KELVANO_TESTDATEN "/hpgl/haus.plt");
    EXPECT_EQ(Kurz(t),
              (Zeilen{Kopf, "G00 1 0 0 1", "G01 1 10000 0 1", "G01 1 10000 10000 1",
                      "G01 1 5000 15000 1", "G01 1 0 10000 1", "G01 1 0 0 1", "G00 2 2500 0 3",
                      "G01 2 2500 5000 3", "G01 2 7500 5000 3", "G01 2 7500 0 3", "M30 0 0 0 5"}));
}

TEST(HpglLesen, PfadUndDateifehler) {
    test::TempOrdner ordner;
    struct Fall {
        std::string pfad;
        int fehler;
    };
    // An empty name or a wildcard pattern throws nothing, a missing file throws
    // DateiNichtGefunden, and a folder path throws PfadDateiZugriff.
    const Fall faelle[] = {
        {"", 0},  // kein Name gewählt: nur die Kopfzeile
        {"*.plt", 0},
        {ordner.datei("fehlt.plt"), Fehler::DateiNichtGefunden},
        {ordner.pfad(), Fehler::PfadDateiZugriff},
    };
    for (const auto& f : faelle) {
        Punkttabelle t = test::TabelleAus({{{5, 5}}});
        int fehler = 0;
        try {
            HpglLesen(t, Maschinen_Daten{}, f.pfad);
        } catch (const Laufzeitfehler& e) {
            fehler = e.nummer();
        }
        EXPECT_EQ(fehler, f.fehler) << f.pfad;
        // In every case, including both errors, the old row is gone and only the header row
        // remains.
        EXPECT_EQ(Kurz(t), Zeilen{Kopf}) << f.pfad;
    }
}

}  // namespace
}  // namespace kelvano
