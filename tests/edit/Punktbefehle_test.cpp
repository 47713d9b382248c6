// Endpunkte verbinden: Objekt schließen, zwei Objekte zu einem machen.
#include "edit/Punktbefehle.h"

#include <gtest/gtest.h>

#include <vector>

#include "edit/Bearbeitungsumgebung.h"
#include "support/Fakes.h"
#include "support/Punktvergleich.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::ObjektPunkte;
using test::Punkt;
using test::TabelleAus;

// Drives the point commands on tables built by TabelleAus, where row 1 is the header, each
// object's points follow in order and the last row is the end row. The Verbinden fixture fills a
// Verbindungszustand by hand through waehlen and then calls S_Punkte_Fall directly. The later
// tests go through EndpunkteVerbinden and EndpunkteVerbindenZweiterSchritt instead, which keep
// their state in z.verbindung between the two calls. Each test then compares object point lists,
// the Pen column, the selection, message boxes, cursor changes and the redraw count that the test
// environment records.
class Verbinden : public ::testing::Test {
  protected:
    // Objekt nr an seinem Anfang (anfang) oder Ende als Endpunkt 1 bzw. 2 wählen
    void waehlen(int welcher, int nr, bool anfang) {
        // Both ends of the object are stored whichever end is chosen, so the join can check and
        // rebuild the whole object; zeile alone says which end takes part.
        ObjektZeilen oz = ObjektZeilenSuchen(z.tabelle, nr);
        // For a one-point object erste() and LetzteObjektZeile name the same row, so both choices
        // pick that row.
        int zeile = anfang ? oz.erste() : oz.LetzteObjektZeile;
        if (welcher == 1) {
            v.Verbinden1Objekt = nr;
            v.Verbinden1Anfang = oz.erste();
            v.Verbinden1Ende = oz.LetzteObjektZeile;
            v.Verbinden1Zeile = zeile;
        } else {
            v.Verbinden2Objekt = nr;
            v.Verbinden2Anfang = oz.erste();
            v.Verbinden2Ende = oz.LetzteObjektZeile;
            v.Verbinden2Zeile = zeile;
        }
    }

    // u owns the table and the recording display; z refers to its program state, so writes to
    // z.tabelle are what the commands see.
    test::Bearbeitungsumgebung u;
    Programmzustand& z = u.z;
    // This state is separate from u.z.verbindung, so these tests pass it to S_Punkte_Fall
    // explicitly.
    Verbindungszustand v;
};

TEST_F(Verbinden, EndeVonZweiMitAnfangVonFuenf) {
    // Rows are header 1, then objects at 2, 3-4, 5, 6 and 7-8, and the end row at 9. Joining the
    // end of object 2 to the start of object 5 leaves four objects. The untouched ones renumber to
    // 1..3, and the joined one, with the points of 2 followed by those of 5, becomes object 4.
    z.tabelle = TabelleAus({{{1, 1}}, {{2, 0}, {2, 1}}, {{3, 3}}, {{4, 4}}, {{5, 0}, {5, 1}}});
    v.VerbindenAktiv = true;
    waehlen(1, 2, false);
    waehlen(2, 5, true);
    S_Punkte_Fall(u.k, v, u.ansicht);
    EXPECT_FALSE(v.VerbindenAktiv);
    EXPECT_EQ(z.auswahl.ObjektAnzahl, 4);
    EXPECT_EQ(z.auswahl.AktuellesObjekt, 4);
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1), (std::vector<Punkt>{{1, 1}}));
    EXPECT_EQ(ObjektPunkte(z.tabelle, 2), (std::vector<Punkt>{{3, 3}}));
    EXPECT_EQ(ObjektPunkte(z.tabelle, 3), (std::vector<Punkt>{{4, 4}}));
    EXPECT_EQ(ObjektPunkte(z.tabelle, 4), (std::vector<Punkt>{{2, 0}, {2, 1}, {5, 0}, {5, 1}}));
    // After the join the rows are the header, three single points at 2-4, the joined object at 5-8
    // and the end row at 9. So n − 4 is its rapid start, n − 2 is the former start of object 5,
    // now drawn with G01, and n is the end row.
    const int n = z.tabelle.anzahl();
    EXPECT_EQ(z.tabelle.text(n - 4, Pen), "G00");
    EXPECT_EQ(z.tabelle.text(n - 2, Pen), "G01");
    EXPECT_EQ(z.tabelle.text(n, Pen), "M30");
    EXPECT_EQ(z.tabelle.text(n, NR), "5");
    EXPECT_EQ(u.anzeige.neuGezeichnet, 1);
}

TEST_F(Verbinden, ZweiAnfaengeKehrenNurDasErsteUm) {
    z.tabelle = TabelleAus({{{0, 0}, {10, 0}, {20, 0}}, {{0, 5}, {0, 50}}});
    // Korrektur links am ersten Objekt: das Umkehren rechnet seine Bahn neu
    for (int r = 2; r <= 4; ++r) {
        z.tabelle.setzeText(r, Korektur, "2");
        z.tabelle.setzeText(r, Durchmesser, "2");
    }
    // Both chosen ends are starts, so object 1 has to be reversed so that it ends where object 2
    // begins.
    waehlen(1, 1, true);
    waehlen(2, 2, true);
    S_Punkte_Fall(u.k, v, u.ansicht);
    EXPECT_EQ(z.auswahl.ObjektAnzahl, 1);
    // Das Objekt beginnt am alten Ende, der Schnitt geht vom alten Anfang zum Anfang von 2
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1),
              (std::vector<Punkt>{{20, 0}, {10, 0}, {0, 0}, {0, 5}, {0, 50}}));
    // Row 2 now starts the segment from (20, 0) to (10, 0), which runs along negative X, hence
    // 180. The expected YKorektur −1 has the size of half the diameter 2.
    EXPECT_EQ(z.tabelle.text(2, Winkel), "180");
    EXPECT_EQ(z.tabelle.text(2, YKorektur), "-1");
}

TEST_F(Verbinden, DasselbeObjektWirdGeschlossen) {
    // Object 1 is rows 2-4 and object 2 is rows 5-6; row 4, the last point of object 1, gets the
    // label N20.
    z.tabelle = TabelleAus({{{0, 0}, {10, 0}, {10, 10}}, {{50, 50}, {60, 60}}});
    z.tabelle.setzeText(4, Objekt, "N20");
    v.VerbindenAktiv = true;
    // End and start of the same object: the object is closed instead of two objects being merged.
    waehlen(1, 1, false);
    waehlen(2, 1, true);
    S_Punkte_Fall(u.k, v, u.ansicht);
    EXPECT_FALSE(v.VerbindenAktiv);
    // Closing appends a copy of the first point, (0, 0), as a drawn segment.
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1), (std::vector<Punkt>{{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
    EXPECT_EQ(z.tabelle.text(5, Pen), "G01");
    EXPECT_EQ(z.tabelle.text(5, Objekt), "N20");  // Beschriftung der alten letzten Zeile
    // Object 2 moved down one row and still starts with a rapid move.
    EXPECT_EQ(z.tabelle.text(6, Pen), "G00");
    EXPECT_EQ(u.anzeige.neuGezeichnet, 1);

    // Ein Objekt aus einem Punkt: beide Endpunkte sind derselbe Punkt
    z.tabelle = TabelleAus({{{7, 7}}});
    waehlen(1, 1, true);
    waehlen(2, 1, false);
    S_Punkte_Fall(u.k, v, u.ansicht);
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1), (std::vector<Punkt>{{7, 7}, {7, 7}}));

    // Veralteter Zustand ausserhalb der Tabelle: nichts geschieht
    Punkttabelle vorher = z.tabelle;
    // Row 40 lies beyond the three-row table; the expectation is that the row count stays as it
    // was.
    v.Verbinden1Ende = 40;
    ObjektSchliessen(ZeichnungAus(z), v);
    EXPECT_EQ(z.tabelle.anzahl(), vorher.anzahl());
}

}  // namespace
}  // namespace kelvano

namespace kelvano {
namespace {

using test::ObjektPunkte;
using test::Punkt;
using test::TabelleAus;
using Punkte = std::vector<Punkt>;

// Zwei Objekte: 1 = Zeilen 2, 3; 2 = Zeilen 4 .. 7; Endezeile 8
Punkttabelle ZweiObjekte() {
    return TabelleAus({{{1, 1}, {2, 2}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}});
}

// The new point is the midpoint of the selected point and the point before it, rounded down. Row 4
// between (10000, 0) and (10000, 5000) gives (10000, 2500), and (0, 0) to (1, 1) gives (0.5, 0.5),
// expected as (0, 0).
TEST(PunktEinfuegen, MitteDerStreckeZurGewaehltenZeile) {
    struct Fall {
        const char* name;
        std::vector<Punkte> objekte;
        int zeile;
        Punkte erwartet;  // Objekt 1 danach
    } faelle[] = {
        {"dritter Punkt",
         {{{0, 0}, {10000, 0}, {10000, 5000}}},
         4,
         {{0, 0}, {10000, 0}, {10000, 2500}, {10000, 5000}}},
        {"Mitte abgerundet", {{{0, 0}, {1, 1}}}, 3, {{0, 0}, {0, 0}, {1, 1}}},
        {"Anfangspunkt", {{{0, 0}, {1, 1}}}, 2, {{0, 0}, {1, 1}}},
        {"Kopfzeile", {{{0, 0}, {1, 1}}}, 1, {{0, 0}, {1, 1}}},
        {"Endezeile", {{{0, 0}, {1, 1}}}, 4, {{0, 0}, {1, 1}}},
    };
    // Each case gets a fresh environment. MausModus is set first because the command must reset it
    // to 0 whether or not it inserts.
    for (const Fall& f : faelle) {
        test::Bearbeitungsumgebung u;
        u.z.tabelle = TabelleAus(f.objekte);
        u.z.auswahl.AktuelleZeile = f.zeile;
        u.z.ansicht.MausModus = 3;
        // Only a changed point count counts as an insertion; at the header, start and end rows it
        // stays equal, and then no redraw is expected.
        const bool aendert = f.erwartet.size() != f.objekte[0].size();
        PunktEinfuegen(u.k, u.ansicht);
        EXPECT_EQ(ObjektPunkte(u.z.tabelle, 1), f.erwartet) << f.name;
        EXPECT_EQ(u.z.auswahl.AktuelleZeile, f.zeile) << f.name;
        EXPECT_EQ(u.anzeige.neuGezeichnet, aendert ? 1 : 0) << f.name;
        EXPECT_EQ(u.z.ansicht.MausModus, 0) << f.name;
        EXPECT_EQ(u.zeiger, std::vector<Bildzeiger>{Bildzeiger::Kreuz}) << f.name;
        if (aendert) {
            // The inserted point takes the selected row, so the selection still names it, and it
            // is drawn with G01.
            EXPECT_EQ(u.z.tabelle.text(f.zeile, Pen), "G01") << f.name;
            EXPECT_EQ(u.z.tabelle.text(u.z.tabelle.anzahl(), Pen), "M30") << f.name;
        }
    }
}

// In ZweiObjekte the first point of the table (row 2), any point of a two-point object and the end
// row are refused. Points of the four-point object may be removed.
TEST(PunktEntfernen, ErlaubtNurMitZweiRestpunkten) {
    struct Fall {
        const char* name;
        int zeile;
        bool abgelehnt;
        Punkte objekt1, objekt2;
        int zeileDanach;
    } faelle[] = {
        {"Anfang eines Objekts aus vier", 4, false, {{1, 1}, {2, 2}}, {{1, 0}, {2, 0}, {3, 0}}, 4},
        {"innerer Punkt", 5, false, {{1, 1}, {2, 2}}, {{0, 0}, {2, 0}, {3, 0}}, 5},
        {"letzter Punkt der Tabelle", 7, false, {{1, 1}, {2, 2}}, {{0, 0}, {1, 0}, {2, 0}}, 6},
        {"Objekt aus zwei Punkten", 3, true, {{1, 1}, {2, 2}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 3},
        {"erster Punkt der Tabelle",
         2,
         true,
         {{1, 1}, {2, 2}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
         2},
        {"Endezeile", 8, true, {{1, 1}, {2, 2}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 6},
    };
    // When row 4, the start of object 2, is removed, the next point moves up to row 4 and must
    // again be a rapid move; the Pen check on row 4 covers this for every case. Removing the last
    // point at row 7 moves the selection up to 6.
    for (const Fall& f : faelle) {
        test::Bearbeitungsumgebung u;
        u.z.tabelle = ZweiObjekte();
        u.z.auswahl.AktuelleZeile = f.zeile;
        PunktEntfernen(u.k, u.ansicht);
        EXPECT_EQ(ObjektPunkte(u.z.tabelle, 1), f.objekt1) << f.name;
        EXPECT_EQ(ObjektPunkte(u.z.tabelle, 2), f.objekt2) << f.name;
        EXPECT_EQ(u.z.tabelle.text(4, Pen), "G00") << f.name;
        EXPECT_EQ(u.z.auswahl.AktuelleZeile, f.zeileDanach) << f.name;
        // A redraw is expected even when the removal is refused.
        EXPECT_EQ(u.anzeige.neuGezeichnet, 1) << f.name;
        // ASSERT keeps meldungen[0] from being read when the count is wrong.
        ASSERT_EQ(u.ui.meldungen.size(), f.abgelehnt ? 1u : 0u) << f.name;
        if (f.abgelehnt) {
            EXPECT_EQ(u.ui.meldungen[0].titel, "Löschen");
            EXPECT_EQ(u.ui.meldungen[0].text,
                      "Das Objekt besteht nur noch aus zwei Punkten\noder ist der Punkt 1\n"
                      "Er kann nicht gelöscht werden!\n\nTipp : Zum Lösen der Restpunkte "
                      "verbinden Sie\ndas Objekt mit einem anderen Objekt ");
            EXPECT_EQ(u.ui.meldungen[0].symbol, Symbol::Information);
        }
    }
    // Ohne Auswahl geschieht nichts
    test::Bearbeitungsumgebung u;
    // AktuelleZeile keeps its default here, so the eight rows must stay and no redraw is expected.
    u.z.tabelle = ZweiObjekte();
    PunktEntfernen(u.k, u.ansicht);
    EXPECT_EQ(u.z.tabelle.anzahl(), 8);
    EXPECT_EQ(u.anzeige.neuGezeichnet, 0);
}

// Objects sit at row 2, rows 3-7 and row 8. Selecting row 5, the third point (2, 0), splits object
// 2 there. The split point ends the first half and also starts the second, so both halves have
// three points and the old object 3 becomes 4.
TEST(PunktTrennen, FuenfPunkteAmDrittenGebenZweiMalDrei) {
    test::Bearbeitungsumgebung u;
    u.z.tabelle = TabelleAus({{{9, 9}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{7, 7}}});
    u.z.auswahl.AktuelleZeile = 5;
    PunktTrennen(u.k, u.ansicht);
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 2), (Punkte{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 3), (Punkte{{2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 4), (Punkte{{7, 7}}));
    // Row 6, the copied split point that opens the new object, is a rapid move.
    EXPECT_EQ(u.z.tabelle.text(6, Pen), "G00");
    EXPECT_EQ(u.z.auswahl.AktuelleZeile, 5);
    EXPECT_EQ(u.z.auswahl.ObjektAnzahl, 4);
    EXPECT_EQ(u.anzeige.neuGezeichnet, 1);

    // Am Anfangspunkt, an der Kopfzeile und an der Endezeile geschieht nichts
    for (int zeile : {2, 1, u.z.tabelle.anzahl()}) {
        // Each case builds a fresh six-row table; an unchanged count and no redraw show that
        // nothing was split.
        test::Bearbeitungsumgebung w;
        w.z.tabelle = TabelleAus({{{0, 0}, {1, 0}}, {{5, 5}, {6, 6}}});
        w.z.auswahl.AktuelleZeile = zeile;
        PunktTrennen(w.k, w.ansicht);
        EXPECT_EQ(w.z.tabelle.anzahl(), 6) << zeile;
        EXPECT_EQ(w.anzeige.neuGezeichnet, 0) << zeile;
    }
}

// Rows 1-7 of ZweiObjekte are walked in a cycle. Forward from the last point 7 wraps to the header
// row 1, whose object is 0, and backward from 1 wraps to 7 in object 2. Row 0 behaves like row 1
// in both directions.
TEST(PunktVorZurueck, ZaehlenUmlaufend) {
    struct Fall {
        bool vor;
        int von, nach, objekt;
    } faelle[] = {
        {true, 2, 3, 1},  {true, 7, 1, 0},  {true, 0, 1, 0},
        {false, 4, 3, 1}, {false, 1, 7, 2}, {false, 0, 7, 2},
    };
    for (const Fall& f : faelle) {
        test::Bearbeitungsumgebung u;
        u.z.tabelle = ZweiObjekte();
        u.z.auswahl.AktuelleZeile = f.von;
        // Every step redraws, wrapping included.
        f.vor ? PunktVor(u.k) : PunktZurueck(u.k);
        EXPECT_EQ(u.z.auswahl.AktuelleZeile, f.nach) << f.vor << " " << f.von;
        EXPECT_EQ(u.z.auswahl.AktuellesObjekt, f.objekt) << f.vor << " " << f.von;
        EXPECT_EQ(u.anzeige.neuGezeichnet, 1);
    }
}

// The window offset is in display units. Point X 10 mm plus NullpunktX 5 is 15; times Massstab 10
// that is 150, and minus half the width of 400 it is −50. Y counts from the top of the working
// area: (200 − 20) · 10 = 1800, minus half of 501.
TEST(PunktZeigen, SchiebtNurDasGezoomteSichtfenster) {
    test::Bearbeitungsumgebung u;
    u.z.tabelle = TabelleAus({{{10000, 20000}, {0, 0}}});
    u.z.auswahl.AktuelleZeile = 2;
    Ansichtszustand& a = u.z.ansicht;
    a.Massstab = 10;
    a.NullpunktX = 5;
    a.NullpunktY = 0;
    a.BildflaecheBreite = 3100;
    a.BildflaecheHoehe = 2100;
    u.z.daten.ArbeitsbereichY = 200;
    // A window as large as the whole drawing surface counts as the full view and is not moved.
    a.fenster = {0, 0, 3100, 2100};
    PunktZeigen(u.k);
    EXPECT_EQ(a.fenster.links, 0);  // Seitenansicht: bleibt
    a.fenster = {0, 0, 400, 501};
    PunktZeigen(u.k);
    EXPECT_EQ(a.fenster.links, 10 * 15 - 200);
    EXPECT_EQ(a.fenster.oben, 10 * (200 - 20) - 250);  // 250,5 gerade gerundet
    // Row 3 is the point (0, 0): (0 + 5) · 10 − 200 = −150, which the expected value holds at −60.
    u.z.auswahl.AktuelleZeile = 3;
    PunktZeigen(u.k);
    EXPECT_EQ(a.fenster.links, -60);  // nicht weiter links als −60
    // Each of the three calls redraws, including the first one, which leaves the window in place.
    EXPECT_EQ(u.anzeige.neuGezeichnet, 3);
}

class EndpunkteVerbindenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Objekt 1: Zeilen 2 .. 4, Objekt 2: Zeilen 5, 6
        u.z.tabelle = TabelleAus({{{0, 0}, {10, 0}, {20, 0}}, {{0, 5}, {0, 50}}});
    }
    test::Bearbeitungsumgebung u;
};

TEST_F(EndpunkteVerbindenTest, ErsterPunktKeinEndpunkt) {
    // Rows 3 (inner point), 1 (header) and 7 (end row) are not object ends. Each must report the
    // error, stay idle and restore the cross cursor.
    for (int zeile : {3, 1, 7}) {
        // Messages are cleared so that each row is checked against its own message.
        u.ui.meldungen.clear();
        u.z.auswahl.AktuelleZeile = zeile;
        EndpunkteVerbinden(u.k, u.ansicht);
        EXPECT_FALSE(u.z.verbindung.VerbindenAktiv);
        ASSERT_EQ(u.ui.meldungen.size(), 1u);
        EXPECT_EQ(u.ui.meldungen[0].titel, "Fehler");
        EXPECT_EQ(u.ui.meldungen[0].text, "Es wurde kein Anfang- oder\nEndpunkt markiert");
        EXPECT_EQ(u.zeiger.back(), Bildzeiger::Kreuz);
    }
}

TEST_F(EndpunkteVerbindenTest, ZweiSchritteVerbindenZweiObjekte) {
    u.z.auswahl.AktuelleZeile = 4;
    // The first step only records the endpoint and switches the cursor; nothing is joined yet.
    EndpunkteVerbinden(u.k, u.ansicht);
    EXPECT_TRUE(u.z.verbindung.VerbindenAktiv);
    EXPECT_EQ(u.z.verbindung.Verbinden1Zeile, 4);
    EXPECT_EQ(u.zeiger, std::vector<Bildzeiger>{Bildzeiger::Verbinden});
    // Ein zweites "Punkte verbinden" während des Wartens tut nichts
    u.z.auswahl.AktuelleZeile = 3;
    EndpunkteVerbinden(u.k, u.ansicht);
    EXPECT_TRUE(u.ui.meldungen.empty());
    u.z.auswahl.AktuelleZeile = 5;
    // Row 5 is the start of object 2. Joining the end of 1 to the start of 2 leaves one object
    // with all five points in order.
    EndpunkteVerbindenZweiterSchritt(u.k, u.ansicht);
    EXPECT_FALSE(u.z.verbindung.VerbindenAktiv);
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 1), (Punkte{{0, 0}, {10, 0}, {20, 0}, {0, 5}, {0, 50}}));
    EXPECT_EQ(u.z.auswahl.ObjektAnzahl, 1);
    EXPECT_EQ(u.zeiger.back(), Bildzeiger::Kreuz);
    EXPECT_EQ(u.anzeige.neuGezeichnet, 1);
}

// The first end is the start of object 1 and the second is an inner point; the error names the
// second object, and the seven rows stay.
TEST_F(EndpunkteVerbindenTest, ZweiterPunktKeinEndpunkt) {
    u.z.auswahl.AktuelleZeile = 2;
    EndpunkteVerbinden(u.k, u.ansicht);
    u.z.auswahl.AktuelleZeile = 3;
    EndpunkteVerbindenZweiterSchritt(u.k, u.ansicht);
    EXPECT_FALSE(u.z.verbindung.VerbindenAktiv);
    ASSERT_EQ(u.ui.meldungen.size(), 1u);
    EXPECT_EQ(u.ui.meldungen[0].text, "Es wurde kein Anfang- oder\nEndpunkt markiert im 2 Objeckt");
    EXPECT_EQ(u.z.tabelle.anzahl(), 7);
}

TEST_F(EndpunkteVerbindenTest, RahmenOhneTrefferSchliesstDasErsteObjekt) {
    u.z.auswahl.AktuelleZeile = 4;
    EndpunkteVerbinden(u.k, u.ansicht);
    // Die Auswahl zeigt noch auf den ersten Endpunkt
    EndpunkteVerbindenZweiterSchritt(u.k, u.ansicht);
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 1), (Punkte{{0, 0}, {10, 0}, {20, 0}, {0, 0}}));
}

// Inserting at row 4 moves the end of object 1 to row 5, so the rows stored by the first step no
// longer match. Row 6 is now the start of object 2, yet the command only aborts.
TEST_F(EndpunkteVerbindenTest, GeaenderteTabelleBeendetDasWarten) {
    u.z.auswahl.AktuelleZeile = 4;
    EndpunkteVerbinden(u.k, u.ansicht);
    // Ein eingefügter Punkt verschiebt das Ende des ersten Objekts
    PunktEinfuegen(u.k, u.ansicht);
    u.z.auswahl.AktuelleZeile = 6;
    EndpunkteVerbindenZweiterSchritt(u.k, u.ansicht);
    EXPECT_FALSE(u.z.verbindung.VerbindenAktiv);
    ASSERT_EQ(u.ui.meldungen.size(), 1u);
    EXPECT_EQ(u.ui.meldungen[0].text, "Es wurde kein Anfang- oder\nEndpunkt markiert");
    EXPECT_EQ(u.z.auswahl.ObjektAnzahl, 0);  // nicht nummeriert, nichts verbunden
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 2), (Punkte{{0, 5}, {0, 50}}));
}

// Positions are stored in thousandths of a mm. Relative: 10000 + 2.5 mm = 12500, and 20000 −
// 1000.5 is expected as 18999. Absolute positions count from the material reference in the header:
// 20 mm − 5000 = 15000 and 0 − 3000 = −3000.
TEST(PunktVerschieben, RelativUndAbsolut) {
    struct Fall {
        bool absolut;
        const char* x;  // getippt, mm
        const char* y;
        const char* xPos;
        const char* yPos;
    } faelle[] = {
        {false, "2,5", "-1,0005", "12500", "18999"},
        {true, "20", "0", "15000", "-3000"},
    };
    for (const Fall& f : faelle) {
        Punkttabelle t = TabelleAus({{{10000, 20000}}});
        t.setzeText(1, XPos, "5000");  // Material 5 mm vom Referenzpunkt
        t.setzeText(1, YPos, "3000");
        // Row 2 is the only point; header row 1 holds the material offset and must not change.
        PunktVerschieben(t, 2, f.absolut, Genau::AusText(f.x), Genau::AusText(f.y));
        EXPECT_EQ(t.text(2, XPos), f.xPos);
        EXPECT_EQ(t.text(2, YPos), f.yPos);
        EXPECT_EQ(t.text(1, XPos), "5000");
    }
    Punkttabelle t = TabelleAus({{{10000, 20000}}});
    // PunktPositionX reads back in mm, so the stored 10000 gives 10.
    EXPECT_EQ(PunktPositionX(t, 2), 10);
    PunktVerschieben(t, 1, false, Genau(1), Genau(1));  // die Kopfzeile ist kein Punkt
    EXPECT_EQ(t.text(1, XPos), "0");
}

}  // namespace
}  // namespace kelvano
