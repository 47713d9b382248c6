// G-Code-Schreiber: das Beispiel Byte für Byte, alle Verbindungen der Merker, Fehlerfälle.
#include "output/GCodeSchreiben.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/Zahlen.h"
#include "support/Fehlernummer.h"
#include "support/OhneRoot.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::BytesLesen;
using test::BytesSchreiben;
using test::FehlerNummer;
using test::TempOrdner;

// Same row as in the stream tests except Z_Max_Zu, which stays "0". The file writer then cuts the
// depth in a single pass.
Punktzeile Zeile(std::string_view pen, double x, double y, int nr) {
    Punktzeile z;
    z.zellen.fill("0");
    z[Pen] = std::string(pen);
    z[Farbe] = "1";
    z[XPos] = z[XKorektur] = ZahlText(x);
    z[YPos] = z[YKorektur] = ZahlText(y);
    z[ZPos] = "2500";
    z[XYmin] = "100";
    z[Zmin] = "80";
    z[Werkzeug_Art] = "1 Fräser";
    z[Durchmesser] = "3000";
    z[NR] = GanzText(nr);
    return z;
}

// Das Beispiel: Material an 10/20/5 mm, 80 × 50 × 3 mm; ein Objekt aus drei Punkten
Punkttabelle Beispiel() {
    // The PART line comes from the head: I90 = 10 + 80 from Z_Max_Zu, J70 = 20 + 50 from Zmin, K-8
    // = -(5 + 3) from ZPos and XYmin.
    Punkttabelle t;
    Punktzeile kopf = Zeile(PenKopf, 10000, 20000, 0);
    kopf[ZPos] = "5000";
    kopf[XYmin] = "3000";
    kopf[Zmin] = "50000";
    kopf[Z_Max_Zu] = "80000";
    t.anhaengen(kopf);
    t.anhaengen(Zeile(PenEilgang, 0, 0, 1));
    t.anhaengen(Zeile(PenSchnitt, 10000, 0, 1));
    t.anhaengen(Zeile(PenSchnitt, 10000, 5000, 1));
    t.anhaengen(Zeile(PenEnde, 0, 0, 2));
    return t;
}

// The G92 line negates the X and Y shift but writes Z as given: 3, 3 and -5 give "G92 X-3 Y-3
// Z-5".
GCodeOptionen BeispielOptionen() {
    GCodeOptionen o;
    o.VerschiebungX = o.VerschiebungY = 3;
    o.VerschiebungZ = -5;
    return o;
}

// Each line gets CR LF. The two bytes of each "ä" in the source text are replaced by the single
// expected byte.
std::string Datei(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const auto& z : zeilen) s += z + "\r\n";
    // "ä" als Windows-1252
    for (size_t i; (i = s.find("ä")) != std::string::npos;) s.replace(i, 2, "\xE4");
    return s;
}

// `Schreiben` expects the writer to succeed and returns the file's bytes.
struct GCode : ::testing::Test {
    TempOrdner ordner;
    std::string pfad = ordner.datei("Teil.TXT");
    std::string Schreiben(const Punkttabelle& t, const GCodeOptionen& o) {
        EXPECT_TRUE(GCodeSchreiben(t, o, 5, pfad));
        return BytesLesen(pfad);
    }
};

// Block numbers are fixed by the kind of block, not counted, so N6 is absent and N35 comes before
// N31. With Korektur "0", every side word is G40. Only the first cutting move carries F100.
TEST_F(GCode, BeispielByteFuerByte) {
    EXPECT_EQ(Schreiben(Beispiel(), BeispielOptionen()),
              Datei({"%100",
                     "(PART X10 Y20 Z-5 I90 J70 K-8)",
                     "(TOOL T1 Fräser D3 P1)",
                     "N1 G90 (Absolut)",
                     "N2 G71 (mm)",
                     "N3 G53 (Nullpunkt Maschine)",
                     "N4 G00 X0 Y0 Z0 T 1 Fräser F100",
                     "N5 G40",
                     "N7 G54 (Nullpunkt 1)",
                     "N8 G92 X-3 Y-3 Z-5(Nullpunk verschiebeb)",
                     "N21 G00 Z5 (Wechsel zu Form 1 )",
                     "N22 G00 X0 Y0",
                     "N23 G40",
                     "(TOOL T1 Fräser D3 P1)",
                     "N24 T1 Fräser F100",
                     "N26 G01 Z-2.5 F80",
                     "N35 G40",
                     "N31 G01 X10 Y0 F100",
                     "N41 G01 X10 Y5",
                     "N70 G01 Z5",
                     "N75 M30 (Programm Ende)"}));
}

// Jede Verbindung der drei Merker des Schreibers; die Kontur liegt 1,5 mm neben der
// Zeichnung (links unten), die Korrekturseite ist " 1" mit führendem Leerzeichen
class Merker : public GCode, public ::testing::WithParamInterface<int> {};

// Bit 1 switches G40 output, bit 2 rotation, and bit 4 M23. The corrections move X by -1.5 mm and
// Y by +1.5 mm, so the start point becomes -1.5 / 1.5.
TEST_P(Merker, JedeVerbindungByteFuerByte) {
    const bool g40 = GetParam() & 1, drehen = GetParam() & 2, m23 = GetParam() & 4;
    Punkttabelle t = Beispiel();
    for (int r = 2; r <= 4; ++r) {
        t.setzeZahl(r, XKorektur, static_cast<int64_t>(t.zahl(r, XPos)) - 1500);
        t.setzeZahl(r, YKorektur, static_cast<int64_t>(t.zahl(r, YPos)) + 1500);
        t.setzeText(r, Korektur, " 1");
    }
    GCodeOptionen o = BeispielOptionen();
    o.G40Ausgabe = g40;
    o.KoordinatenDrehen = drehen;
    o.ZAchseM23M22 = m23;
    // Koordinaten (Zeichnung oder Kontur) in der Schreibweise des Merkers
    auto xy = [&](const char* x, const char* y, const char* kx, const char* ky) {
        std::string xs = g40 ? kx : x, ys = g40 ? ky : y;
        if (!drehen) return " X" + xs + " Y" + ys;
        return (xs[0] == '-' ? " X" + xs.substr(1) : " X-" + xs) + " Z" + ys;
    };
    std::vector<std::string> e = {"%100", "(PART X10 Y20 Z-5 I90 J70 K-8)"};
    // In G40 mode a note line is added, and the side " 1" shows as G40 instead of G41.
    if (g40) e.push_back("(G41 und G42 in G40 berechnet ausgegeben)");
    for (const char* z : {"(TOOL T1 Fräser D3 P1)", "N1 G90 (Absolut)", "N2 G71 (mm)",
                          "N3 G53 (Nullpunkt Maschine)", "N4 G00 X0 Y0 Z0 T 1 Fräser F100"})
        e.push_back(z);
    e.push_back(g40 ? "N5 G40" : "N5 G41");
    e.push_back("N7 G54 (Nullpunkt 1)");
    e.push_back("N8 G92 X-3 Y-3 Z-5(Nullpunk verschiebeb)");
    // With M23 the lift becomes "plasma off". With rotation, Z moves are written on Y.
    e.push_back(m23 ? "N21 M23 (Plasma aus) (Wechsel zu Form 1 )"
                    : std::string("N21 G00 ") + (drehen ? "Y5" : "Z5") + " (Wechsel zu Form 1 )");
    e.push_back("N22 G00" + xy("0", "0", "-1.5", "1.5"));
    if (!g40) e.push_back("N23 G41");
    e.push_back("(TOOL T1 Fräser D3 P1)");
    e.push_back("N24 T1 Fräser F100");
    e.push_back(m23 ? "N24 M22(Schlitten Absenken)"
                    : std::string("N26 G01 ") + (drehen ? "Y" : "Z") + "-2.5 F80");
    // In G40 mode with side " 1", block N35 is expected to end with a space.
    e.push_back(g40 ? "N35 G40 " : "N35 G41");
    e.push_back("N31 G01" + xy("10", "0", "8.5", "1.5") + " F100");
    e.push_back("N41 G01" + xy("10", "5", "8.5", "6.5"));
    // With M23 the end lift is replaced by two M23 blocks.
    if (m23) {
        e.push_back("N70 M23 (Plasma aus)");
        e.push_back("N71 M23");
    } else {
        e.push_back(drehen ? "N70 G00 Y5" : "N70 G01 Z5");
    }
    e.push_back("N75 M30 (Programm Ende)");
    EXPECT_EQ(Schreiben(t, o), Datei(e));
}

// Values 0 to 7 cover every combination of the three bits.
INSTANTIATE_TEST_SUITE_P(AlleAchtVerbindungen, Merker, ::testing::Range(0, 8));

// Rotation turns X0 into "X-0", because the minus is put in front of any value not already
// negative. With M23, the plunge N26 is replaced by M22.
TEST_F(GCode, GedrehteUndM23BloeckeDesBeispiels) {
    GCodeOptionen o = BeispielOptionen();
    o.KoordinatenDrehen = true;
    const std::string gedreht = Schreiben(Beispiel(), o);
    for (const char* z : {"N21 G00 Y5 (Wechsel zu Form 1 )\r\n", "N22 G00 X-0 Z0\r\n",
                          "N26 G01 Y-2.5 F80\r\n", "N31 G01 X-10 Z0 F100\r\n", "N70 G00 Y5\r\n"})
        EXPECT_NE(gedreht.find(z), std::string::npos) << z;
    o = BeispielOptionen();
    o.ZAchseM23M22 = true;
    const std::string m23 = Schreiben(Beispiel(), o);
    EXPECT_NE(m23.find("N24 T1 Fr\xE4ser F100\r\nN24 M22(Schlitten Absenken)\r\nN35 G40\r\n"),
              std::string::npos);
    EXPECT_EQ(m23.find("N26"), std::string::npos);
    EXPECT_NE(m23.find("N70 M23 (Plasma aus)\r\nN71 M23\r\nN75 M30 (Programm Ende)\r\n"),
              std::string::npos);
}

// The second object goes in before the end row, and the end row's NR moves to 3. Side " 2" gives
// G42, XYmin 250 gives F250, and ZPos 1666 gives Z-1.666. In the TOOL line the tool name's comma
// becomes a point, but block N54 keeps "3,175". The object's blocks start at N51, and the end
// moves to N90 and N95.
TEST_F(GCode, ZweitesObjektEigeneSatznummernSeiteUndVorschub) {
    Punkttabelle t = Beispiel();
    Punktzeile a = Zeile(PenEilgang, 1000, 1000, 2), b = Zeile(PenSchnitt, 2000, 1000, 2);
    for (Punktzeile* z : {&a, &b}) {
        (*z)[Korektur] = " 2";
        (*z)[XYmin] = "250";
        (*z)[ZPos] = "1666";
        (*z)[Durchmesser] = "3175";
        (*z)[Werkzeug_Art] = "2 Fräser 3,175";
        (*z)[NR] = "2";
    }
    t.einfuegen(5, a);
    t.einfuegen(6, b);
    t.setzeText(7, NR, "3");
    const std::string s = Schreiben(t, BeispielOptionen());
    EXPECT_NE(s.find("N51 G00 Z5 (Wechsel zu Form 2 )\r\n"
                     "N52 G00 X1 Y1\r\n"
                     "N53 G42\r\n"
                     "(TOOL T2 Fr\xE4ser 3.175 D3.175 P1)\r\n"
                     "N54 T2 Fr\xE4ser 3,175 F250\r\n"
                     "N56 G01 Z-1.666 F80\r\n"
                     "N65 G42\r\n"
                     "N61 G01 X2 Y1 F250\r\n"
                     "N90 G01 Z5\r\n"
                     "N95 M30 (Programm Ende)\r\n"),
              std::string::npos)
        << s;
}

// Ein Zeilenumbruch in einem Werkzeugnamen oder einer Farbe (aus einer Zeichnungsdatei, in
// Anführungszeichen) darf keinen eigenen Satz beginnen, den die Steuerung ausführte
TEST_F(GCode, ZeilenumbruchInEinerZelleBeginntKeinenSatz) {
    Punkttabelle t = Beispiel();
    for (int r = 1; r <= 4; ++r) {
        t.setzeText(r, Werkzeug_Art, "1 Fräser\r\nN9 G00 Z-50");
        t.setzeText(r, Farbe, "1\n(");
    }
    // Colour "1\n(" becomes "1 (", so the TOOL line ends in "P1 ()".
    const std::string s = Schreiben(t, BeispielOptionen());
    EXPECT_NE(s.find("(TOOL T1 Fr\xE4ser  N9 G00 Z-50 D3 P1 ()\r\n"), std::string::npos) << s;
    EXPECT_NE(s.find("N4 G00 X0 Y0 Z0 T 1 Fr\xE4ser  N9 G00 Z-50 F100\r\n"), std::string::npos)
        << s;
    EXPECT_EQ(s.find("\r\nN9 "), std::string::npos) << s;
    // Ohne die Zeilenenden CR LF bleibt kein CR und kein LF
    std::string ohne;
    // Each CR LF pair is skipped as a whole, so any CR or LF left over came from a cell.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "\r\n") == 0)
            ++i;
        else
            ohne += s[i];
    }
    EXPECT_EQ(ohne.find_first_of("\r\n"), std::string::npos);
}

// Neither an empty table nor one with only the head produces a file. Both return false.
TEST_F(GCode, LeereTabelleSchreibtNichts) {
    EXPECT_FALSE(GCodeSchreiben(Punkttabelle{}, BeispielOptionen(), 5, pfad));
    Punkttabelle nurKopf;
    nurKopf.anhaengen(Beispiel().zeileHolen(1));
    EXPECT_FALSE(GCodeSchreiben(nurKopf, BeispielOptionen(), 5, pfad));
    EXPECT_FALSE(std::filesystem::exists(pfad));
}

// The bad X on row 4 is found only while the body is written. Even so, the old bytes stay, and the
// folder still holds one entry: Teil.TXT itself.
TEST_F(GCode, FehlerLassenDieAlteDateiStehen) {
    BytesSchreiben(pfad, "alt");
    Punkttabelle t = Beispiel();
    t.setzeText(4, XPos, "zehn");  // erst im Körper bemerkt, nachdem schon Zeilen gingen
    EXPECT_EQ(FehlerNummer([&] { GCodeSchreiben(t, BeispielOptionen(), 5, pfad); }),
              Fehler::TypenUnvertraeglich);
    EXPECT_EQ(BytesLesen(pfad), "alt");
    // Keine temporäre Datei bleibt liegen
    int dateien = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ordner.pfad()))
        ++dateien;
    EXPECT_EQ(dateien, 1);

    EXPECT_EQ(FehlerNummer([&] {
                  GCodeSchreiben(Beispiel(), BeispielOptionen(), 5, ordner.datei("fehlt/a.TXT"));
              }),
              Fehler::PfadNichtGefunden);
    // Ein Ordner unter dem Namen: kein Zugriff
    EXPECT_EQ(
        FehlerNummer([&] { GCodeSchreiben(Beispiel(), BeispielOptionen(), 5, ordner.pfad()); }),
        Fehler::PfadDateiZugriff);
    // Eine schreibgeschützte Datei, auch wenn die Tests als root laufen
    std::filesystem::permissions(ordner.pfad(), std::filesystem::perms::all);
    std::filesystem::permissions(
        pfad, std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
    EXPECT_EQ(
        test::OhneRoot([&] {
            return FehlerNummer([&] { GCodeSchreiben(Beispiel(), BeispielOptionen(), 5, pfad); });
        }),
        Fehler::PfadDateiZugriff);
    EXPECT_EQ(BytesLesen(pfad), "alt");
}

// Eine Korrekturseite außer 1 und 2 ist keine: G40, nie ein anderer G-Befehl (9 gäbe G49)
TEST_F(GCode, KorrekturseiteAusserEinsUndZweiIstG40) {
    // Only 1 and 2 pick a side: " 1" and "1,9" give G41, "2" gives G42. Every other value shown,
    // including 9, 10, -1, 0,5 and 3, gives G40 in N5, N23 and N35.
    const std::pair<const char*, const char*> faelle[] = {
        {"9", "G40"}, {"10", "G40"},  {"-1", "G40"}, {"0,5", "G40"},
        {"3", "G40"}, {"1,9", "G41"}, {" 1", "G41"}, {"2", "G42"},
    };
    for (const auto& [zelle, wort] : faelle) {
        Punkttabelle t = Beispiel();
        for (int r = 2; r <= 4; ++r) t.setzeText(r, Korektur, zelle);
        const std::string s = Schreiben(t, BeispielOptionen());
        for (const char* satz : {"N5 ", "N23 ", "N35 "})
            EXPECT_NE(s.find(std::string("\r\n") + satz + wort + "\r\n"), std::string::npos)
                << zelle << " " << satz << "\n"
                << s;
    }
}

// Ein Vorschub, der keine ganze Zahl ist, wird kein F-Wort mit Text: Fehler 13 mit Zeile und
// Spalte, bevor die alte Datei ersetzt wird
TEST_F(GCode, VorschubOhneGanzeZahlIstFehler13MitZeile) {
    BytesSchreiben(pfad, "alt");
    struct Fall {
        int zeile;
        Spalte spalte;
        const char* text;
    };
    // Rejected feeds: NaN, text, a decimal, a negative value, an empty cell and "1E3", even though
    // "1E3" equals 1000. The message names row 2 and the column.
    const Fall faelle[] = {
        {2, XYmin, "nan"}, {2, XYmin, "schnell"}, {2, Zmin, "100,5"},
        {2, Zmin, "-5"},   {2, XYmin, ""},        {2, XYmin, "1E3"},
    };
    for (const Fall& f : faelle) {
        Punkttabelle t = Beispiel();
        t.setzeText(f.zeile, f.spalte, f.text);
        EXPECT_EQ(test::FehlerMitText([&] { GCodeSchreiben(t, BeispielOptionen(), 5, pfad); }),
                  std::pair(Fehler::TypenUnvertraeglich,
                            std::string("Typen unverträglich: Vorschub keine ganze Zahl in "
                                        "Zeile 2, Spalte ") +
                                (f.spalte == XYmin ? "XYmin" : "Zmin") + " (\"" + f.text + "\")"));
    }
    EXPECT_EQ(BytesLesen(pfad), "alt");
}

// Koordinaten über 10 m kann keine Maschine fahren: Fehler 6, bevor die alte Datei ersetzt wird,
// statt Wörtern mit Hunderten Ziffern
TEST_F(GCode, KoordinatenUeberZehnMeterSindFehler6) {
    BytesSchreiben(pfad, "alt");
    struct Fall {
        int zeile;
        Spalte spalte;
        double wert;
        bool g40;
    };
    // 10 m is 10000000 units, so 10000001 just fails. The correction column is checked in G40
    // mode, where it is written. Head size, depth and diameter are all checked.
    const Fall faelle[] = {
        {3, XPos, 10'000'001, false}, {4, YPos, -10'000'001, false}, {3, XKorektur, 1e300, true},
        {2, ZPos, 2e7, false},        {1, Z_Max_Zu, 1e300, false},   {2, Durchmesser, 1e12, false},
    };
    for (const Fall& f : faelle) {
        Punkttabelle t = Beispiel();
        t.setzeText(f.zeile, f.spalte, ZahlText(f.wert));
        GCodeOptionen o = BeispielOptionen();
        o.G40Ausgabe = f.g40;
        const auto [nummer, text] = test::FehlerMitText([&] { GCodeSchreiben(t, o, 5, pfad); });
        EXPECT_EQ(nummer, Fehler::Ueberlauf) << f.wert;
        EXPECT_NE(text.find("Wert über 10 m in Zeile " + std::to_string(f.zeile)),
                  std::string::npos)
            << text;
    }
    GCodeOptionen o = BeispielOptionen();
    // A shift in the options over the limit fails the same way.
    o.VerschiebungX = 1e300;
    EXPECT_EQ(FehlerNummer([&] { GCodeSchreiben(Beispiel(), o, 5, pfad); }), Fehler::Ueberlauf);
    EXPECT_EQ(BytesLesen(pfad), "alt");
    // Genau 10 m geht noch
    Punkttabelle t = Beispiel();
    t.setzeText(3, XPos, "-10000000");
    EXPECT_NE(Schreiben(t, BeispielOptionen()).find("N31 G01 X-10000 Y0 F100\r\n"),
              std::string::npos);
}

// Bruchteile von Mikrometern werden abgerundet, nicht gerundet
TEST_F(GCode, BruchteileVonMikrometernWerdenAbgerundet) {
    // Values are floored: 1500,7 gives 1.5, -0,4 gives -0.001 (away from zero), and 1999,999 gives
    // 1.999.
    Punkttabelle t = Beispiel();
    t.setzeText(3, XPos, "1500,7");
    t.setzeText(3, YPos, "-0,4");
    t.setzeText(4, XPos, "1999,999");
    EXPECT_NE(
        Schreiben(t, BeispielOptionen()).find("N31 G01 X1.5 Y-0.001 F100\r\nN41 G01 X1.999 Y5"),
        std::string::npos);
}

TEST_F(GCode, PartZeileNegiertZUndRechnetDieGegenecke) {
    Punkttabelle t = Beispiel();
    t.setzeText(1, XPos, "1500");
    t.setzeText(1, ZPos, "0");
    t.setzeText(1, XYmin, "0");
    // Z 0 is written as "Z0" with no minus. I = 1.5 + 80 = 81.5, and K = -(0 + 0) = 0.
    EXPECT_EQ(PartZeile(t), "(PART X1.5 Y20 Z0 I81.5 J70 K0)");
}

}  // namespace
}  // namespace kelvano
