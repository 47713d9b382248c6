// Zusammenfassen: Vorschritt _PU, Verbindungsschleifen, Ablauf mit Fortschrittsfenster.
#include "files/Zusammenfassen.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/Laufzeitfehler.h"
#include "support/FakeFortschritt.h"
#include "support/Fakes.h"
#include "support/Punktvergleich.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::ObjektPunkte;
using test::Punkt;
using test::TabelleAus;

// Each test fills z.tabelle, either through laufen or directly, runs the command against the fakes
// below, and then checks both the table and what the fakes recorded.
class Zusammenfassen : public ::testing::Test {
  protected:
    void SetUp() override {
        // With 100, two ends join only when each coordinate differs by less than 100. In the first
        // test, the 50 gap at 10000/10050 joins the objects and drops the nearly equal point.
        z.daten.LinieZusammenfassen = 100;
        z.daten.PunktAbstandLoeschen = 500;
    }
    // The inner block ends the lifetime of kk and auswahl before the caller asserts, so anything
    // they do when destroyed has already happened.
    void laufen(const std::vector<std::vector<Punkt>>& objekte) {
        z.tabelle = TabelleAus(objekte);
        {
            test::FakeDateiauswahl auswahl;
            Befehlskontext kk = test::Kontext(z, ui, auswahl, fenster);
            DXF_Daten_zusammenfassen(kk, fortschritt);
        }
    }
    // The last row is the end row with Pen "M30", so the row before it carries the NR of the last
    // object. After renumbering, that NR is the object count, e.g. 1 when two lines were joined.
    int objektZahl() const { return static_cast<int>(z.tabelle.zahl(z.tabelle.anzahl() - 1, NR)); }

    // This state is shared by laufen, objektZahl and the assertions. SetUp's thresholds stay in it
    // for every call of laufen within one test.
    Programmzustand z;
    test::FakeOberflaeche ui;
    test::FakeHauptfenster fenster;
    test::FakeFortschritt fortschritt;
};

// The end of object 1 and the start of object 2 are 50 apart, so the _PU pre-step joins them; of
// the pair 10000/10050 only one point remains.
TEST_F(Zusammenfassen, VorschrittVerbindetUndDoppeltePunkteFallenWeg) {
    laufen({{{0, 0}, {10000, 0}}, {{10050, 0}, {20000, 0}}});
    ASSERT_EQ(objektZahl(), 1);
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1), (std::vector<Punkt>{{0, 0}, {10000, 0}, {20000, 0}}));
    EXPECT_EQ(z.tabelle.text(z.tabelle.anzahl(), Pen), "M30");
}

TEST_F(Zusammenfassen, ZweiLinienMitGleichemAnfang) {
    // Objekt 1 findet als erstes keinen Partner; Objekt 2 trifft es mit Test (a) und wird
    // umgekehrt
    laufen({{{0, 0}, {10000, 0}}, {{0, 0}, {0, 10000}}});
    // Object 2 is reversed to {0,10000},{0,0} and continues into object 1; the shared start {0,0}
    // appears once. Only the first row of the joined object keeps G00.
    ASSERT_EQ(objektZahl(), 1);
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1), (std::vector<Punkt>{{0, 10000}, {0, 0}, {10000, 0}}));
    EXPECT_EQ(z.tabelle.text(2, Pen), "G00");
    EXPECT_EQ(z.tabelle.text(3, Pen), "G01");
    EXPECT_EQ(z.tabelle.text(4, Pen), "G01");
}

// The last point {0,50} lies within 100 of the first point, but an object is never joined to
// itself, so all four points stay.
TEST_F(Zusammenfassen, FastGeschlossenesObjektBleibtOffen) {
    laufen({{{0, 0}, {10000, 0}, {10000, 10000}, {0, 50}}});
    EXPECT_EQ(objektZahl(), 1);
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1).size(), 4u);
}

TEST_F(Zusammenfassen, NurEchtNaeherAlsLinieZusammenfassen) {
    // Objekt 2 läuft auf das Ende von Objekt 1 zu (Test d); der Abstand der Enden variiert
    struct Fall {
        double dx, dy;
        int objekte;
    } faelle[] = {{99, 0, 1}, {100, 0, 2}, {0, 100, 2}, {99, 99, 1}, {-99, 99, 1}, {0, -100, 2}};
    for (const auto& f : faelle) {
        // Object 2 is given from far away toward the end of object 1, so it only joins after being
        // reversed.
        laufen({{{0, 0}, {10000, 0}}, {{30000, 30000}, {10000 + f.dx, f.dy}}});
        EXPECT_EQ(objektZahl(), f.objekte) << f.dx << ", " << f.dy;
    }
}

TEST_F(Zusammenfassen, ObjektnummerOhneZeilenHatKeinenPartner) {
    // Das letzte Objekt verbindet als erstes zweimal in einer Runde; danach läuft die innere
    // Schleife bis zur alten Objektzahl und fragt nach einer Nummer, die es nicht mehr gibt.
    // Mit den alten Zeilen würde das Objekt mit sich selbst "verbunden" und verlöre sein G00.
    laufen({{{0, 0}, {0, 5000}}, {{20000, 0}, {20000, 5000}}, {{0, 0}, {10000, 0}, {20000, 0}}});
    // All three objects become one chain whose first row still carries G00.
    ASSERT_EQ(objektZahl(), 1);
    EXPECT_EQ(z.tabelle.text(2, Pen), "G00");
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1),
              (std::vector<Punkt>{{0, 5000}, {0, 0}, {10000, 0}, {20000, 0}, {20000, 5000}}));
}

// This test checks the whole sequence: the progress window is shown and closed once, and drawing
// is locked once and unlocked once. The two flags set here end up flipped.
TEST_F(Zusammenfassen, AblaufFensterZeigerUndZeichnen) {
    z.NeuBeginnen = false;
    z.ansicht.ZeichnenGesperrt = true;  // wie nach dem DXF-Import
    laufen({{{0, 0}, {10000, 0}}, {{5000, 5000}, {10000, 10}}, {{0, 9000}, {0, 8000}}});
    // Objects 1 and 2 meet at {10000,0} and {10000,10} with a gap of 10. Object 3 is far from
    // both, so two objects remain.
    EXPECT_EQ(objektZahl(), 2);
    EXPECT_EQ(fortschritt.gezeigt, 1);
    EXPECT_EQ(fortschritt.geschlossen, 1);
    EXPECT_EQ(fenster.sperrungen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(z.ansicht.ZeichnenGesperrt);
    EXPECT_TRUE(z.NeuBeginnen);
    EXPECT_EQ(ui.letzterZeiger(), 0);
    EXPECT_GT(ui.ereignisRunden, 0);
    EXPECT_FALSE(fenster.auswahl.empty());
    EXPECT_EQ(fenster.meldungsfelder,
              (std::vector<std::string>{"Doppelte Punkte werden gelöscht", ""}));
    // Gezeichnet wird nach _PU und am Ende; dazwischen ist das Zeichnen gesperrt
    EXPECT_GE(fenster.neuGezeichnet, 2);
    EXPECT_EQ(z.auswahl.ObjektAnzahl, 2);
}

// The loop stops after the first reported pair. Object 3, whose end {0,10} lies within 100 of
// {0,0}, would otherwise have joined too. The doubled {10050,0} still disappears.
TEST_F(Zusammenfassen, AbbrechenEndetNachDemPaarDoppeltePunkteLaufenTrotzdem) {
    fortschritt.abbrechenNachWerten = 1;
    laufen({{{0, 0}, {10000, 0}}, {{10050, 0}, {10050, 0}, {20000, 0}}, {{0, 9000}, {0, 10}}});
    // _PU hat die ersten beiden verbunden, die Schleife nichts mehr
    EXPECT_EQ(objektZahl(), 2);
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1), (std::vector<Punkt>{{0, 0}, {10000, 0}, {20000, 0}}));
    EXPECT_EQ(fortschritt.geschlossen, 1);
    EXPECT_EQ(fenster.sperrungen.back(), false);
}

// Without the end row the command leaves every row as it was, but it still closes the progress
// window and unlocks the main window. An empty table stays empty.
TEST_F(Zusammenfassen, TabelleOhneEndezeileBleibtUnveraendert) {
    z.tabelle = TabelleAus({{{0, 0}, {10000, 0}}, {{10050, 0}, {20000, 0}}});
    z.tabelle.entfernen(z.tabelle.anzahl());
    Punkttabelle vorher = z.tabelle;
    {
        test::FakeDateiauswahl auswahl;
        Befehlskontext kk = test::Kontext(z, ui, auswahl, fenster);
        DXF_Daten_zusammenfassen(kk, fortschritt);
    }
    ASSERT_EQ(z.tabelle.anzahl(), vorher.anzahl());
    for (int r = 1; r <= vorher.anzahl(); ++r)
        EXPECT_EQ(z.tabelle.zeileHolen(r).zellen, vorher.zeileHolen(r).zellen);
    EXPECT_EQ(fortschritt.geschlossen, 1);
    EXPECT_FALSE(fenster.gesperrt);

    Programmzustand leer;
    {
        test::FakeDateiauswahl auswahl;
        Befehlskontext kk = test::Kontext(leer, ui, auswahl, fenster);
        DXF_Daten_zusammenfassen(kk, fortschritt);
    }
    EXPECT_TRUE(leer.tabelle.leer());
}

// The text "zehn" in a position cell makes the run fail with TypenUnvertraeglich. The checks after
// the catch show that progress window, main-window lock, drawing lock and mouse pointer are all
// reset on this error path too.
TEST_F(Zusammenfassen, FehlerErreichtDenRuferUndAllesWirdZurueckgesetzt) {
    z.tabelle = TabelleAus({{{0, 0}, {10000, 0}}, {{10050, 0}, {20000, 0}}});
    z.tabelle.setzeText(4, XPos, "zehn");
    try {
        {
            test::FakeDateiauswahl auswahl;
            Befehlskontext kk = test::Kontext(z, ui, auswahl, fenster);
            DXF_Daten_zusammenfassen(kk, fortschritt);
        }
        ADD_FAILURE() << "kein Fehler";
    } catch (const Laufzeitfehler& f) {
        EXPECT_EQ(f.nummer(), Fehler::TypenUnvertraeglich);
    }
    EXPECT_FALSE(fortschritt.offen);
    EXPECT_FALSE(fenster.gesperrt);
    EXPECT_FALSE(z.ansicht.ZeichnenGesperrt);
    EXPECT_EQ(ui.letzterZeiger(), 0);
}

TEST_F(Zusammenfassen, SonderformenLaufenPaarweiseOhneAbsturz) {
    // "M30" mitten in der Tabelle, eine Kopfzeile mit "G00", eine Korektur ohne Zahl: das
    // Arbeitsmodell bildet sie nicht ab, die Paarschleife läuft
    const std::vector<std::vector<Punkt>> objekte = {{{0, 0}, {10000, 0}},
                                                     {{10000, 50}, {10000, 9000}},
                                                     {{0, 0}, {0, 7000}},
                                                     {{0, 7000}, {5, 5}}};
    // Each variant starts from a fresh copy of the same objects. The check is only that the run
    // ends cleanly and that at least one join happened.
    for (int fall = 0; fall < 3; ++fall) {
        Punkttabelle t = TabelleAus(objekte);
        if (fall == 0) t.setzeText(6, Pen, "M30");
        if (fall == 1) t.setzeText(1, Pen, "G00");
        if (fall == 2) t.setzeText(2, Korektur, "links");
        z.tabelle = t;
        {
            test::FakeDateiauswahl auswahl;
            Befehlskontext kk = test::Kontext(z, ui, auswahl, fenster);
            DXF_Daten_zusammenfassen(kk, fortschritt);
        }
        EXPECT_FALSE(fortschritt.offen) << fall;
        EXPECT_FALSE(fenster.gesperrt) << fall;
        EXPECT_LT(objektZahl(), 4) << fall;
    }
}

// This runs _PU alone. End {1000,0} and start {1099,99} differ by 99 on each axis and join;
// {3000,0} and {3100,0} differ by 100 and do not; {4000,0} and {4000,0} join. That leaves two
// objects.
TEST(DXF_Daten_zusammenfassen_PU, NurEchtNaheAnfaengeUndNieDieKopfzeile) {
    Programmzustand z;
    z.daten.LinieZusammenfassen = 100;
    z.tabelle = TabelleAus({{{50, 50}, {1000, 0}},
                            {{1099, 99}, {3000, 0}},
                            {{3100, 0}, {4000, 0}},
                            {{4000, 0}, {5000, 0}}});
    DXF_Daten_zusammenfassen_PU(z);
    std::vector<std::string> pens;
    // The range skips row 1 and the end row. In the expected pens, the joined points are not
    // removed by _PU, so each joined object keeps four rows.
    for (int r = 2; r <= z.tabelle.anzahl() - 1; ++r) pens.push_back(z.tabelle.text(r, Pen));
    EXPECT_EQ(pens,
              (std::vector<std::string>{"G00", "G01", "G01", "G01", "G00", "G01", "G01", "G01"}));
    // Row 9 is the last point of the second joined object. The end row after it carries NR 3, one
    // more than the object count.
    EXPECT_EQ(z.tabelle.text(9, NR), "2");
    EXPECT_EQ(z.tabelle.text(10, NR), "3");
    EXPECT_EQ(z.auswahl.ObjektAnzahl, 2);
}

}  // namespace
}  // namespace kelvano
