// Tests der Maus: Punkt fassen (±0,3 mm), ziehen, Rahmenwahl, Zoommodus, Tooltips, Haken.
#include <gtest/gtest.h>

#include "support/Tabellen.h"
#include "view/Ansichtsfakes.h"

namespace kelvano::test {
namespace {

// Maßstab 45 Bildeinheiten je mm, BildHoehe 9000
Bildpunkt Mm(double x, double y) {
    // The table header puts the origin at 0, so mm map straight to image units.
    return {45 * x, 9000 - 45 * y};
}

struct MausTest : ::testing::Test {
    // Redraws after each assignment, so the scale, origin and image height that the mouse reads
    // fit the new table.
    void tabelle(Punkttabelle t) {
        u.z.tabelle = std::move(t);
        u.bild.BildZeichnen();
    }
    void klick(Bildpunkt p, int taste = Links) {
        u.maus.druecken(p);
        u.maus.loslassen(p, taste);
    }
    Ansichtsumgebung u;
    // The values seen in these tests are: 0 nothing grabbed, 1 zoom, 3 inner point with two
    // neighbours, 4 end point with one neighbour.
    int16_t& modus() { return u.z.ansicht.MausModus; }
};

struct FassFall {
    double dx, dy;  // mm neben dem gewählten Punkt
    bool gefasst;
};

class FassTest : public MausTest, public ::testing::WithParamInterface<FassFall> {};

// The grab square is open: 0.3 mm, that is 13.5 image units, on either axis misses, and 0.29 mm
// grabs.
TEST_P(FassTest, OffenesQuadratPlusMinus03mm) {
    tabelle(TabelleAus({{{0, 0}, {10000, 10000}, {20000, 0}}}));
    u.z.auswahl.AktuelleZeile = 3;
    u.maus.druecken(Mm(10 + GetParam().dx, 10 + GetParam().dy));
    EXPECT_EQ(modus(), GetParam().gefasst ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Faelle, FassTest,
                         ::testing::Values(FassFall{0.3, 0, false}, FassFall{0.29, 0, true},
                                           FassFall{0, 0.3, false}, FassFall{0, 0.29, true},
                                           FassFall{-0.3, 0, false}, FassFall{0, -0.3, false},
                                           FassFall{-0.2, -0.2, true}, FassFall{0, 0, true}));

// Pressing the inner point sets Anker1 to row 2 at (0, 0) and Anker2 to row 4 at (20, 0). An end
// point gets mode 4 with its one neighbour as Anker1. A single-point object grabs nothing.
TEST_F(MausTest, NachbarnBestimmenModusUndAnker) {
    // Objekt 1: drei Punkte, Objekt 2: ein Punkt
    tabelle(TabelleAus({{{0, 0}, {10000, 10000}, {20000, 0}}, {{50000, 50000}}}));
    struct Fall {
        int zeile;
        int modus;
        Bildpunkt anker1;
    } faelle[] = {
        {2, 4, Mm(10, 10)},  // erster Punkt: Anker ist der zweite
        {3, 3, Mm(0, 0)},    // innerer Punkt: beide Nachbarn
        {4, 4, Mm(10, 10)},  // letzter Punkt: Anker ist der vorige
        {5, 0, {}},          // Objekt aus einem Punkt: nichts gefasst
    };
    for (const Fall& f : faelle) {
        u.z.auswahl.AktuelleZeile = f.zeile;
        const Punktzeile z = u.z.tabelle.zeileHolen(f.zeile);
        // Converts the row's µm to mm, so the press lands exactly on the point.
        u.maus.druecken(Mm(std::stod(z[XPos]) / 1000, std::stod(z[YPos]) / 1000));
        EXPECT_EQ(modus(), f.modus) << f.zeile;
        if (f.modus == 0) continue;
        EXPECT_DOUBLE_EQ(u.z.ansicht.maus.Anker1.x, f.anker1.x) << f.zeile;
        EXPECT_DOUBLE_EQ(u.z.ansicht.maus.Anker1.y, f.anker1.y) << f.zeile;
    }
    // Checked after all cases: Anker2 still has the x of row 4, 20 mm.
    EXPECT_DOUBLE_EQ(u.z.ansicht.maus.Anker2.x, Mm(20, 0).x);
}

// With the origin 5 mm from the edge, pressing at 15 mm hits the row-3 point at 10 mm. Releasing
// at 12.3456 mm and 7.0009 mm gives 12345.6 and 7000.9 µm, which are cut down to 12345 and 7000.
TEST_F(MausTest, GezogenerPunktBekommtAbgerundeteMikrometer) {
    Punkttabelle t = TabelleAus({{{0, 0}, {10000, 10000}, {20000, 0}}});
    t.setzeText(1, XPos, "5000");  // Materialnullpunkt 5 mm vom Rand
    tabelle(std::move(t));
    u.z.auswahl.AktuelleZeile = 3;
    u.z.auswahl.AktuellesObjekt = 1;
    u.maus.druecken(Mm(15, 10));
    ASSERT_EQ(modus(), 3);
    int vorher = u.flaeche.begonnen;
    u.maus.loslassen(Mm(5 + 12.3456, 7.0009), Links);
    EXPECT_EQ(u.z.tabelle.text(3, XPos), "12345");
    EXPECT_EQ(u.z.tabelle.text(3, YPos), "7000");
    // The drop triggers exactly one redraw and clears the pressed state.
    EXPECT_EQ(u.flaeche.begonnen, vorher + 1);
    EXPECT_FALSE(u.z.ansicht.maus.MausTasteUnten);
}

// Inverting the same line a second time removes it. So each move first redraws the old bands,
// ending at the old position, and then draws the new ones. With two neighbours this gives the end
// pairs d,d then a,a per move.
TEST_F(MausTest, GummibaenderWerdenAnDerAltenStelleUmgekehrtEntfernt) {
    tabelle(TabelleAus({{{0, 0}, {10000, 10000}, {20000, 0}}}));
    u.z.auswahl.AktuelleZeile = 3;
    const Bildpunkt druck = Mm(10, 10), q1{500, 8000}, q2{600, 7000};
    auto ziehen = [&] {
        u.flaeche.striche.clear();
        u.maus.druecken(druck);
        u.maus.bewegen(q1, true);
        u.maus.bewegen(q2, true);
    };
    auto enden = [&] {
        std::vector<std::pair<double, double>> e;
        for (const Strich& s : u.flaeche.striche) e.push_back({s.x2, s.y2});
        return e;
    };
    // Innerer Punkt: zwei Linien strichpunktpunktiert, erst an der alten Stelle (entfernen)
    ziehen();
    ASSERT_EQ(u.flaeche.striche.size(), 8u);
    EXPECT_EQ(u.flaeche.striche[0].zug, Zug::UmkehrLinie);
    EXPECT_EQ(u.flaeche.striche[0].art, Linienart::StrichPunktPunkt);
    using P = std::pair<double, double>;
    P d{druck.x, druck.y}, a{q1.x, q1.y}, b{q2.x, q2.y};
    EXPECT_EQ(enden(), (std::vector<P>{d, d, a, a, a, a, b, b}));

    // Nichts gefasst: gepunkteter Rahmen von der Druckstelle
    u.z.auswahl.AktuelleZeile = 2;
    ziehen();
    // With nothing grabbed there are four calls, and the last is the frame from the press point to
    // q2.
    ASSERT_EQ(u.flaeche.striche.size(), 4u);
    EXPECT_EQ(
        u.flaeche.striche[3],
        (Strich{Zug::UmkehrRechteck, druck.x, druck.y, q2.x, q2.y, -1, Linienart::Gepunktet, {}}));

    // Konturmodus: gefasst, aber keine Linien
    u.z.ansicht.KonturModus = 1;
    u.z.auswahl.AktuelleZeile = 3;
    ziehen();
    EXPECT_EQ(modus(), 3);
    EXPECT_TRUE(u.flaeche.striche.empty());
}

// The frame from 15 to 55 mm holds rows 3, 4 and 5. The first in table order, row 3 in object 1,
// wins.
TEST_F(MausTest, RahmenWaehltErstenPunktInTabellenfolge) {
    // Zeile 3 (Objekt 1) steht vor den Zeilen 4 und 5 (Objekt 2)
    tabelle(TabelleAus({{{10000, 10000}, {50000, 50000}}, {{20000, 20000}, {30000, 30000}}}));
    u.maus.druecken(Mm(15, 55));
    u.maus.loslassen(Mm(55, 15), Links);
    EXPECT_EQ(u.z.auswahl.AktuelleZeile, 3);
    EXPECT_EQ(u.z.auswahl.AktuellesObjekt, 1);
    EXPECT_EQ(u.hf.punktNr, "3");

    // Punkt genau auf dem Rand: nicht innen
    u.maus.druecken(Mm(20, 20));
    u.maus.loslassen(Mm(35, 35), Links);
    EXPECT_EQ(u.z.auswahl.AktuelleZeile, 5);

    // Ein Klick ohne Fassen wählt nichts, die Auswahl bleibt; neu gezeichnet wird trotzdem
    int vorher = u.flaeche.begonnen;
    klick(Mm(30, 30));
    EXPECT_EQ(u.z.auswahl.AktuelleZeile, 5);
    EXPECT_EQ(u.z.auswahl.AktuellesObjekt, 2);
    EXPECT_EQ(u.flaeche.begonnen, vorher + 1);
}

// With AktuellesObjekt 0, a click does not redraw, and the pointer still ends at 0.
TEST_F(MausTest, OhneObjektKeinNeuzeichnenLeereTabelleZeigtNull) {
    tabelle(TabelleAus({{{10000, 10000}}}));
    u.z.auswahl.AktuellesObjekt = 0;
    int vorher = u.flaeche.begonnen;
    klick(Mm(1, 1));
    EXPECT_EQ(u.flaeche.begonnen, vorher);
    EXPECT_EQ(u.ui.letzterZeiger(), 0);

    // For an empty table, a press writes "0" into punktNr.
    u.z.tabelle.leeren();
    u.hf.punktNr = "9";
    u.maus.druecken(Mm(1, 1));
    EXPECT_EQ(u.hf.punktNr, "0");
}

// Zooming in halves the window width: the 13600-wide surface becomes 6800. Zooming out from there
// gives 10200, which is 1.5 times as wide. Both clicks end the zoom mode and set the cross pointer
// back.
TEST_F(MausTest, ZoommodusKlickLinksHineinRechtsHeraus) {
    tabelle(TabelleAus({{{10000, 10000}}}));
    u.maus.zoomModusStarten();
    EXPECT_EQ(modus(), 1);
    EXPECT_EQ(u.umgebung.zeiger.back(), BildZeiger::Zoom);
    EXPECT_EQ(u.umgebung.toolTips.back(), ToolTipZoom);
    klick(Mm(100, 100));
    EXPECT_DOUBLE_EQ(u.z.ansicht.fenster.breite, 6800);
    EXPECT_EQ(modus(), 0);
    EXPECT_EQ(u.umgebung.zeiger.back(), BildZeiger::Kreuz);

    u.maus.zoomModusStarten();
    klick(Mm(100, 100), Rechts);
    EXPECT_DOUBLE_EQ(u.z.ansicht.fenster.breite, 10200);
    EXPECT_EQ(modus(), 0);
    EXPECT_EQ(u.umgebung.zeiger.back(), BildZeiger::Kreuz);

    // Gezogener Rahmen: Zoom auf das Rechteck
    u.bild.ZoomSeite();
    u.maus.zoomModusStarten();
    u.maus.druecken({1000, 2000});
    // The zoom frame from x 1000 to 4400 gives links 1000 and breite 4400 − 1000 = 3400.
    u.maus.loslassen({4400, 3000}, Links);
    EXPECT_DOUBLE_EQ(u.z.ansicht.fenster.links, 1000);
    EXPECT_DOUBLE_EQ(u.z.ansicht.fenster.breite, 3400);
}

// The right button opens the point dialog only when a point is grabbed. In contour mode it calls
// eigenschaften instead, and the point's XPos stays 10000.
TEST_F(MausTest, RechteTastePunktdialogNurGefasstEigenschaftenImKonturmodus) {
    tabelle(TabelleAus({{{0, 0}, {10000, 10000}, {20000, 0}}}));
    int dialoge = 0, eigenschaften = 0;
    u.maus.haken().punktDialog = [&] { ++dialoge; };
    u.maus.haken().eigenschaften = [&] { ++eigenschaften; };
    u.z.auswahl.AktuelleZeile = 3;
    u.z.auswahl.AktuellesObjekt = 1;
    klick(Mm(50, 50), Rechts);  // nicht gefasst
    EXPECT_EQ(dialoge, 0);
    klick(Mm(10, 10), Rechts);  // gefasst
    EXPECT_EQ(dialoge, 1);
    u.z.ansicht.KonturModus = 1;
    klick(Mm(10, 10), Rechts);
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(eigenschaften, 1);
    EXPECT_EQ(u.z.tabelle.text(3, XPos), "10000");
}

// The frame from 15 to 25 mm holds only row 3 at (20, 20). The hook runs after that selection, so
// it sees row 3.
TEST_F(MausTest, VerbindenSchrittNachDerWahl) {
    tabelle(TabelleAus({{{10000, 10000}, {20000, 20000}}}));
    bool aktiv = true;
    int zeileBeimSchritt = -1;
    u.maus.haken().verbindenAktiv = [&] { return aktiv; };
    u.maus.haken().verbindenZweiterSchritt = [&] {
        zeileBeimSchritt = u.z.auswahl.AktuelleZeile;
        aktiv = false;
    };
    u.maus.druecken(Mm(15, 15));
    u.maus.bewegen(Mm(25, 25), true);
    EXPECT_EQ(u.umgebung.toolTips.back(), ToolTipVerbinden);
    u.maus.loslassen(Mm(25, 25), Links);
    EXPECT_EQ(zeileBeimSchritt, 3);
}

struct TipFall {
    int16_t konturModus, mausModus;
    bool verbinden;
    int16_t toolTexte;
    std::string text;
};

class ToolTipTest : public MausTest, public ::testing::WithParamInterface<TipFall> {};

// The position fields show mm with three decimals and a comma, rounded: 12.3456 → "12,346".
TEST_P(ToolTipTest, TextJeModus) {
    const TipFall& f = GetParam();
    tabelle(TabelleAus({{{10000, 10000}}}));
    u.z.ansicht.KonturModus = f.konturModus;
    u.z.ansicht.MausModus = f.mausModus;
    u.z.daten.ToolTexteEin = f.toolTexte;
    u.maus.haken().verbindenAktiv = [&] { return f.verbinden; };
    u.maus.bewegen(Mm(12.3456, 1.5), false);
    EXPECT_EQ(u.umgebung.toolTips.back(), f.text);
    EXPECT_EQ(u.hf.positionX, "12,346");
    EXPECT_EQ(u.hf.positionY, "1,500");
}

// A ToolTexteEin of −1 gives an empty text even in the zoom and connect modes. Contour mode
// changes only the part after Grund.
const std::string Grund = "linke Maustaste Punkt markieren oder verschieben,";
INSTANTIATE_TEST_SUITE_P(
    Faelle, ToolTipTest,
    ::testing::Values(TipFall{0, 0, false, 1, Grund + "recht Maustaste Punkt Text"},
                      TipFall{1, 0, false, 1, Grund + "recht Maustaste Info's zum Objekt"},
                      TipFall{0, 1, false, 1, ToolTipZoom},
                      TipFall{0, 0, true, 1, ToolTipVerbinden}, TipFall{0, 1, false, -1, ""},
                      TipFall{0, 0, true, -1, ""}));

// Starting zoom mode also follows ToolTexteEin −1 and sets an empty tooltip.
TEST_F(MausTest, ToolTexteAusAuchBeimZoomknopf) {
    u.z.daten.ToolTexteEin = -1;
    u.maus.zoomModusStarten();
    EXPECT_EQ(u.umgebung.toolTips.back(), "");
}

}  // namespace
}  // namespace kelvano::test
