// Latenz der Ereignisschleife des Hauptfensters während einer Fahrt von 10 s auf der echten Uhr:
// die Fahrt läuft im Maschinenfaden, das Fenster zeigt Lampen und Positionen und bleibt bedienbar.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "Anwendung.h"
#include "Verspaetung.h"
#include "app/fenster/Haubtprogramm.h"
#include "motion/Handfahrt.h"
#include "motion/SimulierterPort.h"
#include "support/Fakes.h"

namespace kelvano {
namespace {

using Uhrzeit = std::chrono::steady_clock;

// Ein Nebenfaden stellt alle 5 ms einen Aufruf in die Schleife des Fensters; gemessen wird, wie
// lange er bis zur Ausführung wartet (ms). Nebenher zeigt das Fenster mit seinem Zeitgeber
// Lampen und Positionen aus dem Abbild, wie bei jeder Fahrt.
void BM_FensterschleifeWaehrendFahrt(benchmark::State& state) {
    AnwendungSicherstellen();
    char muster[] = "/tmp/kelvano_bench_XXXXXX";
    const std::string ordner = ::mkdtemp(muster);
    test::FakeOberflaeche ui;
    test::FakeDateiauswahl auswahl;
    auto port = std::make_unique<SimulierterPort>();
    port->aufzeichnen = false;
    port->eingangSetzen(889, 0x78);
    std::vector<double> wartezeiten;
    double dauer = 0;  // s
    {
        Haubtprogramm fenster(ordner + "/kelvano", &ui, &auswahl, std::move(port));
        fenster.show();
        fenster.laden();
        fenster.zustand().EinstellungenFehlen = false;
        Maschinenraum& raum = fenster.maschinenraum();
        for (auto _ : state) {
            wartezeiten.clear();
            const auto anfang = Uhrzeit::now();
            // 500 mm zu 3000 mm/min: 50 000 Schritte mit 5 kHz, 10 s
            raum.befehl(true, [](Maschine& m) {
                m.bewegung.zustand.Abbruch.loeschen();
                Streckenfahrt f;
                f.xMillimeter = 500;
                f.tempoXY = 3000;
                StreckeVerfahren(m.bewegung, m.daten, f);
            });
            std::atomic<bool> fertig{false};
            std::thread zaehler([&] {
                while (!fertig) {
                    const auto gesendet = Uhrzeit::now();
                    QMetaObject::invokeMethod(
                        &fenster,
                        [&, gesendet] {
                            wartezeiten.push_back(
                                std::chrono::duration<double, std::milli>(Uhrzeit::now() - gesendet)
                                    .count());
                        },
                        Qt::QueuedConnection);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
            WartenBisRuhig(raum);
            fertig = true;
            zaehler.join();
            QCoreApplication::processEvents();
            dauer = std::chrono::duration<double>(Uhrzeit::now() - anfang).count();
        }
    }
    std::filesystem::remove_all(ordner);
    std::sort(wartezeiten.begin(), wartezeiten.end());
    state.counters["p50_ms"] = Anteil(wartezeiten, 0.5);
    state.counters["p99_ms"] = Anteil(wartezeiten, 0.99);
    state.counters["max_ms"] = wartezeiten.empty() ? 0 : wartezeiten.back();
    state.counters["proben"] = static_cast<double>(wartezeiten.size());
    state.counters["fahrt_s"] = dauer;
}
BENCHMARK(BM_FensterschleifeWaehrendFahrt)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kelvano
