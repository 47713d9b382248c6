// Kosten eines Treiberschritts je Ausgabeform und Pünktlichkeit der Taktflanken auf der echten Uhr.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Verspaetung.h"
#include "motion/Bewegung.h"
#include "motion/SimulierteUhr.h"
#include "motion/SimulierterPort.h"
#include "platform/SteadyUhr.h"

namespace kelvano {
namespace {

// Ein Treiberschritt gegen einen Port, der nichts tut; die Uhr springt bei jedem Lesen um eine
// Sekunde, so dass kein Warten mitgemessen wird
void BM_TreiberSchritt(benchmark::State& state) {
    Maschinen_Daten d;
    d.AusgabeForm = static_cast<int32_t>(state.range(0));
    d.SpielX = d.SpielY = d.SpielZ = 0;
    Positionen pos;
    NullPort port;
    port.eingang = 0x78;  // Endschalter ruhig
    SimulierteUhr uhr(1'000'000'000);
    StilleOberflaeche ui;
    Bewegung b(d, pos, port, uhr, ui);
    b.geschwindigkeiten.EilgangSetzen();
    constexpr int32_t schritte = 10000;  // 50 mm bei 0,01 mm je Schritt
    int16_t richtung = 1;
    for (auto _ : state) {
        b.zustand.FahrRichtungX = b.zustand.FahrRichtungY = b.zustand.FahrRichtungZ = richtung;
        b.fahren.Verfahren(schritte, schritte * 2 / 3, schritte / 4);
        richtung = static_cast<int16_t>(-richtung);
    }
    // Zeit je Schritt (mit SI-Vorsatz, z. B. "25n" für 25 ns)
    state.counters["je_Schritt"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * schritte,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TreiberSchritt)
    ->ArgName("Form")
    ->Arg(RichtungTakt)
    ->Arg(HBrueckeHalb)
    ->Arg(IC7475N)
    ->Arg(SMC800)
    ->Arg(PCL839)
    ->Arg(HBrueckeVoll)
    ->Unit(benchmark::kMillisecond);

// Richtung / Takt auf der echten Uhr mit aufzeichnendem Port; daneben eine nackte
// Warteschleife auf derselben Uhr im selben Lauf (die Grenze dieses Rechners)
void BM_TaktGenauigkeit(benchmark::State& state) {
    const double hz = static_cast<double>(state.range(0));
    const double periode = 1000 / hz;                       // ms
    const int32_t schritte = static_cast<int32_t>(hz / 4);  // 0,25 s je Durchgang
    Maschinen_Daten d;
    d.SpielX = 0;
    d.RampenSteps = 1;
    RampeLinear(d);  // gleichbleibende Frequenz
    Positionen pos;
    SteadyUhr uhr;
    SimulierterPort port(&uhr);
    port.eingangSetzen(889, 0x78);
    StilleOberflaeche ui;
    Bewegung b(d, pos, port, uhr, ui);
    std::vector<double> treiber, nackt;
    for (auto _ : state) {
        // 1. Treiber: steigende Taktflanken; Plan ab der zweiten Flanke im Abstand der Periode
        b.geschwindigkeiten.VorschubModus = 0;
        b.geschwindigkeiten.FrequenzMaxX = hz;
        b.geschwindigkeiten.FrequenzStartX = hz - 1;
        b.geschwindigkeiten.RampenIndex = 1;
        port.protokollLeeren();
        b.fahren.Verfahren(schritte, 0, 0);
        const auto flanken = TaktVerspaetungen(port.protokoll(), periode);
        treiber.insert(treiber.end(), flanken.begin(), flanken.end());
        // 2. Nackte Warteschleife auf dieselben Fristen
        std::vector<double> ist2, soll2;
        const double start = static_cast<double>(uhr.zaehler()) / 1e6;
        for (int32_t k = 1; k <= schritte; ++k) {
            const double frist = start + k * periode;
            double jetzt;
            do {
                jetzt = static_cast<double>(uhr.zaehler()) / 1e6;
            } while (jetzt < frist);
            ist2.push_back(jetzt);
            soll2.push_back(frist);
        }
        auto v = Verspaetungen(ist2, soll2);
        nackt.insert(nackt.end(), v.begin(), v.end());
    }
    std::sort(treiber.begin(), treiber.end());
    std::sort(nackt.begin(), nackt.end());
    state.counters["p50_us"] = Anteil(treiber, 0.5);
    state.counters["p99_us"] = Anteil(treiber, 0.99);
    state.counters["max_us"] = treiber.empty() ? 0 : treiber.back();
    state.counters["nackt_p50_us"] = Anteil(nackt, 0.5);
    state.counters["nackt_p99_us"] = Anteil(nackt, 0.99);
    state.counters["nackt_max_us"] = nackt.empty() ? 0 : nackt.back();
    const double p99nackt = Anteil(nackt, 0.99);
    state.counters["p99_verhaeltnis"] = p99nackt > 0 ? Anteil(treiber, 0.99) / p99nackt : 0;
}
BENCHMARK(BM_TaktGenauigkeit)
    ->ArgName("Hz")
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvano
