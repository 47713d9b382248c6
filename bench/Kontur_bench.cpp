// Laufzeit der Werkzeugradiuskorrektur über die ganze Zeichnung: geschlossene Objekte aus je 100
// Punkten; die Kosten sollen mit den Punkten wachsen, nicht mit Objekten × Zeilen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/Anzeige.h"
#include "core/Oberflaeche.h"
#include "geometry/Kontur.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::Punkt;

// punkte Punkte in geschlossenen Vielecken aus je 100 Zeilen (99 Ecken und der Schlusspunkt),
// Seite "links", Fräser 3,175 mm, nebeneinander im 50-mm-Raster
Programmzustand Vielecke(int punkte) {
    constexpr int JeObjekt = 100;
    std::vector<std::vector<Punkt>> objekte;
    const double pi = 4 * std::atan(1.0);
    for (int i = 0; i < punkte / JeObjekt; ++i) {
        const double mx = 50000.0 * (i % 100), my = 50000.0 * (i / 100);
        std::vector<Punkt> ecken;
        for (int j = 0; j < JeObjekt - 1; ++j) {
            double w = 2 * pi * j / (JeObjekt - 1);
            ecken.push_back(
                {std::floor(mx + 20000 * std::cos(w)), std::floor(my + 20000 * std::sin(w))});
        }
        ecken.push_back(ecken.front());
        objekte.push_back(std::move(ecken));
    }
    Programmzustand z;
    z.tabelle = test::TabelleAus(objekte);
    for (int r = 2; r <= z.tabelle.anzahl() - 1; ++r) {
        z.tabelle.setzeText(r, Korektur, " 2");
        z.tabelle.setzeText(r, Durchmesser, "3175");
    }
    return z;
}

void BM_AlleKonturen(benchmark::State& state) {
    const int punkte = static_cast<int>(state.range(0));
    Programmzustand z = Vielecke(punkte);
    StilleOberflaeche ui;
    StilleAnzeige anzeige;
    // Die Rechnung schreibt bei jedem Durchgang dieselben Werte: die Tabelle bleibt Eingabe
    for (auto _ : state) {
        AlleKonturenBerechnen(z, ui, anzeige);
        benchmark::DoNotOptimize(z.tabelle.text(2, XKorektur).data());
    }
    state.SetItemsProcessed(state.iterations() * punkte);
    state.counters["Objekte"] = punkte / 100.0;
}
BENCHMARK(BM_AlleKonturen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvano
