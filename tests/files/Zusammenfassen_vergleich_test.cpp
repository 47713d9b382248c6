// Das Modell der Verbindungsschleifen gegen die Paar-für-Paar-Schleife auf Zufallszeichnungen.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/Zahlen.h"
#include "files/Zusammenfassen.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::Punkt;

// Merkt sich die untersuchten Paare und bricht ab, sobald grenze erreicht ist
class Zaehltakt : public Verbindungstakt {
  public:
    // gesehen takes the running pair count that the loop passes in, so abgebrochen turns true once
    // that count reaches grenze; with LLONG_MAX it never does. halte counts every call of schritt.
    explicit Zaehltakt(long long grenze) : grenze_(grenze) {}
    void runde(int, int) override {}
    void schritt(int, int, int, long long paare) override {
        gesehen = paare;
        ++halte;
    }
    bool abgebrochen() override { return gesehen >= grenze_; }

    long long gesehen = 0;
    long long halte = 0;

  private:
    long long grenze_;
};

// One parameter set per instantiation. The same saat always yields the same drawing.
struct Vorgabe {
    unsigned saat;
    int objekte;
    int abstand;     // LinieZusammenfassen, µm
    bool abbrechen;  // auch mit Abbruch nach k Paaren (die Paarschleife braucht dafür je Lauf)
};

// Lets googletest print a readable parameter line instead of raw bytes when a case fails.
void PrintTo(const Vorgabe& v, std::ostream* aus) {
    *aus << "Saat " << v.saat << ", " << v.objekte << " Objekte, Abstand " << v.abstand;
}

// Zeichnung aus Strecken, Linienzügen, geschlossenen Objekten und Einzelpunkten auf einem
// groben Raster (viele gemeinsame Enden), Enden teils knapp daneben oder genau im Abstand
Punkttabelle Zufallszeichnung(const Vorgabe& v) {
    // The fixed seed makes each drawing reproducible.
    std::mt19937 zufall(v.saat);
    auto zahl = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    const double raster = 1000;
    auto rasterpunkt = [&] { return Punkt{raster * zahl(0, 12), raster * zahl(0, 12)}; };
    // With art 0 to 3 an end moves strictly inside the distance; with 4 or 5 it moves exactly by
    // the distance on one axis, which must not join. The abstand > 1 guard keeps the range valid
    // for distances 0 and 1.
    auto wackeln = [&](Punkt p) {
        int art = zahl(0, 19);
        if (art < 4 && v.abstand > 1)
            return Punkt{p.x + zahl(-v.abstand + 1, v.abstand - 1),
                         p.y + zahl(-v.abstand + 1, v.abstand - 1)};
        if (art == 4) return Punkt{p.x + (zahl(0, 1) ? v.abstand : -v.abstand), p.y};
        if (art == 5) return Punkt{p.x, p.y + (zahl(0, 1) ? v.abstand : -v.abstand)};
        return p;
    };
    std::vector<std::vector<Punkt>> objekte;
    Punkt letzter{0, 0};
    for (int i = 0; i < v.objekte; ++i) {
        std::vector<Punkt> o;
        // Weights out of 20: 11 segments, 4 polylines, 3 closed squares, 2 single points. A
        // segment with art 0 starts at the previous object's end, which gives exactly shared ends.
        int art = zahl(0, 19);
        if (art < 11) {  // Strecke
            Punkt a = i > 0 && art == 0 ? letzter : rasterpunkt();
            o = {wackeln(a), wackeln({a.x + raster * zahl(-2, 2), a.y + raster * zahl(-2, 2)})};
        } else if (art < 15) {  // Linienzug
            Punkt p = rasterpunkt();
            o.push_back(wackeln(p));
            for (int k = zahl(1, 4); k > 0; --k) {
                p = {p.x + raster * zahl(-2, 2), p.y + raster * zahl(-2, 2)};
                // Only the last point of a polyline is wobbled, since only its ends can join.
                o.push_back(k == 1 ? wackeln(p) : p);
            }
        } else if (art < 18) {  // geschlossen
            Punkt p = rasterpunkt();
            o = {p, {p.x + raster, p.y}, {p.x + raster, p.y + raster}, p};
        } else {  // ein Punkt
            o = {wackeln(rasterpunkt())};
        }
        letzter = o.back();
        objekte.push_back(o);
    }
    Punkttabelle t = test::TabelleAus(objekte);
    // Sichtbare Anfangswerte, damit jede geschriebene Korrekturzelle auffällt
    for (int r = 2; r <= t.anzahl() - 1; ++r) {
        t.setzeText(r, XKorektur, "-7");
        t.setzeText(r, YKorektur, "-8");
        t.setzeText(r, Winkel, "0,5");
        t.setzeText(r, Farbe, GanzText(r));
    }
    // Manche Objekte mit Werkzeug und Seite (die Kontur wird beim Umkehren gerechnet)
    int seite = 0;
    // At each G00 row a new side is drawn: 1 or 2 with chance 2 in 10, otherwise 0. Later rows of
    // the same object keep that side.
    for (int r = 2; r <= t.anzahl() - 1; ++r) {
        if (t.text(r, Pen) == "G00") seite = zahl(0, 9) < 2 ? zahl(1, 2) : 0;
        t.setzeText(r, Korektur, GanzText(seite));
        t.setzeText(r, Durchmesser, "1500");
    }
    return t;
}

struct Ergebnis {
    Programmzustand z;
    long long paare = 0;
    long long halte = 0;
};

// Both variants start from the same table after the same _PU pre-step, so they differ only in the
// loop. zeilenweise selects the pair loop; otherwise the model runs and must accept the table.
Ergebnis Laufen(const Punkttabelle& t, int abstand, long long grenze, bool neuBeginnen,
                bool zeilenweise) {
    Ergebnis e;
    e.z.tabelle = t;
    e.z.daten.LinieZusammenfassen = abstand;
    e.z.NeuBeginnen = neuBeginnen;
    DXF_Daten_zusammenfassen_PU(e.z);
    test::FakeOberflaeche ui;
    test::FakeHauptfenster fenster;
    Zaehltakt takt(grenze);
    if (zeilenweise) {
        ObjekteZusammenfassenZeilenweise(e.z, takt, ui, fenster);
    } else {
        const bool abgebildet = ModellZusammenfassen(e.z, takt);
        EXPECT_TRUE(abgebildet);
    }
    e.paare = takt.gesehen;
    e.halte = takt.halte;
    return e;
}

// ASSERT stops at the first differing cell and names the column by its header text.
void ErwarteGleich(const Programmzustand& schnell, const Programmzustand& paarweise) {
    const Punkttabelle& a = schnell.tabelle;
    const Punkttabelle& b = paarweise.tabelle;
    ASSERT_EQ(a.anzahl(), b.anzahl());
    for (int r = 1; r <= a.anzahl(); ++r)
        for (int s = 0; s < SpaltenAnzahl; ++s)
            ASSERT_EQ(a.text(r, Spalte(s)), b.text(r, Spalte(s)))
                << "Zeile " << r << ", Spalte " << SpaltenKoepfe[static_cast<size_t>(s)].text;
    EXPECT_EQ(schnell.auswahl.AktuelleZeile, paarweise.auswahl.AktuelleZeile);
    EXPECT_EQ(schnell.auswahl.AktuellesObjekt, paarweise.auswahl.AktuellesObjekt);
    EXPECT_EQ(schnell.auswahl.ObjektAnzahl, paarweise.auswahl.ObjektAnzahl);
    EXPECT_EQ(schnell.NeuBeginnen, paarweise.NeuBeginnen);
}

class ModellGegenPaarschleife : public ::testing::TestWithParam<Vorgabe> {};

TEST_P(ModellGegenPaarschleife, JedeZelleGleichAuchNachAbbruch) {
    const Vorgabe v = GetParam();
    const Punkttabelle t = Zufallszeichnung(v);
    for (bool neuBeginnen : {true, false}) {
        // Without aborts only NeuBeginnen set is run, because the unaborted result is compared for
        // both values only in aborted parameter sets.
        if (!v.abbrechen && !neuBeginnen) continue;
        SCOPED_TRACE(neuBeginnen ? "NeuBeginnen gesetzt" : "NeuBeginnen frei");
        Ergebnis paarweise = Laufen(t, v.abstand, LLONG_MAX, neuBeginnen, true);
        Ergebnis schnell = Laufen(t, v.abstand, LLONG_MAX, neuBeginnen, false);
        ErwarteGleich(schnell.z, paarweise.z);
        EXPECT_EQ(schnell.paare, paarweise.paare);
        // Das Modell überspringt Paare ohne Verbindung (sonst wäre es die Paarschleife)
        if (paarweise.paare > 100) {
            EXPECT_LT(schnell.halte, paarweise.halte);
        }
        const long long alle = paarweise.paare;
        if (!v.abbrechen) continue;
        // Abort points spread over the run: the first pairs, about a ninth, a third, half and the
        // last but one. For small runs alle / 3 can be 0, which is skipped.
        for (long long k : {1LL, 2LL, alle / 9 + 1, alle / 3, alle / 2 + 1, alle - 1}) {
            if (k < 1) continue;
            SCOPED_TRACE("Abbruch nach Paar " + std::to_string(k));
            Ergebnis a = Laufen(t, v.abstand, k, neuBeginnen, true);
            Ergebnis b = Laufen(t, v.abstand, k, neuBeginnen, false);
            ErwarteGleich(b.z, a.z);
        }
    }
}

// Seeds 10 and 11 use distances 0 and 1 and reach the wackeln guard. Seeds 7 to 9 have the most
// objects and run without aborts.
INSTANTIATE_TEST_SUITE_P(Zufall, ModellGegenPaarschleife,
                         ::testing::Values(Vorgabe{1, 2, 100, true}, Vorgabe{2, 5, 100, true},
                                           Vorgabe{3, 12, 100, true}, Vorgabe{4, 25, 300, true},
                                           Vorgabe{5, 40, 100, true}, Vorgabe{6, 60, 1000, true},
                                           Vorgabe{7, 90, 100, false}, Vorgabe{8, 150, 100, false},
                                           Vorgabe{9, 220, 100, false}, Vorgabe{10, 30, 0, true},
                                           Vorgabe{11, 30, 1, true}));

}  // namespace
}  // namespace kelvano
