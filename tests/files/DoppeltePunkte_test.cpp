// Doppelte Punkte: welche Punkte fallen weg, Einstellung 0, Meldung, Gleichheit mit der schlichten
// Fassung.
#include "files/DoppeltePunkte.h"

#include <gtest/gtest.h>

#include <random>

#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"
#include "support/DoppeltePunkteEinfach.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::FakeHauptfenster;
using test::ImportZeile;
using test::Punkt;
using test::TabelleAus;

// One table-driven case: the points of each object before and after deleting at the given minimum
// distance. The name becomes the test's suffix.
struct Fall {
    const char* name;
    int abstand;  // µm
    std::vector<std::vector<Punkt>> vorher;
    std::vector<std::vector<Punkt>> nachher;
};

class Loeschen : public ::testing::TestWithParam<Fall> {};

TEST_P(Loeschen, BehaeltDiePunkteDieWeitGenugLiegen) {
    const Fall& f = GetParam();
    Punkttabelle t = TabelleAus(f.vorher);
    Maschinen_Daten daten;
    daten.PunktAbstandLoeschen = f.abstand;
    FakeHauptfenster fenster;
    DoppeltePunkteLoeschen(t, daten, fenster);
    // TabelleAus adds header and end row to both tables, so equal counts mean equal numbers of
    // points.
    ASSERT_EQ(t.anzahl(), TabelleAus(f.nachher).anzahl());
    for (size_t n = 0; n < f.nachher.size(); ++n) {
        // Objects are numbered from 1, so the n-th expected object is object n + 1.
        auto punkte = test::ObjektPunkte(t, static_cast<int>(n + 1));
        ASSERT_EQ(punkte.size(), f.nachher[n].size()) << "Objekt " << n + 1;
        for (size_t k = 0; k < punkte.size(); ++k) {
            EXPECT_EQ(punkte[k].x, f.nachher[n][k].x);
            EXPECT_EQ(punkte[k].y, f.nachher[n][k].y);
        }
    }
    EXPECT_EQ(t.text(t.anzahl(), Pen), "M30");
    // The status field first shows the deleting message and is cleared again at the end.
    EXPECT_EQ(fenster.meldungsfelder,
              (std::vector<std::string>{"Doppelte Punkte werden gelöscht", ""}));
    EXPECT_EQ(fenster.neuGezeichnet, 1);
    // 0 gilt als 20 und wird als 20 gespeichert
    EXPECT_EQ(daten.PunktAbstandLoeschen, f.abstand == 0 ? 20 : f.abstand);
}

// A point is dropped only when both its X and Y differences to the last kept point are below the
// distance. A difference of exactly 500 keeps it, and each object's first and last points always
// stay. Worked run for 500: 300 is dropped against 0, 600 is kept, 900 is dropped against 600,
// 1200 is kept, 1300 is dropped against 1200, and 5000 is kept.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Loeschen,
    ::testing::Values(Fall{"MittlererPunktFaellt_LetzterBleibt",
                           500,
                           {{{0, 0}, {300, 0}, {600, 0}}},
                           {{{0, 0}, {600, 0}}}},
                      Fall{"NurEineAchseNaeherBleibt",
                           500,
                           {{{0, 0}, {100, 1000}, {1000, 100}, {5000, 5000}}},
                           {{{0, 0}, {100, 1000}, {1000, 100}, {5000, 5000}}}},
                      Fall{"GenauAufDemAbstandBleibt",
                           500,
                           {{{0, 0}, {500, 0}, {0, 500}, {9000, 0}}},
                           {{{0, 0}, {500, 0}, {0, 500}, {9000, 0}}}},
                      // Verglichen wird mit dem zuletzt behaltenen Punkt, nicht mit dem gelöschten
                      Fall{
                          "LaufSchrumpftAufSeinenErstenPunkt",
                          500,
                          {{{0, 0}, {300, 0}, {600, 0}, {900, 0}, {1200, 0}, {1300, 0}, {5000, 0}}},
                          {{{0, 0}, {600, 0}, {1200, 0}, {5000, 0}}}},
                      Fall{"AnfangUndEndeJedesObjektsBleiben",
                           500,
                           {{{0, 0}, {1, 1}}, {{2, 2}, {3, 3}, {4, 4}}, {{5, 5}}},
                           {{{0, 0}, {1, 1}}, {{2, 2}, {4, 4}}, {{5, 5}}}},
                      Fall{"NullWirktWie20",
                           0,
                           {{{0, 0}, {19, 19}, {20, 0}, {40, 0}, {100, 0}}},
                           {{{0, 0}, {20, 0}, {40, 0}, {100, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Zahlen der Zellen: führende Zahl ("," beendet sie), auf ganze µm, Hälften zur geraden Zahl
TEST(DoppeltePunkte, LiestFuehrendeZahlenUndRundetHaelftenGerade) {
    struct Z {
        const char* x;
        bool faellt;
    };
    // Row 3's X decides, at distance 3 against (0, 0). "2,9" reads as 2 and "2.5" rounds to the
    // even 2, so both are dropped. "3.5" becomes 4 and "2.51" becomes 3, neither below 3, so both
    // are kept. "-2.5" becomes -2, within 3, so it is dropped.
    for (Z z : {Z{"2,9", true}, Z{"2.5", true}, Z{"3.5", false}, Z{"2.51", false}, Z{"-2.5", true},
                Z{"3", false}}) {
        Punkttabelle t = TabelleAus({{{0, 0}, {0, 0}, {9000, 0}}});
        t.setzeText(3, XPos, z.x);
        Maschinen_Daten daten;
        daten.PunktAbstandLoeschen = 3;
        FakeHauptfenster fenster;
        DoppeltePunkteLoeschen(t, daten, fenster);
        // Five rows are header, three points and end row; four means the middle point went.
        EXPECT_EQ(t.anzahl(), z.faellt ? 4 : 5) << z.x;
    }
}

// Eine Zeile, die weder G00 noch G01 ist, gilt als Punkt (d + 1, d + 1)
TEST(DoppeltePunkte, FremdeZeileGiltAlsPunktHinterDemAbstand) {
    Punkttabelle t = TabelleAus({{{0, 0}, {7000, 7000}, {502, 499}, {9000, 0}}});
    // Row 3 stays, but its own coordinates are ignored. Row 4 (502, 499) is compared with the
    // point the foreign row counts as, not with (7000, 7000), and is dropped at the default
    // distance.
    t.setzeText(3, Pen, "X");
    Maschinen_Daten daten;
    FakeHauptfenster fenster;
    DoppeltePunkteLoeschen(t, daten, fenster);
    ASSERT_EQ(t.anzahl(), 5);
    // Row 3 keeps its text 7000, and row 4 is now the former row 5.
    EXPECT_EQ(t.text(3, XPos), "7000");
    EXPECT_EQ(t.text(4, XPos), "9000");
}

TEST(DoppeltePunkte, KleineUndUnvollstaendigeTabellen) {
    Maschinen_Daten daten;
    // Weniger als zwei Punktzeilen, leere Tabelle, nur Kopfzeile
    for (Punkttabelle t : {TabelleAus({{{0, 0}}}), Punkttabelle{}, TabelleAus({})}) {
        Punkttabelle vorher = t;
        FakeHauptfenster fenster;
        DoppeltePunkteLoeschen(t, daten, fenster);
        EXPECT_EQ(t.anzahl(), vorher.anzahl());
        // Even with nothing to do, the status field ends empty and the window redraws once.
        EXPECT_EQ(fenster.meldungsfelder.back(), "");
        EXPECT_EQ(fenster.neuGezeichnet, 1);
    }
    // Ohne Endezeile (abgebrochener Import): endet trotzdem, das Objektende bleibt
    Punkttabelle t = TabelleAus({{{0, 0}, {1, 0}, {2, 0}, {3, 0}}});
    // Removing the last row drops the end row, leaving the table as an aborted import leaves it.
    t.entfernen(t.anzahl());
    FakeHauptfenster fenster;
    DoppeltePunkteLoeschen(t, daten, fenster);
    // Header, (0, 0) and (3, 0): the inner points go, and the last point still counts as the
    // object's end without an end row.
    ASSERT_EQ(t.anzahl(), 3);
    EXPECT_EQ(t.text(3, XPos), "3");
}

// Zufällige Tabellen: der eine Durchgang ergibt dieselbe Tabelle wie das Löschen Zeile für Zeile,
// auch bei fremden Pen-Texten, M30 mitten in der Tabelle, fehlender Endezeile und Überlauf
TEST(DoppeltePunkte, GleichtDerSchlichtenFassung) {
    // A fixed seed makes every run, and any failing run number, reproducible.
    std::mt19937 zufall(20050801);
    // Returns a value from 0 to n - 1.
    auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
    // Repeated entries weight the draw. Only every third run draws from all nine; the others draw
    // only from the first five, which are G01 and G00.
    const char* pens[] = {"G01", "G01", "G01", "G01", "G00", "G00", "M30", "", "%100"};
    for (int lauf = 0; lauf < 3000; ++lauf) {
        Punkttabelle t;
        t.anhaengen(ImportZeile("%100", 0, 0, 0));
        int n = wuerfel(30);
        for (int k = 0; k < n; ++k) {
            Punktzeile z =
                ImportZeile(pens[wuerfel(lauf % 3 == 0 ? 9 : 5)], wuerfel(40), wuerfel(40), 1);
            // A rare X value out of double range; whatever error either version raises, the
            // numbers must match.
            if (wuerfel(400) == 0) z[XPos] = "1e400";
            // Half values exercise the round-half-to-even reading.
            if (wuerfel(10) == 0) z[YPos] = GanzText(wuerfel(40)) + ".5";
            t.anhaengen(z);
        }
        // One table in eight has no end row.
        if (wuerfel(8) != 0) t.anhaengen(ImportZeile("M30", 0, 0, 2));
        int d = 1 + wuerfel(25);

        Punkttabelle erwartet = t;
        // Zero means no error, so a run where only one version throws fails the comparison.
        int fehlerEinfach = 0, fehlerSchnell = 0;
        try {
            test::DoppeltePunkteEinfach(erwartet, d);
        } catch (const Laufzeitfehler& f) {
            fehlerEinfach = f.nummer();
        }
        Maschinen_Daten daten;
        daten.PunktAbstandLoeschen = d;
        FakeHauptfenster fenster;
        try {
            DoppeltePunkteLoeschen(t, daten, fenster);
        } catch (const Laufzeitfehler& f) {
            fehlerSchnell = f.nummer();
        }
        ASSERT_EQ(fehlerSchnell, fehlerEinfach) << "Lauf " << lauf;
        ASSERT_EQ(t.anzahl(), erwartet.anzahl()) << "Lauf " << lauf;
        for (int i = 1; i <= t.anzahl(); ++i)
            ASSERT_EQ(t.zeileHolen(i).zellen, erwartet.zeileHolen(i).zellen)
                << "Lauf " << lauf << " Zeile " << i;
        // The status field must end empty in every run, including runs that raised an error.
        EXPECT_EQ(fenster.meldungsfelder.back(), "");
    }
}

// Große zufällige Tabelle (Tausende Zeilen, lange Läufe naher Punkte): derselbe Vergleich
TEST(DoppeltePunkte, GleichtDerSchlichtenFassungAuchGross) {
    std::mt19937 zufall(4711);
    auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
    Punkttabelle t;
    t.anhaengen(ImportZeile("%100", 0, 0, 0));
    int x = 0, y = 0;
    for (int k = 0; k < 6000; ++k) {
        // Steps from -100 to 199 per axis keep long runs of points within 150 of each other, with
        // an upward drift.
        x += wuerfel(300) - 100;
        y += wuerfel(300) - 100;
        // About one point in twelve starts a new object.
        t.anhaengen(ImportZeile(wuerfel(12) == 0 ? "G00" : "G01", x, y, 1));
    }
    t.anhaengen(ImportZeile("M30", 0, 0, 2));
    Punkttabelle erwartet = t;
    test::DoppeltePunkteEinfach(erwartet, 150);
    Maschinen_Daten daten;
    daten.PunktAbstandLoeschen = 150;
    FakeHauptfenster fenster;
    DoppeltePunkteLoeschen(t, daten, fenster);
    ASSERT_EQ(t.anzahl(), erwartet.anzahl());
    for (int i = 1; i <= t.anzahl(); ++i)
        ASSERT_EQ(t.zeileHolen(i).zellen, erwartet.zeileHolen(i).zellen) << "Zeile " << i;
}

// Turns a text row into encoded cells, as DoppeltFilter::anhaengen takes them, using the encoding
// of the table that will hold them.
Punkttabelle::Zellen Kodiert(Punkttabelle& t, const Punktzeile& z) {
    Punkttabelle::Zellen zellen{};
    for (size_t s = 0; s < zellen.size(); ++s) zellen[s] = t.kodieren(z.zellen[s]);
    return zellen;
}

// Der Import lässt beim Anhängen weg, was das Löschen danach löschte: Anhängen mit dem Filter,
// auf Null schieben und löschen ergibt Zelle für Zelle dasselbe wie alles anhängen, schieben
// und löschen; auch mit Objekten aus einem Punkt, negativen Lagen und Abstand 0 (wird 20)
TEST(DoppeltFilter, ErgibtDasselbeWieAnhaengenUndLoeschen) {
    std::mt19937 zufall(1968);
    auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
    for (int lauf = 0; lauf < 400; ++lauf) {
        std::vector<Punktzeile> zeilen;
        zeilen.push_back(ImportZeile("%100", 0, 0, 0));
        // Every tenth run builds up to 3000 points, the others up to 60.
        const int n = 1 + wuerfel(lauf % 10 == 0 ? 3000 : 60);
        // Start positions from -1000 to 999 put points at negative positions.
        int x = wuerfel(2000) - 1000, y = wuerfel(2000) - 1000, nr = 0;
        for (int k = 0; k < n; ++k) {
            // The first point, and about one in six later points, opens a new object with G00, so
            // one-point objects occur.
            const bool neu = k == 0 || wuerfel(6) == 0;
            if (neu) ++nr;
            x += wuerfel(80) - 40;
            y += wuerfel(80) - 40;
            zeilen.push_back(ImportZeile(neu ? "G00" : "G01", x, y, nr));
        }
        zeilen.push_back(ImportZeile("M30", 0, 0, nr + 1));
        Maschinen_Daten daten;
        // Every seventh run uses distance 0, which the deletion treats as 20.
        daten.PunktAbstandLoeschen = lauf % 7 == 0 ? 0 : 1 + wuerfel(60);

        Punkttabelle alle, gefiltert;
        for (const Punktzeile& z : zeilen) alle.anhaengen(z);
        // The filter gets the same distance through LoeschAbstand, and every row, header and end
        // row included, goes through it.
        DoppeltFilter filter(gefiltert, LoeschAbstand(daten));
        for (const Punktzeile& z : zeilen) filter.anhaengen(Kodiert(gefiltert, z));
        // The filter only leaves rows out; it never adds them.
        EXPECT_LE(gefiltert.anzahl(), alle.anzahl());

        FakeHauptfenster fenster;
        // Separate settings for the second deletion, because the deletion writes 20 back in place
        // of 0 and both calls must start from the same value.
        Maschinen_Daten daten2 = daten;
        // Geschoben wird um den Bereich aller Punkte, auch der weggelassenen
        EXPECT_EQ(filter.xBereich().BereichMin, XBereichSuchen(alle).BereichMin);
        EXPECT_EQ(filter.yBereich().BereichMax, YBereichSuchen(alle).BereichMax);
        // The filtered table is shifted by the minimum the filter tracked, and the full table by
        // its own range.
        XAufNullSchieben(gefiltert, filter.xBereich().BereichMin);
        YAufNullSchieben(gefiltert, filter.yBereich().BereichMin);
        ZeichnungAufNullSchieben(alle);
        DoppeltePunkteLoeschen(alle, daten, fenster);
        DoppeltePunkteLoeschen(gefiltert, daten2, fenster);
        ASSERT_EQ(gefiltert.anzahl(), alle.anzahl()) << "Lauf " << lauf;
        for (int i = 1; i <= alle.anzahl(); ++i)
            ASSERT_EQ(gefiltert.zeileHolen(i).zellen, alle.zeileHolen(i).zellen)
                << "Lauf " << lauf << " Zeile " << i;
    }
}

}  // namespace
}  // namespace kelvano
