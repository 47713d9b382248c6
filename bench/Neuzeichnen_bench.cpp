// Neuzeichnen großer Tabellen gegen gebündeltes QPainter::drawLines derselben Strecken.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <random>
#include <vector>

#include "Anwendung.h"
#include "core/Zahlen.h"
#include "view/Bild.h"
#include "view/fenster/BildRaster.h"

namespace kelvano {
namespace {

// Fenster 1013 × 757 Pixel: 45 Bildeinheiten je mm, Bild 907 × 607 Pixel, 3 Pixel je mm
class FesteUmgebung : public Bildumgebung {
  public:
    // The size is in image units: 1013 × 757 pixels at 15 units each, which is 45 units per mm at
    // 3 pixels per mm.
    Fensterlage fensterlage() const override { return {1013 * 15.0, 757 * 15.0, false}; }
    // Scroll bars, pointer and tooltip are ignored, so only the drawing is measured.
    void rollbalkenZeigen(const Rollbalken&) override {}
    void rollbalkenVerbergen() override {}
    void bildZeigerSetzen(BildZeiger) override {}
    void bildToolTipSetzen(const std::string&) override {}
};

struct Punkt {
    double x, y;  // µm
};

// Objekte aus je 100 aneinanderhängenden Strecken, zufällig im Arbeitsbereich 300 × 200 mm
std::vector<std::vector<Punkt>> Objekte(int strecken) {
    // The seed is fixed, so BM_Neuzeichnen and BM_DrawLinesReferenz draw the same segments for the
    // same argument.
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> ort(10000, 190000), schritt(-3000, 3000);
    std::vector<std::vector<Punkt>> objekte;
    // Each object takes up to 100 segments and has one point more than it has segments; 250
    // segments give objects of 100, 100 and 50.
    for (int rest = strecken; rest > 0; rest -= 100) {
        std::vector<Punkt> objekt;
        // The start x is scaled by 1.5 to 15–285 mm across the 300 mm width, while y stays at
        // 10–190 mm.
        double x = ort(zufall) * 1.5, y = ort(zufall);
        objekt.push_back({x, y});
        for (int i = 0; i < std::min(rest, 100); ++i) {
            x = std::clamp(x + schritt(zufall), 0.0, 300000.0);
            y = std::clamp(y + schritt(zufall), 0.0, 200000.0);
            objekt.push_back({std::floor(x), std::floor(y)});
        }
        objekte.push_back(std::move(objekt));
    }
    return objekte;
}

// Zeile, wie ein Import sie schreibt
Punktzeile Zeile(const char* pen, double x, double y, int nr) {
    Punktzeile z;
    // Every cell starts as "0"; only the columns an import fills are set below.
    for (auto& zelle : z.zellen) zelle = "0";
    z[Objekt] = GanzText(nr);
    z[Pen] = pen;
    z[Farbe] = "1";
    z[XPos] = ZahlText(x);
    z[YPos] = ZahlText(y);
    z[NR] = GanzText(nr);
    return z;
}

Punkttabelle Tabelle(const std::vector<std::vector<Punkt>>& objekte) {
    Punkttabelle t;
    // The head row comes first, then the objects numbered from 1, then the end row numbered one
    // past the last object.
    t.anhaengen(Zeile("%100", 0, 0, 0));
    int nr = 0;
    for (const auto& objekt : objekte) {
        ++nr;
        for (size_t i = 0; i < objekt.size(); ++i)
            t.anhaengen(Zeile(i == 0 ? "G00" : "G01", objekt[i].x, objekt[i].y, nr));
    }
    t.anhaengen(Zeile("M30", 0, 0, nr + 1));
    return t;
}

void BM_Neuzeichnen(benchmark::State& state) {
    AnwendungSicherstellen();
    Programmzustand z;
    z.tabelle = Tabelle(Objekte(static_cast<int>(state.range(0))));
    // Row 2 is the first point of object 1, right after the head row.
    z.auswahl.AktuelleZeile = 2;
    z.auswahl.AktuellesObjekt = 1;
    StilleOberflaeche ui;
    StilleAnzeige hf;
    FesteUmgebung umgebung;
    BildRaster raster;
    BildVerwaltung bild(z, ui, hf, raster, umgebung);
    for (auto _ : state) {
        bild.BildZeichnen();
        // Reading the pixels keeps the drawing from being optimised away.
        benchmark::DoNotOptimize(raster.bild().constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DrawLinesReferenz(benchmark::State& state) {
    AnwendungSicherstellen();
    std::vector<QLineF> linien;
    // 3 pixels per mm with y flipped about 600 px (200 mm), so the point (100000, 50000) µm lands
    // at (300, 450).
    for (const auto& objekt : Objekte(static_cast<int>(state.range(0))))
        for (size_t i = 1; i < objekt.size(); ++i)
            linien.emplace_back(3 * objekt[i - 1].x / 1000, 600 - 3 * objekt[i - 1].y / 1000,
                                3 * objekt[i].x / 1000, 600 - 3 * objekt[i].y / 1000);
    QImage bild(907, 607, QImage::Format_RGB32);
    for (auto _ : state) {
        // The image is filled white on each pass, so every pass draws into a blank image the way a
        // redraw does.
        bild.fill(0xFFFFFFFFu);
        QPainter maler(&bild);
        maler.setPen(QPen(Qt::black, 1));
        maler.drawLines(linien.data(), static_cast<int>(linien.size()));
        // Painting ends before the pixels are read.
        maler.end();
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Neuzeichnen)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLinesReferenz)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvano
