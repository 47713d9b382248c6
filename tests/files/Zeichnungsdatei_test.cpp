// Zeichnungsdatei: Aufbau der Zeilen, Speichern und Öffnen, abgeschnittene Dateien, Texte mit
// Kommas.
#include "files/Zeichnungsdatei.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"
#include "core/Textvorrat.h"
#include "support/Fakes.h"
#include "support/Fehlernummer.h"
#include "support/Tabellen.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::FakeOberflaeche;
using test::TabelleAus;
using test::TempOrdner;

using test::FehlerNummer;

std::vector<std::string> Zeilen(std::string_view text) {
    std::vector<std::string> zeilen;
    size_t start = 0;
    for (size_t pos; (pos = text.find("\r\n", start)) != std::string_view::npos; start = pos + 2)
        zeilen.emplace_back(text.substr(start, pos - start));
    EXPECT_EQ(start, text.size()) << "jede Zeile endet mit CR LF";
    return zeilen;
}

// Ein Objekt mit drei Punkten und Auftragsdaten wie nach Material und Werkzeug
Punkttabelle Beispiel() {
    Punkttabelle t = TabelleAus({{{1500.7, -2.9}, {300, 400}, {-10, 20000}}});
    t.setzeText(1, XPos, "10000");
    t.setzeText(1, XYmin, "5000");
    for (int i = 2; i <= 4; ++i) {
        t.setzeText(i, ZPos, "-1500");
        t.setzeText(i, Korektur, "1");
        t.setzeText(i, XYmin, "300");
        t.setzeText(i, Zmin, "100");
        t.setzeText(i, Z_Max_Zu, "1000");
        t.setzeText(i, Werkzeug_Art, "3 Fräser");
        t.setzeText(i, Durchmesser, "3000");
        t.setzeText(i, Winkel, "90");
        t.setzeText(i, XKorektur, "-1500");
        t.setzeText(i, YStepDaten, "123456");
    }
    return t;
}

TEST(ZeichnungText, AchtzehnZeilenJeTabellenzeile) {
    std::vector<std::string> z = Zeilen(ZeichnungText(Beispiel()));
    ASSERT_EQ(z.size(), 90u);
    EXPECT_EQ(z[0], "0");
    EXPECT_EQ(z[1], "OB");
    // Satz der ersten Punktzeile, Zeile für Zeile
    std::vector<std::string> punkt(z.begin() + 18, z.begin() + 36);
    EXPECT_EQ(punkt, (std::vector<std::string>{"1", "PU", "1", "1", " 1500 ", "-2 ", "-1500 ",
                                               "300", "100", "1000", "3000", " 90 ", "-1500 ",
                                               " 0 ", " 0 ", " 123456 ", " 0 ", "3 Fräser"}));
    EXPECT_EQ(z[36 + 1], "PD");
    EXPECT_EQ(z[72], "2");
    EXPECT_EQ(z[73], "EN");
}

// Zeilen 5–7 deutsche Zahl abgeschnitten, Zeilen 12–17 führende Zahl mit "." als Trenner; die
// Textzeilen schreiben ganze Zahlen ohne Leerzeichen, negative mit ihrem Minus
TEST(ZeichnungText, Zahlenelemente) {
    struct Fall {
        Spalte spalte;
        const char* zelle;
        const char* zeile;
    };
    const int zeileVon[SpaltenAnzahl] = {0,  1,  2,  4,  5,  6,  3,  7,  8, 9,
                                         17, 10, 11, 12, 13, 14, 15, 16, 0};
    for (Fall f :
         {Fall{Winkel, "270,5", " 270 "}, Fall{Winkel, "1.25", " 1.25 "},
          Fall{Winkel, "-0.5", "-.5 "}, Fall{Winkel, "abc", " 0 "}, Fall{ZStepDaten, "12x", " 12 "},
          Fall{XKorektur, " 7", " 7 "}, Fall{XPos, "1,9", " 1 "}, Fall{XPos, "-1,9", "-1 "},
          Fall{YPos, "1.234", " 1234 "}, Fall{ZPos, "-0,4", " 0 "}, Fall{Zmin, "-100", "-100"},
          Fall{Durchmesser, "-3000", "-3000"}, Fall{Farbe, "-7", "-7"}, Fall{Korektur, "2", "2"},
          Fall{Werkzeug_Art, "-2", "-2"},
          Fall{XYmin, "-9223372036854775807", "-9223372036854775807"}}) {
        Punkttabelle t = TabelleAus({{{0, 0}}});
        t.setzeText(2, f.spalte, f.zelle);
        std::vector<std::string> z = Zeilen(ZeichnungText(t));
        EXPECT_EQ(z[18 + zeileVon[f.spalte]], f.zeile) << f.zelle;
    }
}

// Auch unsinnig große Lagen kommen ohne Exponent ("2.001E+67" läse sich deutsch als 2001E67)
// in die Datei und geben beim zweiten Speichern dieselben Bytes
TEST(ZeichnungText, RiesigeLagenMitAllenZiffern) {
    Punkttabelle t = TabelleAus({{{0, 0}}});
    t.setzeText(2, YPos, "2000999999999999999999999999999999999999991");
    t.setzeText(2, XPos, "-1E+20");
    const std::string erste = ZeichnungText(t);
    EXPECT_EQ(Zeilen(erste)[18 + 4], "-100000000000000000000 ");
    Punkttabelle zurueck;
    ZeichnungAusText(zurueck, erste);
    EXPECT_EQ(zurueck.zahl(2, YPos), t.zahl(2, YPos));
    EXPECT_EQ(ZeichnungText(zurueck), erste);
}

TEST(ZeichnungSpeichern, KeineZahlInDerLageSchreibtNichts) {
    TempOrdner ordner;
    std::string pfad = ordner.datei("a.KLW");
    test::BytesSchreiben(pfad, "alt");
    for (const char* zelle : {"abc", "", "1e999"}) {
        Punkttabelle t = Beispiel();
        t.setzeText(3, YPos, zelle);
        FakeOberflaeche ui;
        int nummer = FehlerNummer([&] { ZeichnungSpeichern(t, pfad, ui); });
        EXPECT_EQ(nummer, std::string_view(zelle) == "1e999" ? 6 : 13) << zelle;
        EXPECT_EQ(test::BytesLesen(pfad), "alt");
        EXPECT_EQ(ui.zeiger, (std::vector<int>{11, 0}));
    }
}

TEST(Zeichnungsdatei, SpeichernUndOeffnenGibtDieselbenZellen) {
    TempOrdner ordner;
    std::string pfad = ordner.datei("teil.KLW");
    Punkttabelle t = Beispiel();
    FakeOberflaeche ui;
    ZeichnungSpeichern(t, pfad, ui);
    // Windows-1252 in der Datei
    EXPECT_NE(test::BytesLesen(pfad).find("3 Fr\xE4ser\r\n"), std::string::npos);

    Punkttabelle gelesen;
    ZeichnungLesen(gelesen, pfad, ui);
    EXPECT_EQ(ui.zeiger, (std::vector<int>{11, 0, 11, 0}));
    ASSERT_EQ(gelesen.anzahl(), t.anzahl());
    for (int i = 1; i <= t.anzahl(); ++i) {
        EXPECT_EQ(gelesen.text(i, Objekt), "N" + std::to_string(10 * (i - 1)));
        for (int s = Pen; s < SpaltenAnzahl; ++s) {
            auto sp = static_cast<Spalte>(s);
            if (sp == XPos || sp == YPos) continue;
            EXPECT_EQ(gelesen.text(i, sp), t.text(i, sp)) << "Zeile " << i << " Spalte " << s;
        }
    }
    // Lagen verlieren nur ihren Bruchteil
    EXPECT_EQ(gelesen.text(2, XPos), "1500");
    EXPECT_EQ(gelesen.text(2, YPos), "-2");
    EXPECT_EQ(gelesen.text(4, YPos), "20000");
}

// Zelltexte mit Komma, Zeilenumbruch, Anführungszeichen und Leerzeichen am Rand: jedes Feld
// bleibt an seinem Platz, und ein zweites Speichern ergibt dieselben Bytes
TEST(Zeichnungsdatei, HeikleTexteBleibenAnIhremPlatz) {
    struct Fall {
        Spalte spalte;
        const char* zelle;
        const char* gelesen;
    };
    const Fall faelle[] = {
        {Werkzeug_Art, "Fräser, 3 mm", "Fräser, 3 mm"},
        {Z_Max_Zu, "zwei\r\nZeilen", "zwei  Zeilen"},
        {XYmin, "Ende\n", "Ende "},
        {Korektur, " 1", " 1"},
        {Farbe, "\"rot\", hell", "'rot', hell"},
        {Zmin, "\"", "'"},
        {Pen, "X,Y", "X,Y"},
        {NR, "", ""},
        {Durchmesser, "3\"5", "3\"5"},
    };
    Punkttabelle t = Beispiel();
    for (const Fall& f : faelle) t.setzeText(3, f.spalte, f.zelle);
    t.setzeText(3, Winkel, "0.125");

    TempOrdner ordner;
    std::string pfad = ordner.datei("heikel.KLW");
    FakeOberflaeche ui;
    ZeichnungSpeichern(t, pfad, ui);
    std::string bytes = test::BytesLesen(pfad);
    ASSERT_EQ(Zeilen(bytes).size(), 90u);

    Punkttabelle gelesen;
    ZeichnungLesen(gelesen, pfad, ui);
    ASSERT_EQ(gelesen.anzahl(), 5);
    for (const Fall& f : faelle) EXPECT_EQ(gelesen.text(3, f.spalte), f.gelesen) << f.zelle;
    EXPECT_EQ(gelesen.text(3, Winkel), ".125");
    for (int s = ZPos; s < SpaltenAnzahl; ++s) {
        bool heikel = false;
        for (const Fall& f : faelle) heikel |= f.spalte == s;
        auto sp = static_cast<Spalte>(s);
        if (!heikel && sp != Winkel) {
            EXPECT_EQ(gelesen.text(3, sp), t.text(3, sp)) << "Spalte " << s;
        }
    }
    EXPECT_EQ(gelesen.text(5, Pen), "M30");

    ZeichnungSpeichern(gelesen, pfad, ui);
    EXPECT_EQ(test::BytesLesen(pfad), bytes);
}

TEST(ZeichnungLesen, AbgeschnitteneDateiBehaeltDieGelesenenZeilen) {
    std::string text = ZeichnungText(Beispiel());
    // Bis in den dritten Satz: NR, Pen, Farbe/Korektur, XPos/YPos und das halbe Paar ZPos/XYmin
    size_t ende = 0;
    for (int n = 0; n < 2 * 18 + 7; ++n) ende = text.find("\r\n", ende) + 2;
    Punkttabelle t;
    t.anhaengen(Punktzeile{});  // ZeichnungLesen hängt an
    EXPECT_EQ(FehlerNummer([&] { ZeichnungAusText(t, text.substr(0, ende)); }), 62);
    ASSERT_EQ(t.anzahl(), 4);
    EXPECT_EQ(t.text(2, Pen), "%100");
    EXPECT_EQ(t.text(3, Objekt), "N10");
    EXPECT_EQ(t.text(3, YStepDaten), "123456");
    const Punktzeile letzte = t.zeileHolen(4);
    EXPECT_EQ(letzte[Objekt], "N20");
    EXPECT_EQ(letzte[NR], "1");
    EXPECT_EQ(letzte[Pen], "G01");
    EXPECT_EQ(letzte[XPos], "300");
    EXPECT_EQ(letzte[YPos], "400");
    // Das halb gelesene Paar zählt nicht; alle übrigen Zellen sind da und leer
    EXPECT_EQ(letzte[ZPos], "");
    EXPECT_EQ(letzte[Werkzeug_Art], "");

    // Leere Datei und Satzgrenze: kein angefangener Satz
    Punkttabelle leer;
    EXPECT_EQ(FehlerNummer([&] { ZeichnungAusText(leer, ""); }), 62);
    EXPECT_EQ(leer.anzahl(), 0);
    size_t satz = 0;
    for (int n = 0; n < 18; ++n) satz = text.find("\r\n", satz) + 2;
    EXPECT_EQ(FehlerNummer([&] { ZeichnungAusText(leer, text.substr(0, satz)); }), 62);
    EXPECT_EQ(leer.anzahl(), 1);
}

TEST(ZeichnungLesen, LiestWieEinElementleserUndHoertBeiENAuf) {
    // Kommas trennen wie Zeilenenden, LF allein genügt, hinter "EN" zählt nichts mehr
    std::string satz = "5,XY,2,0, 1 , 2 ,3,a,b,c,d,4,5,6,7,8,9,w\n";
    std::string ende = "6\nEN\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\nx\nRest ohne Bedeutung";
    Punkttabelle t;
    ZeichnungAusText(t, satz + ende);
    ASSERT_EQ(t.anzahl(), 2);
    const Punktzeile z = t.zeileHolen(1);
    EXPECT_EQ(z[Objekt], "N0");
    EXPECT_EQ(z[Pen], "XY");
    EXPECT_EQ(z[XPos], "1");
    EXPECT_EQ(z[YPos], "2");
    EXPECT_EQ(z[ZStepDaten], "9");
    EXPECT_EQ(z[Werkzeug_Art], "w");
    EXPECT_EQ(t.text(2, Pen), "M30");
    EXPECT_EQ(t.text(2, Werkzeug_Art), "x");
}

// Stückweise gelesen wie der ganze Text: auch wenn Elemente, Anführungszeichen, CR und LF über
// die Grenzen der Stücke reichen, und in einer abgeschnittenen Datei bis zum selben Fehler
TEST(ZeichnungLesen, StueckweiseGleichtDemGanzenText) {
    Punkttabelle t = Beispiel();
    t.setzeText(3, Werkzeug_Art, "Fräser, \"3 mm\" ü");
    t.setzeText(3, Farbe, " 7");
    t.setzeText(4, Winkel, "270,5");
    t.setzeText(2, Korektur, "");
    const std::string bytes = Windows1252AusUtf8(ZeichnungText(t) + "5,PD\r");
    TempOrdner ordner;
    for (const std::string& inhalt :
         {bytes, bytes.substr(0, bytes.size() / 2), bytes.substr(0, bytes.find("\r\n", 200) + 1)}) {
        const std::string pfad = ordner.datei("stuecke.KLW");
        test::BytesSchreiben(pfad, inhalt);
        Punkttabelle ganz;
        const int fehler =
            FehlerNummer([&] { ZeichnungAusText(ganz, Utf8AusWindows1252(inhalt)); });
        for (size_t stueck : {1, 2, 3, 5, 7, 64}) {
            Punkttabelle gelesen;
            EXPECT_EQ(FehlerNummer([&] { ZeichnungLesen(gelesen, pfad, stueck); }), fehler);
            ASSERT_EQ(gelesen.anzahl(), ganz.anzahl()) << stueck;
            for (int r = 1; r <= ganz.anzahl(); ++r)
                EXPECT_EQ(gelesen.zeileHolen(r).zellen, ganz.zeileHolen(r).zellen)
                    << "Stück " << stueck << ", Zeile " << r;
        }
    }
}

// Die Zahlenelemente (" 108651 ", "-5 ") und die Beschriftungen N0, N10, … stehen als Werte in
// der Tabelle, nicht als Texte im Vorrat: eine geöffnete Zeichnung ist so kompakt wie ein Import
TEST(ZeichnungLesen, ZahlenUndBeschriftungenOhneTextvorrat) {
    std::vector<test::Punkt> punkte;
    for (int k = 0; k < 20000; ++k) punkte.push_back({108651.0 + k, -5.0 - k});
    const Punkttabelle t = TabelleAus({punkte});
    Punkttabelle gelesen;
    ZeichnungAusText(gelesen, ZeichnungText(t));
    ASSERT_EQ(gelesen.anzahl(), t.anzahl());
    EXPECT_EQ(gelesen.ganzzahl(2, XPos), 108651);
    EXPECT_EQ(gelesen.ganzzahl(2, YPos), -5);
    EXPECT_EQ(gelesen.text(20001, Objekt), "N200000");
    // Dieselbe Zahl Zeilen aus Nullen: nur die wenigen Texte (Pen, Werkzeug) kommen dazu
    Punkttabelle nullen;
    Punktzeile z;
    z.zellen.fill("0");
    for (int r = 1; r <= t.anzahl(); ++r) nullen.anhaengen(z);
    EXPECT_LT(gelesen.speicherBytes(), nullen.speicherBytes() + 4096);
    EXPECT_EQ(ZeichnungText(gelesen), ZeichnungText(t));
}

// Ob ein Element als Zahl in der Tabelle steht, entscheidet die übliche Schreibweise, in jeder
// Stückgröße gleich: Grenzen des Wertebereichs, Vorzeichen, führende Nullen, Leerzeichen,
// elf Ziffern, Zeichen hinter den Ziffern
TEST(ZeichnungLesen, ZahlzelleNurInUeblicherSchreibweise) {
    const std::vector<std::string> elemente = {
        "0",           " 0 ",        "-0",          "007",
        "+5",          "5",          " 108651 ",    "-5 ",
        "\t12\t",      "1073741823", "1073741824",  "-1073741824",
        "-1073741825", "9999999999", "12345678901", "99999999999",
        "1.5",         "1;5",        "12a",         "a12",
        "-",           "",           "1 2",         "12-",
        "0x10",        "1E3",        "\"12\"",      " -7 ",
        "00",          "-12345"};
    std::string text;
    for (size_t k = 0; k < elemente.size(); ++k) {
        text += std::to_string(k + 1) + "\r\nPD\r\n1\r\n0\r\n" + elemente[k] + "\r\n";
        for (int i = 0; i < 13; ++i) text += "0\r\n";
    }
    text += "99\r\nEN\r\n";
    for (int i = 0; i < 16; ++i) text += "0\r\n";
    TempOrdner ordner;
    const std::string pfad = ordner.datei("zahlen.KLW");
    test::BytesSchreiben(pfad, text);
    for (size_t stueck : {size_t{1}, size_t{3}, size_t{1} << 20}) {
        Punkttabelle t;
        ZeichnungLesen(t, pfad, stueck);
        ASSERT_EQ(t.anzahl(), static_cast<int>(elemente.size()) + 1);
        for (size_t k = 0; k < elemente.size(); ++k) {
            const int r = static_cast<int>(k) + 1;
            // Der Text bleibt, wie er stand (ohne Leerzeichen und Anführungszeichen außen):
            // "007" wird nicht 7, "-0" nicht 0
            std::string erwartet = elemente[k];
            erwartet.erase(0, erwartet.find_first_not_of(" \t"));
            erwartet.erase(erwartet.find_last_not_of(" \t") + 1);
            if (erwartet.starts_with('"')) erwartet = erwartet.substr(1, erwartet.size() - 2);
            const std::string gelesen = t.text(r, XPos);
            EXPECT_EQ(gelesen, erwartet) << "Stück " << stueck;
            int64_t wert = 0;
            const bool ueblich = UeblicheGanzzahl(gelesen, wert);
            EXPECT_EQ(t.ganzzahl(r, XPos).has_value(), ueblich)
                << "\"" << elemente[k] << "\", Stück " << stueck;
            if (ueblich) {
                EXPECT_EQ(*t.ganzzahl(r, XPos), wert) << elemente[k];
            }
            EXPECT_EQ(t.text(r, YPos), "0");  // das nächste Element steht an seinem Platz
        }
    }
}

TEST(ZeichnungLesen, FehlendeDateiMitSanduhr) {
    TempOrdner ordner;
    Punkttabelle t;
    FakeOberflaeche ui;
    EXPECT_EQ(FehlerNummer([&] { ZeichnungLesen(t, ordner.datei("fehlt.KLW"), ui); }), 53);
    EXPECT_EQ(ui.zeiger, (std::vector<int>{11, 0}));
}

}  // namespace
}  // namespace kelvano
