// Laufzeit des Löschens doppelter Punkte (ein Durchgang gegen Zeile für Zeile) und der
// Zeichnungsdatei.
#include <benchmark/benchmark.h>

#include "core/Zahlen.h"
#include "files/DoppeltePunkte.h"
#include "files/Zeichnungsdatei.h"
#include "support/DoppeltePunkteEinfach.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"

namespace {

using namespace kelvano;

// Ein Objekt aus n Punkten im Abstand 100 µm: bei 500 µm fallen vier von fünf weg
Punkttabelle DichteLinie(int n) {
    std::vector<test::Punkt> punkte;
    punkte.reserve(static_cast<size_t>(n));
    // Points lie 100 µm apart on the x axis, all in one object.
    for (int k = 0; k < n; ++k) punkte.push_back({100.0 * k, 0});
    return test::TabelleAus({punkte});
}

void BM_DoppeltePunkteLoeschen(benchmark::State& state) {
    Punkttabelle vorlage = DichteLinie(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The copy and the fakes are set up outside the timed part, so only the deletion is
        // measured.
        state.PauseTiming();
        Punkttabelle t = vorlage;
        Maschinen_Daten daten;
        test::FakeHauptfenster fenster;
        state.ResumeTiming();
        DoppeltePunkteLoeschen(t, daten, fenster);
        // Reading the row count keeps the result in use.
        benchmark::DoNotOptimize(t.anzahl());
    }
    state.SetComplexityN(state.range(0));
}
// Sizes run from 1024 to 65536 in steps of four; Complexity fits the time against the point count.
BENCHMARK(BM_DoppeltePunkteLoeschen)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

// Maßstab: dieselbe Arbeit Zeile für Zeile gelöscht
void BM_DoppeltePunkteZeileFuerZeile(benchmark::State& state) {
    Punkttabelle vorlage = DichteLinie(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Punkttabelle t = vorlage;
        state.ResumeTiming();
        test::DoppeltePunkteEinfach(t, 500);
        benchmark::DoNotOptimize(t.anzahl());
    }
    state.SetComplexityN(state.range(0));
}
// Sizes stop at 16384, a quarter of the largest size in the one-pass run.
BENCHMARK(BM_DoppeltePunkteZeileFuerZeile)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 14)
    ->Complexity();

void BM_ZeichnungTextUndZurueck(benchmark::State& state) {
    Punkttabelle t = DichteLinie(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Round trip: writes the table as drawing-file text and reads it back into a fresh table.
        std::string text = ZeichnungText(t);
        Punkttabelle gelesen;
        ZeichnungAusText(gelesen, std::move(text));
        benchmark::DoNotOptimize(gelesen.anzahl());
    }
    // The items are the points of the table.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZeichnungTextUndZurueck)->Arg(100000);

}  // namespace
