// Laufzeit des G-Code-Schreibers für eine Zeichnung mit einer Million Punkten, neben dem
// bloßen Schreiben gleich vieler Bytes als Maßstab.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/Textdatei.h"
#include "core/Zahlen.h"
#include "output/GCodeSchreiben.h"
#include "support/TempOrdner.h"

namespace {

using namespace kelvano;

// Objekte zu je 1000 Punkten auf Kreisen mit ungeraden µm, wie nach einer Kontur
Punkttabelle GrosseZeichnung(int punkte) {
    Punkttabelle t;
    Punktzeile z;
    z.zellen.fill("0");
    z[Pen] = "%100";
    z[XYmin] = "3000";
    t.anhaengen(z);
    z[Werkzeug_Art] = "1 Fräser";
    z[Durchmesser] = "3175";
    z[XYmin] = "100";
    z[Zmin] = "80";
    z[ZPos] = "2500";
    z[Korektur] = " 1";
    for (int i = 0; i < punkte; ++i) {
        const int objekt = i / 1000 + 1;
        z[Pen] = i % 1000 == 0 ? "G00" : "G01";
        const double x = 150000 + 12345.678 * std::cos(i * 0.00628) + objekt;
        const double y = 100000 + 12345.678 * std::sin(i * 0.00628);
        z[XPos] = z[XKorektur] = GanzText(static_cast<long long>(x));
        z[YPos] = z[YKorektur] = GanzText(static_cast<long long>(y));
        z[NR] = GanzText(objekt);
        t.anhaengen(z);
    }
    z[Pen] = "M30";
    t.anhaengen(z);
    return t;
}

void BM_GCodeSchreiben(benchmark::State& state) {
    const Punkttabelle t = GrosseZeichnung(static_cast<int>(state.range(0)));
    test::TempOrdner ordner;
    const std::string pfad = ordner.datei("gross.TXT");
    GCodeOptionen o;
    o.G40Ausgabe = state.range(1) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(GCodeSchreiben(t, o, 5, pfad));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["Bytes"] = static_cast<double>(test::BytesLesen(pfad).size());
}
BENCHMARK(BM_GCodeSchreiben)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

// Maßstab: dieselbe Zahl Bytes fertig im Speicher, nur sicher in die Datei geschrieben
void BM_GleichVieleBytesSchreiben(benchmark::State& state) {
    test::TempOrdner ordner;
    const std::string pfad = ordner.datei("gross.TXT");
    const std::string zeile = "N10000011 G01 X162.345 Y100.678\r\n";
    std::string inhalt;
    for (int i = 0; i < state.range(0); ++i) inhalt += zeile;
    for (auto _ : state) DateiSicherSchreiben(pfad, inhalt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GleichVieleBytesSchreiben)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
