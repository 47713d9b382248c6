// Laufzeit des Zusammenfassens: lose Strecken, die Ketten bilden, gemischt und teils umgedreht.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/Zahlen.h"
#include "files/Zusammenfassen.h"
#include "support/FakeFortschritt.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::Punkt;

// anzahl Strecken in Ketten von 1 .. laengste Strecken; jede Kette in ihrem eigenen Streifen,
// damit sich nur Nachbarn derselben Kette berühren. Ergebnis: Tabelle und Zahl der Ketten.
Punkttabelle Streckenketten(int anzahl, int laengste, unsigned saat, int& ketten) {
    std::mt19937 zufall(saat);
    auto zahl = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    std::vector<std::vector<Punkt>> strecken;
    ketten = 0;
    while (static_cast<int>(strecken.size()) < anzahl) {
        int laenge = std::min(zahl(1, laengste), anzahl - static_cast<int>(strecken.size()));
        Punkt p{0, 1000000.0 * ketten};
        for (int i = 0; i < laenge; ++i) {
            Punkt q{p.x + zahl(1000, 5000), p.y + zahl(-3000, 3000)};
            if (zahl(0, 1))
                strecken.push_back({p, q});
            else
                strecken.push_back({q, p});
            p = q;
        }
        ++ketten;
    }
    std::shuffle(strecken.begin(), strecken.end(), zufall);
    return test::TabelleAus(strecken);
}

void Zusammenfassen(benchmark::State& state, int laengste) {
    const int anzahl = static_cast<int>(state.range(0));
    int ketten = 0;
    const Punkttabelle vorlage = Streckenketten(anzahl, laengste, 17, ketten);
    int objekte = 0;
    long ereignisse = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Programmzustand z;
        z.tabelle = vorlage;
        test::FakeOberflaeche ui;
        test::FakeHauptfenster fenster;
        test::FakeFortschritt fortschritt;
        state.ResumeTiming();
        {
            test::FakeDateiauswahl auswahl;
            Befehlskontext kk = test::Kontext(z, ui, auswahl, fenster);
            DXF_Daten_zusammenfassen(kk, fortschritt);
        }
        objekte = z.auswahl.ObjektAnzahl;
        ereignisse = ui.ereignisRunden;
    }
    state.counters["Ketten"] = ketten;
    state.counters["Objekte"] = objekte;  // muss gleich Ketten sein
    state.counters["Ereignisrunden"] = static_cast<double>(ereignisse);
}

void BM_Zusammenfassen(benchmark::State& state) {
    Zusammenfassen(state, 100);
}

// Vergleich: dieselben Schleifen Paar für Paar auf der Tabelle (nach _PU, ohne Fenster)
class OhneTakt : public Verbindungstakt {
  public:
    void runde(int, int) override {}
    void schritt(int, int, int, long long) override {}
    bool abgebrochen() override { return false; }
};

void BM_ZusammenfassenZeilenweise(benchmark::State& state) {
    int ketten = 0;
    const Punkttabelle vorlage = Streckenketten(static_cast<int>(state.range(0)), 100, 17, ketten);
    for (auto _ : state) {
        state.PauseTiming();
        Programmzustand z;
        z.tabelle = vorlage;
        test::FakeOberflaeche ui;
        test::FakeHauptfenster fenster;
        OhneTakt takt;
        DXF_Daten_zusammenfassen_PU(z);
        state.ResumeTiming();
        ObjekteZusammenfassenZeilenweise(z, takt, ui, fenster);
    }
}
// Eine einzige Kette: das wachsende Objekt wird immer wieder umgekehrt und verschoben
void BM_ZusammenfassenEineKette(benchmark::State& state) {
    Zusammenfassen(state, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_Zusammenfassen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 100 000 lose Strecken in Ketten von bis zu zehn
void BM_ZusammenfassenKurzeKetten(benchmark::State& state) {
    Zusammenfassen(state, 10);
}
BENCHMARK(BM_ZusammenfassenKurzeKetten)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZusammenfassenEineKette)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZusammenfassenZeilenweise)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvano
