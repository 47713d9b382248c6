// Der ganze Importweg auf einer Zeichnung in Anwendergröße und der Speicher der Tabelle je Zeile.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "DxfErzeuger.h"
#include "core/Befehlskontext.h"
#include "files/Importbefehle.h"
#include "files/Zeichnungsdatei.h"
#include "support/FakeFortschritt.h"

namespace kelvano {
namespace {

std::string TempPfad(const char* name) {
    return "/tmp/kelvano_bench_" + std::to_string(::getpid()) + "_" + name;
}

// "Importieren DXF" ohne Verbinden und Speichern als Zeichnungsdatei: Lesen, Zerlegen in
// Zeilen, Schieben, Nummerieren, doppelte Punkte, Schreiben. 10 MB wie eine gemessene Zeichnung.
void BM_ImportGanz(benchmark::State& state) {
    const std::string dxf = TempPfad("gross.dxf"), klw = TempPfad("gross.KLW");
    bench::GrosseDxfSchreiben(dxf, 1);
    long zeilen = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        Programmzustand z;
        StilleOberflaeche ui;
        FesteDateiauswahl wahl(dxf);
        StilleAnzeige anzeige;
        Fensteroeffner oeffner;
        Dienste dienste;
        Befehlswache wache;
        Befehlskontext k{z, ui, wahl, anzeige, anzeige, oeffner, dienste, wache};
        test::FakeFortschritt fortschritt;
        DxfGedaechtnis gedaechtnis;
        BefehlImportDxf(k, fortschritt, gedaechtnis);
        ZeichnungSpeichern(z.tabelle, klw, ui);
        zeilen = z.tabelle.anzahl();
        bytes = z.tabelle.speicherBytes();
    }
    state.counters["Zeilen"] = static_cast<double>(zeilen);
    state.counters["BytesJeZeile"] = static_cast<double>(bytes) / static_cast<double>(zeilen);
    std::remove(dxf.c_str());
    std::remove(klw.c_str());
}
BENCHMARK(BM_ImportGanz)->Unit(benchmark::kMillisecond)->Iterations(3);

// Eine Million Zeilen, wie ein Import sie schreibt, und danach die Zellen, die die Kontur
// schreibt (Winkel mit Nachkommastellen): Bytes je Zeile
void BM_TabelleSpeicherJeZeile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double jeZeileImport = 0, jeZeileKontur = 0;
    for (auto _ : state) {
        Punkttabelle t;
        Punkttabelle::Zellen vorlage{};
        vorlage.fill(t.kodierenZahl(0));
        vorlage[Werkzeug_Art] = t.kodieren("1 (Fräser)");
        for (int k = 0; k < n; ++k) {
            Punkttabelle::Zellen z = vorlage;
            z[Pen] = t.kodieren(k % 20 == 0 ? "G00" : "G01");
            z[XPos] = t.kodierenZahl(k % 300000);
            z[YPos] = t.kodierenZahl(k % 200000);
            z[NR] = z[Objekt] = t.kodierenZahl(k / 20);
            t.anhaengen(z);
        }
        jeZeileImport = static_cast<double>(t.speicherBytes()) / n;
        for (int r = 1; r <= n; ++r) t.setzeText(r, Winkel, std::to_string(r % 36000) + ",5");
        jeZeileKontur = static_cast<double>(t.speicherBytes()) / n;
        benchmark::DoNotOptimize(t);
    }
    state.counters["BytesJeZeile"] = jeZeileImport;
    state.counters["BytesJeZeileMitWinkeln"] = jeZeileKontur;
}
BENCHMARK(BM_TabelleSpeicherJeZeile)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kelvano
