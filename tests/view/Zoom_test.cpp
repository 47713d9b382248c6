// Tests von Zoom und Rollbalken: Grenzen, die vertauschten Viertel, Rollbalkenwerte.
#include <gtest/gtest.h>

#include "support/Tabellen.h"
#include "view/Ansichtsfakes.h"

namespace kelvano::test {
namespace {

// Nach dem ersten Zeichnen: Bildfläche 13600 × 9100, Seitenansicht
struct ZoomTest : ::testing::Test {
    // Every test starts from the page view that the first BildZeichnen sets; the table holds a
    // single object of two points, so object 1 exists and object 0 selects nothing.
    ZoomTest() {
        u.z.tabelle = TabelleAus({{{10000, 10000}, {20000, 30000}}});
        u.bild.BildZeichnen();
    }
    // Returns a reference to the live window, so each read sees the state left by the last call.
    const Sichtfenster& f() const { return u.z.ansicht.fenster; }
    Ansichtsumgebung u;
};

TEST_F(ZoomTest, ErstesZeichnenSetztSeitenansicht) {
    EXPECT_DOUBLE_EQ(f().breite, 13600);
    EXPECT_DOUBLE_EQ(f().hoehe, 9100);
}

TEST_F(ZoomTest, ZoomPlusVerschiebtObenUmBreiteUndLinksUmHoehe) {
    int vorher = u.flaeche.begonnen;
    u.bild.ZoomPlus();
    // The quarter offsets are crossed: oben takes a quarter of the old width, 13600 / 4 = 3400,
    // and links a quarter of the old height, 9100 / 4 = 2275.
    EXPECT_DOUBLE_EQ(f().oben, 13600 / 4.0);
    EXPECT_DOUBLE_EQ(f().links, 9100 / 4.0);
    EXPECT_DOUBLE_EQ(f().breite, 6800);
    EXPECT_DOUBLE_EQ(f().hoehe, 4550);
    // One started redraw per zoom step.
    EXPECT_EQ(u.flaeche.begonnen, vorher + 1);
    const Rollbalken& r = u.umgebung.rollbalken;
    EXPECT_TRUE(u.umgebung.rollbalkenSichtbar);
    EXPECT_TRUE(u.z.ansicht.RollbalkenSichtbar);
    // Horizontal: maximum is the full width, value is links 2275, page step is the window width
    // and the small step a tenth of it, 680; vertical likewise with oben 3400 and 4550 / 10 = 455.
    EXPECT_EQ((std::vector<int32_t>{r.hMax, r.hWert, r.hGross, r.hKlein}),
              (std::vector<int32_t>{13600, 2275, 6800, 680}));
    EXPECT_EQ((std::vector<int32_t>{r.vMax, r.vWert, r.vGross, r.vKlein}),
              (std::vector<int32_t>{9100, 3400, 4550, 455}));
}

TEST_F(ZoomTest, ZoomPlusHaeltUnter100An) {
    // Runs far past the stopping point to show that further ZoomPlus calls change nothing; 9100 /
    // 64 ≈ 142 is still allowed, and the width keeps the page ratio.
    for (int i = 0; i < 20; ++i) u.bild.ZoomPlus();
    // Höhe 9100 / 2^7 < 100: danach bleibt das Fenster stehen
    EXPECT_DOUBLE_EQ(f().hoehe, 9100 / 128.0);
    EXPECT_DOUBLE_EQ(f().breite, 13600 / 128.0);
}

TEST_F(ZoomTest, ZoomMinusUmAnderthalbDannZurSeite) {
    u.bild.ZoomPlus();
    u.z.ansicht.MausModus = 1;
    // ZoomMinus scales by 1.5 (6800 → 10200, 4550 → 6825) and moves oben back by a quarter of the
    // old width, 3400 − 1700, keeping the crossed offsets.
    u.bild.ZoomMinus();
    EXPECT_DOUBLE_EQ(f().breite, 10200);
    EXPECT_DOUBLE_EQ(f().hoehe, 6825);
    EXPECT_DOUBLE_EQ(f().oben, 3400 - 6800 / 4.0);
    // links 2275 − 1137,5 = 1137,5; der Rollbalken rundet auf 1138 und setzt links
    EXPECT_DOUBLE_EQ(f().links, 1138);
    // Leaving mouse mode 1 resets it to 0 and shows the cross cursor again.
    EXPECT_EQ(u.z.ansicht.MausModus, 0);
    EXPECT_EQ(u.umgebung.zeiger.back(), BildZeiger::Kreuz);
    EXPECT_EQ(u.ui.letzterZeiger(), 0);

    // 1,5 × 10200 > 13600: Seitenansicht, Rollbalken verborgen
    u.bild.ZoomMinus();
    // Falling back to the page view resets width and links to the whole picture.
    EXPECT_DOUBLE_EQ(f().breite, 13600);
    EXPECT_DOUBLE_EQ(f().links, 0);
    EXPECT_FALSE(u.umgebung.rollbalkenSichtbar);
    EXPECT_FALSE(u.z.ansicht.RollbalkenSichtbar);
}

TEST_F(ZoomTest, ZoomRechteck) {
    int vorher = u.flaeche.begonnen;
    // Unter 30 in einer Richtung: nichts, kein Neuzeichnen
    u.bild.ZoomRechteck(100, 120, 100, 300);
    // The arguments are x1, x2, y1, y2: the first call spans 20 in x, this one 29.9 in y.
    u.bild.ZoomRechteck(100, 300, 100, 129.9);
    EXPECT_DOUBLE_EQ(f().breite, 13600);
    EXPECT_EQ(u.flaeche.begonnen, vorher);

    // Links nicht unter −60; Seitenverhältnis bleibt, das ganze Rechteck ist sichtbar
    u.bild.ZoomRechteck(3200, -200, 1000, 500);
    EXPECT_DOUBLE_EQ(f().links, -60);  // Rollbalkenwert 0 unverändert: links bleibt
    EXPECT_DOUBLE_EQ(f().oben, 500);
    // The 3400 × 500 rectangle is wider than the page ratio, so the width decides and the height
    // follows: 3400 × 9100 / 13600 = 2275.
    EXPECT_DOUBLE_EQ(f().breite, 3400);
    EXPECT_DOUBLE_EQ(f().hoehe, 2275);
    EXPECT_EQ(u.flaeche.begonnen, vorher + 1);

    // Ohne Ausdehnung: wie Zoom +
    u.bild.ZoomRechteck(700, 700, 900, 900);
    // Half of the previous width 3400.
    EXPECT_DOUBLE_EQ(f().breite, 1700);
}

TEST_F(ZoomTest, ZoomObjektMitRand100) {
    u.z.auswahl.AktuellesObjekt = 0;
    u.bild.ZoomObjekt();
    // Object 0 selects nothing, so the page view stays.
    EXPECT_DOUBLE_EQ(f().breite, 13600);

    int vorher = u.flaeche.begonnen;
    u.z.auswahl.AktuellesObjekt = 1;
    u.bild.ZoomObjekt();
    // Objekt (10, 10) .. (20, 30) mm: x 350 .. 1000, y 7550 .. 8650
    EXPECT_DOUBLE_EQ(f().links, 350);
    EXPECT_DOUBLE_EQ(f().oben, 7550);
    // The object box with border is 650 × 1100, relatively taller than the page, so the height
    // decides and the width follows the page ratio, about 1644.
    EXPECT_DOUBLE_EQ(f().hoehe, 1100);
    EXPECT_DOUBLE_EQ(f().breite, 13600.0 / (9100.0 / 1100));
    EXPECT_EQ(u.flaeche.begonnen, vorher);  // der Aufrufer zeichnet neu
}

TEST_F(ZoomTest, RollbalkenBegrenztUndMinimiertUnveraendert) {
    u.z.ansicht.fenster = {20000.4, -3, 12.4, 3};
    u.umgebung.lage.minimiert = true;
    // While minimised the scrollbars are left alone.
    u.bild.RollbalkenAnpassen();
    EXPECT_FALSE(u.umgebung.rollbalkenSichtbar);

    u.umgebung.lage.minimiert = false;
    u.bild.RollbalkenAnpassen();
    const Rollbalken& r = u.umgebung.rollbalken;
    EXPECT_EQ(r.hWert, 13600);  // nicht über dem Maximum
    EXPECT_EQ(r.vWert, 0);
    // 12.4 becomes 12, and its tenth, 1.24, becomes 1.
    EXPECT_EQ(r.hGross, 12);
    EXPECT_EQ(r.hKlein, 1);  // mindestens 1
    // The clamped scrollbar value is written back, so links moves from 20000.4 to 13600 and oben
    // from −3 to 0.
    EXPECT_DOUBLE_EQ(f().links, 13600);

    // Rollen setzt den Rand und zeichnet neu
    int vorher = u.flaeche.begonnen;
    // false selects the vertical bar, which sets oben.
    u.bild.Rollen(false, 700);
    EXPECT_DOUBLE_EQ(f().oben, 700);
    EXPECT_EQ(u.flaeche.begonnen, vorher + 1);
}

}  // namespace
}  // namespace kelvano::test
