// Fenstertests der Zeichenansicht: Pixel des Bildes, Maus mit QTest, Rollbalken, Meldungsfeld.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <random>

#include "core/Zahlen.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"
#include "view/fenster/Kontext_Picture.h"
#include "view/fenster/Zeichenansicht.h"

namespace kelvano::test {
namespace {

// Hauptfenster 1013 × 800 Pixel: Arbeitsbereich 300 × 200 mm mit 45 Bildeinheiten je mm,
// also 3 Pixel je mm; Bild 907 × 607 Pixel, (x, y) mm -> Pixel (3x, 600 − 3y)
struct ZeichenansichtTest : ::testing::Test {
    ZeichenansichtTest() {
        // Ohne Rahmen ist die Außengröße genau die feste Größe
        host.setWindowFlag(Qt::FramelessWindowHint);
        host.setFixedSize(1013, 800);
        // The view gets host as parent, so host deletes it; hf is passed in both main window
        // roles.
        ansicht = new Zeichenansicht(z, ui, hf, hf, &host);
        ansicht->move(80, 40);
        host.show();
        ansicht->ansichtZuruecksetzen();
    }
    // The only way test tables reach the view: replace the table, then redraw.
    void zeichnen(Punkttabelle t) {
        z.tabelle = std::move(t);
        ansicht->neuZeichnen();
    }
    // Reads the drawn raster, not the screen, and drops alpha so expectations are plain 0xRRGGBB.
    QRgb pixel(int x, int y) const { return ansicht->bildInhalt().pixel(x, y) & 0xFFFFFFu; }
    QWidget* bild() const { return ansicht->bild(); }
    // Sends the move event directly so that the button state can be given; the default holds the
    // left button down for dragging, NoButton means hovering.
    void bewegen(QPoint p, Qt::MouseButtons knoepfe = Qt::LeftButton) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), bild()->mapToGlobal(QPointF(p)), Qt::NoButton,
                      knoepfe, Qt::NoModifier);
        QApplication::sendEvent(bild(), &e);
    }

    Programmzustand z;
    FakeOberflaeche ui;
    FakeHauptfenster hf;
    QWidget host;
    Zeichenansicht* ansicht;
};

TEST_F(ZeichenansichtTest, SeitenansichtGeometrie) {
    zeichnen(TabelleAus({{{10000, 20000}}}));
    EXPECT_EQ(host.frameGeometry().size(), QSize(1013, 800));
    EXPECT_DOUBLE_EQ(z.ansicht.Massstab, 45);
    EXPECT_EQ(bild()->objectName(), "Picture1");
    EXPECT_EQ(bild()->size(), QSize(907, 607));
    EXPECT_TRUE(bild()->isVisible());
    EXPECT_EQ(bild()->cursor().shape(), Qt::CrossCursor);
    // The page view needs no scrollbars.
    EXPECT_TRUE(ansicht->hScroll()->isHidden());
    // Arbeitsbereich gepunktet hellblau (3 an, 3 aus); links liegt die Y-Achse darüber
    EXPECT_EQ(pixel(900, 0), 0x0000FFu);
    EXPECT_EQ(pixel(4, 0), 0xFFFFFFu);
}

TEST_F(ZeichenansichtTest, StartquadratHellrotUndNegativerBezug) {
    zeichnen(TabelleAus({{{10000, 20000}}}));
    // Start point (10, 20) mm lies at pixel (30, 600 − 60); one pixel further right is already
    // white.
    EXPECT_EQ(pixel(30, 540), 0xFF0000u);
    EXPECT_EQ(pixel(31, 540), 0xFFFFFFu);

    // Bezug −50 mm bei 300 mm Arbeitsbereich: Materialnullpunkt bei 250 mm
    Punkttabelle t = TabelleAus({{{0, 0}}});
    t.setzeText(1, XPos, "-50000");
    zeichnen(std::move(t));
    // 250 mm × 3 = 750 px on the bottom line of the working area.
    EXPECT_EQ(pixel(750, 600), 0xFF0000u);
    // Achsen strichpunktiert hellgrün nach rechts und nach oben
    EXPECT_EQ(pixel(752, 600), 0x00FF00u);
    EXPECT_EQ(pixel(750, 598), 0x00FF00u);
    EXPECT_EQ(pixel(760, 600), 0xFFFFFFu);  // Lücke nach dem 9 Pixel langen Strich
}

TEST_F(ZeichenansichtTest, AuswahlquadrateSeiteUndGezoomt) {
    z.auswahl.AktuellesObjekt = 1;
    // Punkte (60, 40) und (90, 40) mm bei Pixel (180, 480) und (270, 480)
    zeichnen(TabelleAus({{{60000, 40000}, {90000, 40000}}}));
    // Halbe Seite 25 Bildeinheiten = 1,67 Pixel: Rand bei ±2 Pixel
    EXPECT_EQ(pixel(178, 478), 0x0000FFu);  // gepunktet nach dem G00
    EXPECT_EQ(pixel(268, 480), 0x0000FFu);  // durchgezogen, über der schwarzen Linie
    // Just inside the second square the black line shows through.
    EXPECT_EQ(pixel(269, 480), 0x000000u);
    EXPECT_EQ(pixel(272, 482), 0x0000FFu);

    // Gezoomt (Fenster ab (2275, 3400), 2/15 Pixel je Einheit): der Startpunkt liegt bei
    // Pixel (56,7, 506,7), halbe Seite 8 Einheiten ≈ 1 Pixel: Rand 56 .. 58, 506 .. 508
    ansicht->zoomPlus();
    // After zooming the scrollbars appear.
    EXPECT_TRUE(ansicht->hScroll()->isVisible());
    EXPECT_EQ(pixel(56, 506), 0x0000FFu);
    EXPECT_EQ(pixel(58, 508), 0x0000FFu);
    EXPECT_EQ(pixel(55, 505), 0xFFFFFFu);
}

TEST_F(ZeichenansichtTest, VersatzbahnBeginntInDerEcke) {
    Punkttabelle t = TabelleAus({{{10000, 20000}}});
    t.setzeText(2, XKorektur, "10000");
    t.setzeText(2, YKorektur, "20000");
    z.ansicht.KonturModus = 1;
    // Row 2 holds the offset values; contour mode 1 draws the offset path starting from the corner
    // (0, 600).
    zeichnen(std::move(t));
    // Gepunktet hellrot von (0, 600) nach (30, 540): Pixel 0 .. 2 an, 3 .. 5 aus
    EXPECT_EQ(pixel(0, 600), 0xFF0000u);
    EXPECT_EQ(pixel(1, 598), 0xFF0000u);
    EXPECT_EQ(pixel(2, 596), 0xFFFFFFu);
}

TEST_F(ZeichenansichtTest, ZuKleinesFensterVerbirgtBild) {
    zeichnen(TabelleAus({{{10000, 20000}}}));
    host.setFixedSize(100, 100);
    ansicht->neuZeichnen();
    // A host of 100 × 100 is too small, so the picture is hidden rather than drawn; restoring the
    // size shows it again on the next redraw.
    EXPECT_TRUE(bild()->isHidden());
    host.setFixedSize(1013, 800);
    ansicht->neuZeichnen();
    EXPECT_TRUE(bild()->isVisible());
}

TEST_F(ZeichenansichtTest, FassenPlusMinus03mmUndZiehen) {
    zeichnen(TabelleAus({{{0, 0}, {10000, 10000}, {20000, 0}}}));
    z.auswahl.AktuelleZeile = 3;
    z.auswahl.AktuellesObjekt = 1;
    // 0,01 mm je Pixel (0,45 Bildeinheiten); der Punkt (10, 10) mm liegt bei Pixel (200, 100)
    z.ansicht.fenster = {360, 8505, 408, 273};
    ansicht->neuZeichnen();
    struct Fall {
        QPoint druck;
        int modus;
    } faelle[] = {{{230, 100}, 0}, {{229, 100}, 3}, {{200, 70}, 0}, {{200, 71}, 3}};
    for (const Fall& f : faelle) {
        QTest::mousePress(bild(), Qt::LeftButton, {}, f.druck);
        EXPECT_EQ(z.ansicht.MausModus, f.modus) << f.druck.x() << "," << f.druck.y();
        // No release is sent, so the button state is cleared by hand before the next press.
        z.ansicht.maus.MausTasteUnten = false;
    }
    QTest::mousePress(bild(), Qt::LeftButton, {}, QPoint(200, 100));
    ASSERT_EQ(z.ansicht.MausModus, 3);
    bewegen(QPoint(300, 100));
    QTest::mouseRelease(bild(), Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_EQ(z.tabelle.text(3, XPos), "11000");
    // Dragging 100 pixels = 1 mm moves X from 10000 to 11000; Y is unchanged.
    EXPECT_EQ(z.tabelle.text(3, YPos), "10000");
}

TEST_F(ZeichenansichtTest, RahmenwahlMitUmgekehrtemGummiband) {
    // Punkt (50, 160) mm bei Pixel (150, 120)
    zeichnen(TabelleAus({{{10000, 10000}}, {{50000, 160000}}}));
    QTest::mousePress(bild(), Qt::LeftButton, {}, QPoint(100, 100));
    bewegen(QPoint(200, 150));
    // Weiß umgekehrt; die Ecke an der Druckstelle hat das erste Entfernen schon umgekehrt
    EXPECT_EQ(pixel(101, 100), 0x000000u);
    EXPECT_EQ(pixel(200, 101), 0x000000u);
    bewegen(QPoint(220, 170));
    // Inverting the old frame a second time restores the white.
    EXPECT_EQ(pixel(200, 101), 0xFFFFFFu);  // alter Rahmen entfernt
    EXPECT_EQ(pixel(220, 101), 0x000000u);
    EXPECT_EQ(pixel(101, 100), 0x000000u);
    QTest::mouseRelease(bild(), Qt::LeftButton, {}, QPoint(220, 170));
    // The point (50, 160) mm at pixel (150, 120) lies inside the frame 100 … 220 × 100 … 170, so
    // row 3 of object 2 becomes selected.
    EXPECT_EQ(z.auswahl.AktuelleZeile, 3);
    EXPECT_EQ(z.auswahl.AktuellesObjekt, 2);
    EXPECT_EQ(hf.punktNr, "3");
    EXPECT_EQ(pixel(220, 101), 0xFFFFFFu);  // neu gezeichnet
    // The release point 220 px / 3 px per mm = 73,333 mm.
    EXPECT_EQ(hf.positionX, "73,333");
}

TEST_F(ZeichenansichtTest, ZoommodusUndRollbalken) {
    zeichnen(TabelleAus({{{10000, 20000}}}));
    ansicht->zoomModusStarten();
    EXPECT_NE(bild()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(bild()->toolTip(), "linke Maustaste + Zoom / recht Maustaste - Zoom ");
    QTest::mouseClick(bild(), Qt::LeftButton, {}, QPoint(300, 300));
    // A left click in zoom mode zooms in once and ends the mode.
    EXPECT_DOUBLE_EQ(z.ansicht.fenster.breite, 6800);
    EXPECT_EQ(z.ansicht.MausModus, 0);
    EXPECT_EQ(bild()->cursor().shape(), Qt::CrossCursor);
    QScrollBar* h = ansicht->hScroll();
    QScrollBar* v = ansicht->vScroll();
    EXPECT_EQ(h->objectName(), "HScroll1");
    EXPECT_TRUE(h->isVisible());
    // The bars sit directly below and to the right of the 907 × 607 picture.
    EXPECT_EQ(h->geometry().topLeft(), QPoint(0, 607));
    EXPECT_EQ(h->width(), 907);
    EXPECT_EQ(v->geometry().topLeft(), QPoint(907, 0));
    EXPECT_EQ(v->height(), 607);
    EXPECT_EQ(h->maximum(), 13600);
    EXPECT_EQ(h->value(), 2275);
    EXPECT_EQ(h->pageStep(), 6800);

    // Rollen setzt den linken Rand
    h->setValue(500);
    // Moving the bar writes links through the bar's value signal.
    EXPECT_DOUBLE_EQ(z.ansicht.fenster.links, 500);

    ansicht->zoomModusStarten();
    QTest::mouseClick(bild(), Qt::RightButton, {}, QPoint(300, 300));
    // A right click zooms out by 1.5: 6800 → 10200.
    EXPECT_DOUBLE_EQ(z.ansicht.fenster.breite, 10200);
    EXPECT_EQ(z.ansicht.MausModus, 0);
    EXPECT_EQ(bild()->cursor().shape(), Qt::CrossCursor);
}

TEST_F(ZeichenansichtTest, GrossesBildBleibtGanzErreichbar) {
    // 4000 Pixel breit: Bildfläche über 32767 Bildeinheiten
    host.setFixedSize(4000, 2500);
    zeichnen(TabelleAus({{{10000, 20000}}}));
    ansicht->zoomPlus();
    QScrollBar* h = ansicht->hScroll();
    // The maximum exceeds the 16-bit limit 32767, yet the last value still reaches links exactly.
    EXPECT_GT(h->maximum(), 32767);
    h->setValue(h->maximum());
    EXPECT_DOUBLE_EQ(z.ansicht.fenster.links, h->maximum());
}

TEST_F(ZeichenansichtTest, ToolTexteAusKeinTooltip) {
    zeichnen(TabelleAus({{{10000, 20000}}}));
    bewegen(QPoint(50, 50), Qt::NoButton);
    EXPECT_EQ(bild()->toolTip(),
              "linke Maustaste Punkt markieren oder verschieben,recht Maustaste Punkt Text");
    // −1 switches tooltips off, both in zoom mode and while hovering.
    z.daten.ToolTexteEin = -1;
    ansicht->zoomModusStarten();
    EXPECT_EQ(bild()->toolTip(), "");
    bewegen(QPoint(60, 50), Qt::NoButton);
    EXPECT_EQ(bild()->toolTip(), "");
}

TEST_F(ZeichenansichtTest, Meldungsfeld) {
    // An empty table still gives a picture to host the message label.
    zeichnen(TabelleAus({}));
    ansicht->meldungsfeld("Daten werden geladen");
    auto* feld = bild()->findChild<QLabel*>("Meldungsfeld");
    ASSERT_NE(feld, nullptr);
    EXPECT_TRUE(feld->isVisible());
    EXPECT_EQ(feld->text(), "Daten werden geladen");
    EXPECT_TRUE(feld->font().bold());
    EXPECT_EQ(feld->font().pointSize(), 18);
    // An empty text hides the label.
    ansicht->meldungsfeld("");
    EXPECT_FALSE(feld->isVisible());
}

TEST_F(ZeichenansichtTest, RechteTasteImKonturmodusOeffnetEigenschaften) {
    int dialoge = 0;
    QObject::connect(ansicht, &Zeichenansicht::punktDialogGewuenscht, [&] { ++dialoge; });
    zeichnen(TabelleAus({{{10000, 20000}, {40000, 20000}}}));
    z.auswahl.AktuelleZeile = 2;
    z.auswahl.AktuellesObjekt = 1;
    // Punktmodus: rechte Taste auf dem gefassten Punkt will den Punktdialog
    QTest::mouseClick(bild(), Qt::RightButton, {}, QPoint(30, 540));
    // Pixel (30, 540) is the start point (10, 20) mm of the selected row.
    EXPECT_EQ(dialoge, 1);
    z.ansicht.KonturModus = 1;
    QTest::mouseClick(bild(), Qt::RightButton, {}, QPoint(300, 300));
    ASSERT_NE(ansicht->kontextFenster(), nullptr);
    EXPECT_TRUE(ansicht->kontextFenster()->isVisible());
    EXPECT_TRUE(hf.gesperrt);
    // In contour mode the right button opens the properties window and locks the main window
    // instead of asking for the point dialog.
    EXPECT_EQ(dialoge, 1);
    // Closing it releases the lock before the fixture is torn down.
    ansicht->kontextFenster()->close();
}

}  // namespace
}  // namespace kelvano::test

namespace kelvano::test {
namespace {

// Zufällige Bedienfolgen (zoomen, rollen, Objekt wählen, klicken, ziehen) auf Zeichnungen mit
// Punkten weit außerhalb: nichts darf außerhalb des Bildspeichers schreiben oder abstürzen
TEST_F(ZeichenansichtTest, ZufaelligeBedienungBleibtImBild) {
    // A fixed seed makes every run replay the same sequence.
    std::mt19937 zufall(4711);
    auto zahl = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    for (int runde = 0; runde < 6; ++runde) {
        std::vector<std::vector<Punkt>> objekte;
        for (int o = 0; o < zahl(1, 6); ++o) {
            std::vector<Punkt> punkte;
            for (int p = 0; p < zahl(1, 5); ++p)
                punkte.push_back({double(zahl(-400000, 700000)), double(zahl(-300000, 500000))});
            objekte.push_back(punkte);
        }
        Punkttabelle t = TabelleAus(objekte);
        // Random reference offset and Z value in row 1 shift the material zero point as well.
        t.setzeText(1, XPos, GanzText(zahl(-100000, 100000)));
        t.setzeText(1, Z_Max_Zu, GanzText(zahl(0, 900000)));
        z.ansicht.ObjektNummernEin = runde % 2 == 0;
        z.ansicht.KonturModus = static_cast<int16_t>(runde % 3 == 0);
        zeichnen(std::move(t));
        BildVerwaltung& v = ansicht->verwaltung();
        for (int schritt = 0; schritt < 60; ++schritt) {
            // Selections include 0 and numbers past the last object and row.
            z.auswahl.AktuellesObjekt = zahl(0, 7);
            z.auswahl.AktuelleZeile = zahl(0, z.tabelle.anzahl() + 1);
            switch (zahl(0, 7)) {
                case 0:
                    v.ZoomPlus();
                    break;
                case 1:
                    v.ZoomMinus();
                    break;
                case 2:
                    v.ZoomSeite();
                    break;
                case 3:
                    ansicht->zoomObjekt();
                    break;
                case 4:
                    v.ZoomRechteck(zahl(-5000, 20000), zahl(-5000, 20000), zahl(-5000, 15000),
                                   zahl(-5000, 15000));
                    break;
                case 5:
                    v.Rollen(zahl(0, 1) == 1, zahl(0, 40000));
                    break;
                case 6: {
                    QPoint a(zahl(0, 906), zahl(0, 606)), b(zahl(0, 906), zahl(0, 606));
                    QTest::mousePress(bild(), Qt::LeftButton, {}, a);
                    bewegen(b);
                    QTest::mouseRelease(bild(), zahl(0, 1) ? Qt::LeftButton : Qt::RightButton, {},
                                        b);
                    break;
                }
                default:
                    ansicht->zoomModusStarten();
                    break;
            }
            ansicht->neuZeichnen();
        }
        // Return to the page view so that each round starts from the same window.
        ansicht->zoomSeite();
    }
    // Reaching this point without a crash is the result.
    SUCCEED();
}

}  // namespace
}  // namespace kelvano::test

namespace kelvano::test {
namespace {

TEST_F(ZeichenansichtTest, WerkzeugFolgtDemAbbildAuchGezoomtUndGehtMitDerArbeit) {
    // Objekt (10, 20) → (50, 20) mm, also Pixel (30, 540) → (150, 540)
    zeichnen(TabelleAus({{{10000, 20000}, {50000, 20000}}}));
    bool arbeitet = true;
    Anzeigewerte w;
    w.PositionX = 1000;  // 100 Schritte je mm: (10, 20) mm
    w.PositionY = 2000;
    w.AktuellesObjekt = 1;
    w.ErreichteZeile = 3;
    // The view polls two callables: whether work is running and the current display values.
    ansicht->werkzeugQuelleSetzen({[&] { return arbeitet; }, [&] { return w; }});
    const Werkzeuganzeige& wz = ansicht->werkzeuganzeige();
    // One check starts the timer and places the mark at the tool position (30, 540).
    ansicht->werkzeugPruefen();
    EXPECT_TRUE(wz.takt().isActive());
    ASSERT_TRUE(wz.marke());
    EXPECT_EQ(*wz.marke(), QPoint(30, 540));
    auto gezeigt = [&] { return bild()->grab().toImage(); };
    // The screen grab shows the orange trail over the line at 30 mm while the raster keeps it
    // black.
    EXPECT_EQ(gezeigt().pixel(90, 540) & 0xFFFFFFu, 0xFF8000u);

    // Gezoomt auf die Linie (logisch 450 … 2250 bei 8100): die Spur liegt wieder über jedem
    // ihrer Pixel
    z.ansicht.fenster = {300, 7500, 3000, 2000};
    ansicht->neuZeichnen();
    // The mark follows the new zoom only on the next timer tick, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return *wz.marke() != QPoint(30, 540); }, 5000));
    const QImage raster = ansicht->bildInhalt(), oben = gezeigt();
    int schwarz = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if ((raster.pixel(x, y) & 0xFFFFFFu) == 0) {
                ++schwarz;
                // Orange, wo nicht die Marke darüber liegt
                const QRgb farbe = oben.pixel(x, y) & 0xFFFFFFu;
                // 0xC00000 is the mark's colour where it covers the line.
                EXPECT_TRUE(farbe == 0xFF8000u || farbe == 0xC00000u) << x << "," << y;
            }
    EXPECT_GT(schwarz, 100);

    // Eine Position weit außerhalb des Bildes läuft nicht über
    w.PositionX = 2e9;
    w.PositionY = -2e9;
    // A position of 2e9 still gives a mark far to the right, not a wrapped negative value.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wz.marke()->x() > 10000; }, 5000));

    // Die Arbeit endet: Takt steht, das Bild zeigt nur noch die Zeichnung
    arbeitet = false;
    // Once work stops, the timer stops, the mark is cleared and the screen matches the raster
    // pixel for pixel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wz.takt().isActive(); }, 5000));
    EXPECT_FALSE(wz.marke());
    const QImage danach = gezeigt();
    int anders = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            anders += (danach.pixel(x, y) & 0xFFFFFFu) != (raster.pixel(x, y) & 0xFFFFFFu);
    EXPECT_EQ(anders, 0);
}

}  // namespace
}  // namespace kelvano::test
