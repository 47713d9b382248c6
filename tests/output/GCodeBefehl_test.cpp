// Menübefehl "G Code Speichern" und "OK" des Dialogs: Dateiwahl, Endung, Optionen, Meldungen.
#include "output/GCodeBefehl.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "core/Zahlen.h"
#include "support/Fakes.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::BytesLesen;
using test::BytesSchreiben;
using test::FakeOberflaeche;
using test::TempOrdner;

// Records title, mode switches, draw-area showings, redraws and lock states so the tests can check
// them. Other calls go to StilleAnzeige.
class AnzeigeMitschrift : public StilleAnzeige {
  public:
    void titelSetzen(const std::string& t) override { titel = t; }
    void modusZeigen(int m) override { modi.push_back(m); }
    void zeichenbereichZeigen() override { ++zeichenbereich; }
    void neuZeichnen() override { ++neu; }
    void sperren(bool g) override { sperrungen.push_back(g); }
    std::string titel;
    std::vector<int> modi;
    std::vector<bool> sperrungen;
    int zeichenbereich = 0, neu = 0;
};

// Dateiauswahl, die Name und Filtereintrag nach Drehbuch liefert; leer: Abbruch
class Wahl : public Dateiauswahl {
  public:
    // Every dialog passed in is recorded. Names and filter indices are used in queue order. With
    // no filter queued, the dialog's own preset index is returned. With no name queued, the result
    // is empty, which the command treats as a cancel.
    std::optional<DateiWahl> waehlen(const DateiDialog& d) override {
        dialoge.push_back(d);
        if (namen.empty()) return std::nullopt;
        DateiWahl w{namen.front(), filter.empty() ? d.filterIndex : filter.front()};
        namen.pop_front();
        if (!filter.empty()) filter.pop_front();
        return w;
    }
    std::vector<DateiDialog> dialoge;
    std::deque<std::string> namen;
    std::deque<int> filter;
};

// Four rows with one pen code each. Row 1 is the head, with X 12500, Y 20000 and Z 5000, which the
// pre-fill shows as "12,5", "20" and "5". The diameter 3175 later becomes the 3.175 shift.
Punkttabelle Tabelle() {
    Punkttabelle t;
    for (const char* pen : {"%100", "G00", "G01", "M30"}) {
        Punktzeile z;
        z.zellen.fill("0");
        z[Pen] = pen;
        z[Werkzeug_Art] = "1 Fräser";
        z[Durchmesser] = "3175";
        z[XYmin] = "100";
        z[NR] = "1";
        t.anhaengen(z);
    }
    t.setzeText(1, XPos, "12500");
    t.setzeText(1, YPos, "20000");
    t.setzeText(1, ZPos, "5000");
    t.setzeText(3, XPos, "10000");
    return t;
}

// The context is built from the fixture's own members, so the fixture keeps them alive. Program
// files such as the options file land in the temporary folder. "alt.KLW" is the last file, which
// the dialog opens at.
struct Befehl : ::testing::Test {
    TempOrdner ordner;
    Programmzustand z;
    FakeOberflaeche ui;
    Wahl dialog;
    AnzeigeMitschrift anzeige;
    Fensteroeffner fenster;
    Dienste dienste;
    Befehlswache wache;
    Befehlskontext k{z, ui, dialog, anzeige, anzeige, fenster, dienste, wache};
    int konturenGerechnet = 0;
    Befehl() {
        z.programmOrdner = ordner.pfad();
        z.daten.PfadLetzteDatei = ordner.datei("alt.KLW");
        z.tabelle = Tabelle();
        // Counts how often all contours are recomputed.
        dienste.alleKonturenBerechnen = [this] { ++konturenGerechnet; };
    }
};

// The filter index picks the extension: 1 gives TXT, 2 gives DIN, 3 gives ISO. In the shown cases,
// ".txt" and ".din" are replaced. Any other suffix, such as ".nc", is kept and the new one
// appended. A dot in the folder name, or a name that only starts with a dot, counts as having no
// extension.
TEST(GCodeEndung, FilterBestimmtDieEndung) {
    const std::tuple<const char*, int, const char*> faelle[] = {
        {"/a/Teil.txt", 2, "/a/Teil.DIN"},   {"/a/Teil.txt", 1, "/a/Teil.TXT"},
        {"/a/Teil.din", 3, "/a/Teil.ISO"},   {"/a/Teil", 1, "/a/Teil.TXT"},
        {"/a/Teil.nc", 2, "/a/Teil.nc.DIN"}, {"/a.b/cde", 1, "/a.b/cde.TXT"},
        {"/a/.txt", 1, "/a/.txt.TXT"},
    };
    for (auto [name, filter, ergebnis] : faelle) EXPECT_EQ(MitGCodeEndung(name, filter), ergebnis);
}

// The dialog starts with filter 1. The user picks "Teil.txt" with filter 2, so "Teil.DIN" becomes
// the last file and goes into the title.
TEST_F(Befehl, DialogEndungTitelUndModuswechsel) {
    dialog.namen.push_back(ordner.datei("Teil.txt"));
    dialog.filter.push_back(2);
    EXPECT_TRUE(BefehlGCodeSpeichern(k));
    ASSERT_EQ(dialog.dialoge.size(), 1u);
    const DateiDialog& d = dialog.dialoge[0];
    EXPECT_EQ(d.titel, "speichern von G-Code Datei");
    EXPECT_EQ(d.filter,
              "G-Code Datei *.TXT |*.TXT|G-Code Datei *.DIN |*.DIN|"
              "G-Code Datei *.ISO|*.ISO");
    EXPECT_EQ(d.filterIndex, 1);
    EXPECT_EQ(d.startOrdner, ordner.datei("alt.KLW"));
    EXPECT_TRUE(d.speichern);
    EXPECT_EQ(z.daten.PfadLetzteDatei, ordner.datei("Teil.DIN"));
    EXPECT_EQ(anzeige.titel, "Kelvano 2003 " + ordner.datei("Teil.DIN"));
    // In die Konturbearbeitung: alle Konturen neu gerechnet
    EXPECT_EQ(z.ansicht.KonturModus, 1);
    EXPECT_EQ(anzeige.modi, std::vector<int>{1});
    EXPECT_EQ(konturenGerechnet, 1);
    // Ein zweites Mal wechselt zurück in die Punktbearbeitung
    dialog.namen.push_back(ordner.datei("Teil.txt"));
    EXPECT_TRUE(BefehlGCodeSpeichern(k));
    EXPECT_EQ(z.ansicht.KonturModus, 0);
    EXPECT_EQ(konturenGerechnet, 1);
}

// A cancelled dialog returns false and reports an error whose text holds 32755. The last file and
// the mode stay unchanged.
TEST_F(Befehl, AbbruchWirdGemeldetUndAendertNichts) {
    EXPECT_FALSE(BefehlGCodeSpeichern(k));
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].titel, "Fehler");
    EXPECT_NE(ui.meldungen[0].text.find("32755"), std::string::npos);
    EXPECT_EQ(z.daten.PfadLetzteDatei, ordner.datei("alt.KLW"));
    EXPECT_EQ(z.ansicht.KonturModus, 0);
}

// The head row's thousandths are shown in millimetres with a decimal comma. Park values and flags
// come from the options. With an empty table the X field falls back to "0".
TEST_F(Befehl, VorbelegungAusDerKopfzeile) {
    GCodeOptionen o;
    o.ParkX = 1.5;
    o.G40Ausgabe = true;
    const GCodeEingaben e = GCodeVorbelegung(z.tabelle, o);
    EXPECT_EQ(e.x, "12,5");
    EXPECT_EQ(e.y, "20");
    EXPECT_EQ(e.z, "5");
    EXPECT_EQ(e.parkX, "1,5");
    EXPECT_EQ(e.parkY, "0");
    EXPECT_TRUE(e.fraeserdurchmesser && e.g40);
    EXPECT_FALSE(e.drehen || e.m23);
    EXPECT_EQ(GCodeVorbelegung(Punkttabelle{}, o).x, "0");
}

// With the cutter-diameter choice, X and Y are both shifted by the tool diameter, 3175 giving
// 3.175, and the head's X and Y are ignored. Z "20" is stored as -20. The options file stores, in
// order: X, Y, Z, ParkX, ParkY, then the diameter flag, G40, rotation and M23.
TEST_F(Befehl, OkMitFraeserdurchmesser) {
    z.daten.PfadLetzteDatei = ordner.datei("Teil.TXT");
    GCodeOptionen o;
    GCodeEingaben e = GCodeVorbelegung(z.tabelle, o);
    e.z = "20";  // wird −20
    e.parkX = "7,5";
    e.drehen = true;
    EXPECT_TRUE(GCodeAusgabeOk(k, o, e, GCodeZielMerken(z)));
    EXPECT_EQ(o.VerschiebungX, 3.175);
    EXPECT_EQ(o.VerschiebungY, 3.175);
    EXPECT_EQ(o.VerschiebungZ, -20);
    EXPECT_EQ(o.ParkX, 7.5);
    EXPECT_TRUE(o.KoordinatenDrehen);
    EXPECT_EQ(BytesLesen(z.gcodeOptionenDatei()),
              "3.175\r\n3.175\r\n-20\r\n7.5\r\n0\r\n1\r\n0\r\n1\r\n0\r\n");
    const std::string programm = BytesLesen(ordner.datei("Teil.TXT"));
    EXPECT_NE(programm.find("N8 G92 X-3.175 Y-3.175 Z-20(Nullpunk verschiebeb)\r\n"),
              std::string::npos);
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text, "Daten wurden gespeichert unter\n" + ordner.datei("Teil.TXT"));
    EXPECT_EQ(ui.meldungen[0].titel, "Daten Speichern");
    EXPECT_EQ(ui.meldungen[0].symbol, Symbol::Information);
    // After saving: the draw area is shown once, the pointer is reset to 0, and the display is
    // locked and then unlocked.
    EXPECT_EQ(anzeige.zeichenbereich, 1);
    EXPECT_EQ(ui.letzterZeiger(), 0);
    EXPECT_EQ(anzeige.sperrungen, (std::vector<bool>{true, false}));
}

// Without the diameter choice, the entered X "12,5" and Y "20" become the shift, and a Z already
// negative stays -20.
TEST_F(Befehl, OkMitKordinaten) {
    z.daten.PfadLetzteDatei = ordner.datei("Teil.TXT");
    GCodeOptionen o;
    GCodeEingaben e = GCodeVorbelegung(z.tabelle, o);
    e.fraeserdurchmesser = false;
    e.z = "-20";
    EXPECT_TRUE(GCodeAusgabeOk(k, o, e, GCodeZielMerken(z)));
    EXPECT_EQ(BytesLesen(z.gcodeOptionenDatei()).substr(0, 15), "12.5\r\n20\r\n-20\r\n");
    EXPECT_NE(BytesLesen(ordner.datei("Teil.TXT")).find("N8 G92 X-12.5 Y-20 Z-20("),
              std::string::npos);
}

// An unreadable park value "-" stops everything before any write. The options keep their old
// shift, and neither the program nor the options file is created.
TEST_F(Befehl, OkMitFalscherEingabeMeldetUndSchreibtNichts) {
    z.daten.PfadLetzteDatei = ordner.datei("Teil.TXT");
    GCodeOptionen o;
    GCodeEingaben e = GCodeVorbelegung(z.tabelle, o);
    e.parkY = "-";
    EXPECT_FALSE(GCodeAusgabeOk(k, o, e, GCodeZielMerken(z)));
    EXPECT_EQ(o.VerschiebungX, 0);
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].titel, "Fehler");
    EXPECT_FALSE(std::filesystem::exists(ordner.datei("Teil.TXT")));
    EXPECT_FALSE(std::filesystem::exists(z.gcodeOptionenDatei()));
}

// A target in a missing folder gives an error whose text holds 76, and the pointer is still reset.
TEST_F(Befehl, SchreibfehlerWirdGemeldetUndDieAlteDateiBleibt) {
    z.daten.PfadLetzteDatei = ordner.datei("fehlt/Teil.TXT");
    GCodeOptionen o;
    EXPECT_FALSE(GCodeSpeichernUndMelden(k, o, GCodeZielMerken(z)));
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].titel, "Fehler");
    EXPECT_NE(ui.meldungen[0].text.find("76"), std::string::npos);
    EXPECT_EQ(ui.letzterZeiger(), 0);
}

// An empty table counts as success but writes no file and shows no message.
TEST_F(Befehl, LeereTabelleSchreibtUndMeldetNichts) {
    z.tabelle.leeren();
    z.daten.PfadLetzteDatei = ordner.datei("Teil.TXT");
    EXPECT_TRUE(GCodeSpeichernUndMelden(k, GCodeOptionen{}, GCodeZielMerken(z)));
    EXPECT_TRUE(ui.meldungen.empty());
    EXPECT_FALSE(std::filesystem::exists(ordner.datei("Teil.TXT")));
}

// While another command holds the guard, OK returns false and does not even save the options.
TEST_F(Befehl, OkWaehrendEinAndererBefehlLaeuftTutNichts) {
    Befehlswache::Belegung anderer(wache, anzeige);
    GCodeOptionen o;
    EXPECT_FALSE(GCodeAusgabeOk(k, o, GCodeVorbelegung(z.tabelle, o), GCodeZielMerken(z)));
    EXPECT_FALSE(std::filesystem::exists(z.gcodeOptionenDatei()));
}

// Nie über die offene Zeichnung oder eine Datei des Programmordners, wie immer der Name des
// Ziels geschrieben ist; die Meldung sagt, was überschrieben würde, und nichts ändert sich
TEST_F(Befehl, ZielIstDieZeichnungOderEineDateiDesProgrammordners) {
    const std::string zeichnung = ordner.datei("w8.TXT");
    BytesSchreiben(zeichnung, "Zeichnung");
    z.zeichnungsDatei = zeichnung;
    BytesSchreiben(z.einstellungsDatei(), "Einstellungen");
    // The link gives a name outside the program folder that points at the settings file, so the
    // target is judged by the file it leads to.
    std::filesystem::create_symlink(z.einstellungsDatei(), ordner.datei("verweis.TXT"));
    struct Fall {
        std::string ziel;
        const char* was;
    };
    const Fall faelle[] = {
        {ordner.pfad() + "/./w8.TXT", "die offene Zeichnung"},
        {ordner.datei("verweis.TXT"), "eine Datei des Programmordners"},
        {z.positionsDatei(), "eine Datei des Programmordners"},
        {z.gcodeOptionenDatei(), "eine Datei des Programmordners"},
    };
    for (const Fall& f : faelle) {
        // Messages are cleared for each case, so exactly one message per attempt is checked.
        ui.meldungen.clear();
        EXPECT_FALSE(GCodeSpeichernUndMelden(k, GCodeOptionen{}, {f.ziel, zeichnung}));
        ASSERT_EQ(ui.meldungen.size(), 1u);
        EXPECT_EQ(ui.meldungen[0].titel, "Fehler");
        EXPECT_NE(ui.meldungen[0].text.find(std::string("Fehler # 70 ")), std::string::npos);
        EXPECT_NE(ui.meldungen[0].text.find(std::string("Das Programm würde ") + f.was +
                                            " überschreiben:\n" + f.ziel),
                  std::string::npos)
            << ui.meldungen[0].text;
    }
    EXPECT_EQ(BytesLesen(zeichnung), "Zeichnung");
    EXPECT_EQ(BytesLesen(z.einstellungsDatei()), "Einstellungen");
    EXPECT_FALSE(std::filesystem::exists(z.positionsDatei()));
    EXPECT_FALSE(std::filesystem::exists(z.gcodeOptionenDatei()));
}

}  // namespace
}  // namespace kelvano
