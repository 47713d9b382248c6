// Tests der Rasterung: Beschneiden weit außerhalb, Umkehren hebt sich auf, Muster.
#include <gtest/gtest.h>

#include "view/fenster/BildRaster.h"

namespace kelvano::test {
namespace {

struct Strecke {
    double x1, y1, x2, y2;
};

// Bildfläche 1500 × 1500 Bildeinheiten = 100 × 100 Pixel, Seitenansicht
struct BildRasterTest : ::testing::Test {
    BildRasterTest() { raster.beginnen(1500, 1500, {0, 0, 1500, 1500}); }
    int geaendert() const {
        int n = 0;
        const QImage& b = raster.bild();
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) n += (b.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
        return n;
    }
    BildRaster raster;
};

TEST_F(BildRasterTest, UmkehrenZweimalStelltHerAuchWeitAusserhalb) {
    const Strecke strecken[] = {
        {-1e6, -1e6 + 300, 1e6, 1e6 + 300},  // schräg durchs Bild, Enden weit draußen
        {-50, 300, 14000, 300},              // waagrecht
        {700, -1e12, 700, 1e12},             // senkrecht, riesige Werte
        {1e15, 0, -1e15, 1499},              // fast waagrecht über alles
        {750, 750, 750, 750},                // ein Punkt
        {-3000, -10, 5000, -3000},           // ganz außerhalb
    };
    const Linienart arten[] = {Linienart::Durchgezogen, Linienart::Gestrichelt,
                               Linienart::Gepunktet, Linienart::StrichPunkt,
                               Linienart::StrichPunktPunkt};
    for (const Strecke& s : strecken)
        for (Linienart art : arten) {
            raster.umkehrLinie(s.x1, s.y1, s.x2, s.y2, art);
            raster.umkehrLinie(s.x1, s.y1, s.x2, s.y2, art);
            ASSERT_EQ(geaendert(), 0) << s.x1 << " " << s.y1 << " " << int(art);
            raster.umkehrRechteck(s.x1, s.y1, s.x2, s.y2, art);
            raster.umkehrRechteck(s.x1, s.y1, s.x2, s.y2, art);
            ASSERT_EQ(geaendert(), 0) << s.x1 << " " << s.y1 << " " << int(art);
        }
    // Sichtbare Strecken ändern beim ersten Mal wirklich Pixel
    raster.umkehrLinie(-1e6, -1e6 + 300, 1e6, 1e6 + 300, Linienart::Durchgezogen);
    EXPECT_EQ(geaendert(), 80);  // y = x + 20 für x = 0 .. 79
}

TEST_F(BildRasterTest, MusterUndEndpunkte) {
    // Waagrecht von Pixel 0 bis 30 in Zeile 10: strichpunktpunktiert 9 an, 3 aus, 3 an ...
    raster.linie(0, 150, 450, 150, Farben::Hellrot, Linienart::StrichPunktPunkt);
    std::string muster;
    for (int x = 0; x <= 30; ++x) muster += raster.bild().pixel(x, 10) == 0xFFFF0000u ? '#' : '.';
    EXPECT_EQ(muster, "#########...###...###...#######");
    // Durchgezogen mit beiden Endpunkten; gefülltes Quadrat der halben Seite 5 = 1 Pixel
    raster.linie(150, 300, 150, 600, Farben::Schwarz, Linienart::Durchgezogen);
    EXPECT_EQ(raster.bild().pixel(10, 20), 0xFF000000u);
    EXPECT_EQ(raster.bild().pixel(10, 40), 0xFF000000u);
    EXPECT_EQ(raster.bild().pixel(10, 41), 0xFFFFFFFFu);
    raster.gefuelltesRechteck(745, 745, 755, 755, Farben::Hellcyan);
    EXPECT_EQ(raster.bild().pixel(50, 50), 0xFF00FFFFu);
    EXPECT_EQ(raster.bild().pixel(51, 50), 0xFFFFFFFFu);
    EXPECT_EQ(raster.bild().pixel(49, 50), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace kelvano::test

namespace kelvano::test {
namespace {

// Gefüllte Quadrate (Startpunkte, Auswahl) liegen beim Zoomen oft ganz außerhalb des Bildes
TEST_F(BildRasterTest, GefuellteRechteckeAusserhalbSchreibenNichts) {
    const Strecke rechtecke[] = {
        {-400, 700, -200, 800},    // links
        {1700, 700, 1900, 800},    // rechts
        {700, -400, 800, -200},    // oben
        {700, 1700, 800, 1900},    // unten
        {-400, -400, -200, -200},  // links oben
        {1e12, 1e12, 2e12, 2e12},  // weit draußen
    };
    for (const Strecke& r : rechtecke) {
        raster.gefuelltesRechteck(r.x1, r.y1, r.x2, r.y2, 12);
        EXPECT_EQ(geaendert(), 0) << r.x1 << " " << r.y1;
    }
    raster.gefuelltesRechteck(-400, 700, 20, 800, 12);  // ragt ins Bild: nur der Rand
    EXPECT_GT(geaendert(), 0);
}

}  // namespace
}  // namespace kelvano::test
