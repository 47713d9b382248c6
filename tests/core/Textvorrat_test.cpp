// Die kompakte Speicherung der Punkttabelle: jeder Text liest sich genau zurück, Texte werden
// freigegeben, Zeilenoperationen entsprechen einem schlichten Vektor aus Texten.
#include "core/Textvorrat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/Punkttabelle.h"
#include "core/Zahlen.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

// Each case is checked twice. A fresh Textvorrat checks the cell kind and the exact round trip.
// Then row 2, column Winkel of a one-point table must give back the text, and every reading of
// that cell must equal what the free functions give for the raw text.
TEST(Textvorrat, JederTextLiestSichGenauZurueck) {
    // Ganze Zahlen in üblicher Schreibweise im Zellbereich werden Zahlzellen, Beschriftungen
    // "N" + 10·k und kurze Dezimalzahlen in der Schreibweise von ZahlText Formzellen, alles
    // andere Text im Vorrat
    enum Art { Zahl, Form, Text };
    const struct {
        const char* text;
        Art art;
    } faelle[] = {
        {"0", Zahl},           {"-0", Text},          {"007", Text},         {"+5", Text},
        {" 12", Text},         {"12 ", Text},         {"1073741823", Zahl},  {"1073741824", Text},
        {"-1073741824", Zahl}, {"-1073741825", Text}, {"99999999999", Text}, {"", Text},
        {"G01", Text},         {"Fräser ä", Text},    {"-", Text},           {"4000", Zahl},
        {"-12", Zahl},         {"1e5", Text},         {"12a", Text},         {"N0", Form},
        {"N10", Form},         {"N1342177270", Form}, {"N1342177280", Text}, {"N15", Text},
        {"N010", Text},        {"N", Text},           {"N-10", Text},        {"1,5", Form},
        {"0,5", Form},         {"-0,5", Form},        {"123,45678", Form},   {"-67108,863", Form},
        {"67108,864", Text},   {"123,456789", Text},  {"0,50", Text},        {"1,0", Text},
        {",5", Text},          {"5,", Text},          {"00,5", Text},        {"-0,0", Text},
        {"1,5E-05", Text},     {"1.234,5", Text},     {"1,2,3", Text},       {"1, 5", Text},
        {"-,5", Text},
    };
    // Row 2 is reused for every case, so each setzeText overwrites the previous text in the same
    // cell.
    Punkttabelle t = test::TabelleAus({{{0, 0}}});
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        // A new pool per case, so each kind decision is made against an empty Textvorrat.
        Textvorrat v;
        const Zelle z = v.eintragen(f.text);
        EXPECT_EQ(IstZahlzelle(z), f.art == Zahl);
        EXPECT_EQ(IstFormzelle(z), f.art == Form);
        EXPECT_EQ(v.text(z), f.text);
        t.setzeText(2, Winkel, f.text);
        EXPECT_EQ(t.text(2, Winkel), f.text);
        EXPECT_TRUE(t.textIst(2, Winkel, f.text));
        // Only Zahl cells give an integer; a Form cell such as "N10" or "1,5" yields none, and
        // neither does any Text cell.
        EXPECT_EQ(t.ganzzahl(2, Winkel).has_value(), f.art == Zahl);
        // Jede Lesart gleicht der des Textes
        EXPECT_EQ(t.zahlOptional(2, Winkel), GebietsZahlOptional(f.text));
        EXPECT_EQ(t.fuehrendeZahl(2, Winkel), FuehrendeZahl(f.text));
    }
    // The values ±2^40 lie far outside the range accepted as Zahl cells above, yet text and zahl
    // must still give them back exactly.
    for (int64_t wert : {int64_t{0}, int64_t{-1}, int64_t{1} << 40, -(int64_t{1} << 40)}) {
        t.setzeZahl(2, XPos, wert);
        EXPECT_EQ(t.text(2, XPos), std::to_string(wert));
        EXPECT_EQ(t.zahl(2, XPos), static_cast<double>(wert));
    }
}

// setzeZahlText schreibt für jeden Wert den Text ZahlText(wert), auch ohne ihn zu formen
TEST(Textvorrat, ZahlTextZelleGleichtDemGeschriebenenText) {
    // The fixed seed makes the 80000 random values the same on every run.
    std::mt19937_64 zufall(5);
    // Fixed edges: negative zero, 1e-4 and 9e-5 on either side of the switch to exponent form,
    // 67108.863 at the upper Form edge, and 0.1+0.2, whose stored digits need rounding to print.
    std::vector<double> werte = {0,   -0.0, 0.5,        -0.5, 1e-4,      9e-5,    123.45678,
                                 360, 1e15, 1073741823, 1e-5, 67108.863, 1.5e300, 0.1 + 0.2};
    for (int i = 0; i < 20000; ++i) {
        // zufall() % 2000000000 lies in 0..1999999999, so after the shift the integers lie in
        // -1000000000..999999999.
        const double ganz =
            static_cast<double>(static_cast<int64_t>(zufall() % 2000000000) - 1000000000);
        werte.push_back(ganz);
        werte.push_back(std::floor(ganz / 7 * 100000) / 100000);  // wie die Winkel der Kontur
        // Dividing by 1024 gives binary-exact fractions. Dividing by 3 gives fractions that only
        // 15 significant digits can show.
        werte.push_back(ganz / 1024);
        werte.push_back(ganz / 3);
    }
    Punkttabelle t = test::TabelleAus({{{0, 0}}});
    for (double w : werte) {
        t.setzeZahlText(2, Winkel, w);
        ASSERT_EQ(t.text(2, Winkel), ZahlText(w)) << w;
        Zelle z;
        // ZahlTextZelle may decline a value; when it accepts one, the cell must be a Zahl or Form
        // cell, never one in the text pool.
        EXPECT_FALSE(ZahlTextZelle(w, z) && IstTextzelle(z)) << w;
    }
}

// The test writes 6000 distinct texts of 12 characters each, about 72000 bytes if none were freed.
// Staying within 4096 bytes of the start shows that overwritten texts are released.
TEST(Textvorrat, UeberschriebeneTexteGebenIhrenPlatzFrei) {
    // Wie beim wiederholten Rechnen der Konturen: jede Runde neue Winkeltexte
    Punkttabelle t = test::TabelleAus({{{0, 0}, {1, 1}, {2, 2}}});
    const size_t vorher = t.speicherBytes();
    for (int runde = 0; runde < 2000; ++runde)
        for (int r = 2; r <= 4; ++r) t.setzeText(r, Winkel, std::to_string(runde) + ",1234567");
    EXPECT_EQ(t.text(3, Winkel), "1999,1234567");
    EXPECT_LT(t.speicherBytes(), vorher + 4096);
    // Eine Zeile mit einem Text, der noch in einer anderen steht, gibt ihn nicht frei
    t.setzeText(2, Werkzeug_Art, "Fräser 3 mm");
    // The copy and the original share one text. Removing the original must leave the copy's text
    // readable in the last row.
    t.kopieAnhaengen(2);
    t.entfernen(2);
    EXPECT_EQ(t.text(t.anzahl(), Werkzeug_Art), "Fräser 3 mm");
}

// Einfügen, Entfernen, Verschieben und Umordnen über Blockgrenzen hinweg gleichen denselben
// Schritten auf einem Vektor aus Zeilen
TEST(Punkttabelle, ZeilenoperationenGleichenEinemVektor) {
    std::mt19937 zufall(77);
    // wuerfel(n) gives 0..n-1; the modulo bias is irrelevant for a comparison test.
    auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
    Punkttabelle t;
    std::vector<Punktzeile> v;
    // Odd k gives G01 and even k gives G00. The Winkel text cycles through 50 values, so many rows
    // share one text.
    auto zeile = [&](int k) {
        Punktzeile z = test::ImportZeile(k % 2 ? "G01" : "G00", k, -k, k);
        z[Winkel] = "w" + std::to_string(k % 50);
        return z;
    };
    for (int k = 0; k < 9000; ++k) {
        t.anhaengen(zeile(k));
        v.push_back(zeile(k));
    }
    for (int schritt = 0; schritt < 60; ++schritt) {
        const int n = static_cast<int>(v.size());
        // Five operations with equal odds: insert, remove a range, move a range, permute, and
        // duplicate a row.
        switch (wuerfel(5)) {
            case 0: {
                // nr runs over 1..n+1; n+1 appends after the last row.
                const int nr = 1 + wuerfel(n + 1);
                t.einfuegen(nr, zeile(100000 + schritt));
                v.insert(v.begin() + (nr - 1), zeile(100000 + schritt));
                break;
            }
            case 1: {
                // anzahl is at most n-nr+1, so the range never runs past the end. For example,
                // n=10 and nr=8 allow 1 to 3 rows.
                const int nr = 1 + wuerfel(n), anzahl = 1 + wuerfel(std::min(5000, n - nr + 1));
                t.entfernen(nr, anzahl);
                v.erase(v.begin() + (nr - 1), v.begin() + (nr - 1 + anzahl));
                break;
            }
            case 2: {
                const int von = 1 + wuerfel(n), anzahl = 1 + wuerfel(std::min(3000, n - von + 1));
                // ziel is a position in the old numbering before which the block goes; n+1 means
                // the end.
                const int ziel = 1 + wuerfel(n + 1);
                t.zeilenVerschieben(von, anzahl, ziel);
                // A target inside von..von+anzahl leaves the block where it is, so the vector
                // stays unchanged.
                if (!(ziel >= von && ziel <= von + anzahl)) {
                    std::vector<Punktzeile> bewegt(v.begin() + (von - 1),
                                                   v.begin() + (von - 1 + anzahl));
                    v.erase(v.begin() + (von - 1), v.begin() + (von - 1 + anzahl));
                    // After the block is erased, later positions drop by anzahl. With von=2,
                    // anzahl=3 and ziel=8, the rows go before old row 8, which is now position 5.
                    const int einsetzen = ziel < von ? ziel : ziel - anzahl;
                    v.insert(v.begin() + (einsetzen - 1), bewegt.begin(), bewegt.end());
                }
                break;
            }
            case 3: {
                // Entry i names the 1-based old row that becomes new row i+1.
                std::vector<int> quellen(static_cast<size_t>(n));
                for (int k = 0; k < n; ++k) quellen[static_cast<size_t>(k)] = k + 1;
                std::shuffle(quellen.begin(), quellen.end(), zufall);
                t.umordnen(quellen);
                std::vector<Punktzeile> neu;
                for (int q : quellen) neu.push_back(v[static_cast<size_t>(q - 1)]);
                v = neu;
                break;
            }
            default: {
                const int quelle = 1 + wuerfel(n);
                // The copy of row quelle is inserted at quelle itself, so the row appears twice in
                // succession; the vector mirrors this.
                t.kopieEinfuegen(quelle, quelle);
                v.insert(v.begin() + (quelle - 1), v[static_cast<size_t>(quelle - 1)]);
            }
        }
        // Comparing counts after every step points at the first step that diverges; the cells are
        // compared only once at the end.
        ASSERT_EQ(t.anzahl(), static_cast<int>(v.size())) << "Schritt " << schritt;
    }
    // Each row is compared cell by cell, including the shared Winkel texts.
    for (int r = 1; r <= t.anzahl(); ++r)
        ASSERT_EQ(t.zeileHolen(r).zellen, v[static_cast<size_t>(r - 1)].zellen) << "Zeile " << r;
}

// One head row "%100" plus n-1 G01 rows. The end row appended by EndezeileErgaenzen must bring the
// count to n+1, carry PenEnde, and need no new memory even when n lands on a block boundary.
TEST(Punkttabelle, EndezeileErgaenzenAnDerBlockgrenze) {
    // Die Tabelle hält immer Platz für eine Zeile mehr: auch mit genau einem vollen Block
    for (int n : {4095, 4096, 4097}) {
        Punkttabelle t;
        t.anhaengen(test::ImportZeile("%100", 0, 0, 0));
        for (int k = 1; k < n; ++k) t.anhaengen(test::ImportZeile("G01", k, k, 0));
        const size_t vorher = t.speicherBytes();
        Auswahl a;
        EndezeileErgaenzen(t, a);
        EXPECT_EQ(t.anzahl(), n + 1);
        EXPECT_TRUE(t.penIst(n + 1, PenEnde));
        EXPECT_EQ(t.speicherBytes(), vorher) << n;
    }
}

TEST(Punkttabelle, Zeichnungsform) {
    // A two-object table passes the check; an empty table fails it.
    EXPECT_TRUE(ZeichnungsformPruefen(test::TabelleAus({{{0, 0}, {1, 1}}, {{2, 2}}})));
    EXPECT_FALSE(ZeichnungsformPruefen(Punkttabelle{}));
    struct Fall {
        const char* name;
        int zeile;
        Spalte spalte;
        const char* text;
    } faelle[] = {
        {"G01 ohne G00 davor", 2, Pen, "G01"}, {"Endezeile in der Mitte", 3, Pen, "M30"},
        {"Kopfzeile fehlt", 1, Pen, "G00"},    {"Endezeile fehlt", 5, Pen, "G01"},
        {"Objekt zerrissen", 3, NR, "7"},      {"NR ohne Zahl", 4, NR, "x"},
    };
    // Each case breaks one cell of a fresh valid table. By the case names, row 1 is the head row,
    // row 5 the end row, and rows 2 to 4 hold the points of both objects.
    for (const Fall& f : faelle) {
        Punkttabelle t = test::TabelleAus({{{0, 0}, {1, 1}}, {{2, 2}}});
        t.setzeText(f.zeile, f.spalte, f.text);
        EXPECT_FALSE(ZeichnungsformPruefen(t)) << f.name;
    }
}

}  // namespace
}  // namespace kelvano
