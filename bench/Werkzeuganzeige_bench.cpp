// Verspätung der Schritte im Maschinenfaden mit und ohne das Werkzeug im Bild: eine Fahrt von
// 2 s auf der echten Uhr, während ein Nebenfaden den Fortschritt eines Fräslaufs durch eine
// Zeichnung von 100 000 Punkten meldet; das Hauptfenster zeigt Marke und gefräste Bahn.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QPaintEvent>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "Anwendung.h"
#include "Verspaetung.h"
#include "app/fenster/Haubtprogramm.h"
#include "motion/SimulierterPort.h"
#include "platform/SteadyUhr.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"
#include "view/fenster/Zeichenansicht.h"

namespace kelvano {
namespace {

// 1000 Objekte zu je 100 Punkten (Zickzack) im Arbeitsbereich von 300 × 200 mm
Punkttabelle GrosseZeichnung() {
    // There are 40 objects per row spaced 7 mm apart and 25 rows spaced 7.5 mm apart; each object
    // zigzags 6 mm in x while climbing 70 µm per point, so the drawing spans about 279 × 187 mm.
    std::vector<std::vector<test::Punkt>> objekte(1000);
    for (int o = 0; o < 1000; ++o) {
        const double x0 = (o % 40) * 7000.0, y0 = (o / 40) * 7500.0;  // µm
        for (int k = 0; k < 100; ++k) objekte[o].push_back({x0 + (k % 2) * 6000.0, y0 + k * 70.0});
    }
    return test::TabelleAus(objekte);
}

// Zählt die Malereignisse des Bildes und ihre Fläche (Pixel)
class Malzaehler : public QObject {
  public:
    // Returns false so the paint event still reaches the widget; the filter only counts events and
    // sums the painted rectangle.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++bilder;
            const QRect r = static_cast<QPaintEvent*>(e)->rect();
            flaeche += static_cast<double>(r.width()) * r.height();
        }
        return false;
    }
    int bilder = 0;
    double flaeche = 0;
};

// Argument 1: Bild an (Marke und Spur), 0: aus
void BM_SchrittVerspaetungWerkzeugBild(benchmark::State& state) {
    const bool bildAn = state.range(0) == 1;
    constexpr double Hz = 10000;
    constexpr int32_t Schritte = 20000;  // 2 s, 200 mm
    const double periode = 1000 / Hz;    // ms
    AnwendungSicherstellen();
    // mkdtemp fills in the X characters in place, so the pattern must be a writable array; the
    // folder is removed after the window is gone.
    char muster[] = "/tmp/kelvano_bench_XXXXXX";
    const std::string ordner = ::mkdtemp(muster);
    test::FakeOberflaeche ui;
    test::FakeDateiauswahl auswahl;
    SteadyUhr uhr;  // Zeitstempel der Portbefehle
    auto eigenerPort = std::make_unique<SimulierterPort>(&uhr);
    // The window takes ownership of the port; this reference is used only inside the block while
    // the window exists.
    SimulierterPort& port = *eigenerPort;
    port.eingangSetzen(889, 0x78);
    std::vector<double> verspaetung;
    Malzaehler zaehler;
    double sekunden = 0;
    {
        Haubtprogramm fenster(ordner + "/kelvano", &ui, &auswahl, std::move(eigenerPort));
        fenster.resize(1200, 900);
        fenster.show();
        fenster.laden();
        Programmzustand& z = fenster.zustand();
        z.EinstellungenFehlen = false;
        z.daten.SpielX = 0;
        z.daten.RampenSteps = 1;
        RampeLinear(z.daten);  // gleichbleibende Frequenz
        z.tabelle = GrosseZeichnung();
        fenster.neuZeichnen();
        auto* ansicht = fenster.findChild<Zeichenansicht*>("Zeichenansicht");
        // Clearing the tool source gives the case without marker and track (argument 0).
        if (!bildAn) ansicht->werkzeugQuelleSetzen({});
        ansicht->bild()->installEventFilter(&zaehler);
        Maschinenraum& raum = fenster.maschinenraum();
        // Waits for the machine to be idle before the first timed drive.
        WartenBisRuhig(raum);
        const int zeilen = z.tabelle.anzahl();
        for (auto _ : state) {
            port.protokollLeeren();
            zaehler.bilder = 0;
            zaehler.flaeche = 0;
            // Runs on the machine thread: the halt is cleared first, then the start frequency is
            // set just below the maximum, the same settings as the driver case of the motion
            // benchmark.
            raum.befehl(true, [&](Maschine& m) {
                m.halt().loeschen();
                Geschwindigkeiten& g = m.bewegung.geschwindigkeiten;
                g.VorschubModus = 0;
                g.FrequenzMaxX = Hz;
                g.FrequenzStartX = Hz - 1;
                g.RampenIndex = 1;
                m.bewegung.fahren.Verfahren(Schritte, 0, 0);
            });
            // Der Fortschritt eines Laufs: alle 0,5 ms 25 Zeilen weiter, je Objekt zwei Durchgänge
            std::atomic<bool> fertig{false};
            std::thread lauf([&] {
                Anzeigeabbild& abbild = raum.anzeigeabbild();
                // Trace: rows 2, 27, 52 and 77, then 102 falls into object 2, so on the first pass
                // the row steps back to 2; on the second pass it moves on to 102.
                int zeile = 2;
                bool zweiter = false;
                // fertig is atomic, so this loop sees the main thread's stop.
                while (!fertig) {
                    const int objekt = (zeile - 2) / 100 + 1;
                    abbild.AktuellesObjekt = objekt;
                    abbild.aendern([zeile](Anzeigewerte& w) { w.ErreichteZeile = zeile; });
                    zeile += 25;
                    if ((zeile - 2) / 100 + 1 != objekt) {
                        if (!zweiter) zeile -= 100;  // zweiter Durchgang desselben Objekts
                        zweiter = !zweiter;
                    }
                    // Wraps to the first point row once the row count is reached.
                    if (zeile >= zeilen) zeile = 2;
                    // 25 rows every 0.5 ms is about 50 000 rows per second.
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                }
            });
            // Timed from after the progress thread starts until the machine is idle again; this
            // duration feeds bilder_je_s.
            const auto anfang = std::chrono::steady_clock::now();
            WartenBisRuhig(raum);
            sekunden =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
            fertig = true;
            // The thread is joined before the protocol is read, so it no longer touches the shared
            // display state.
            lauf.join();
            // Each drive's flank delays are appended, so the percentiles cover all three drives.
            const auto flanken = TaktVerspaetungen(port.protokoll(), periode);
            verspaetung.insert(verspaetung.end(), flanken.begin(), flanken.end());
        }
    }
    std::filesystem::remove_all(ordner);
    std::sort(verspaetung.begin(), verspaetung.end());
    state.counters["p50_us"] = Anteil(verspaetung, 0.5);
    state.counters["p99_us"] = Anteil(verspaetung, 0.99);
    state.counters["p999_us"] = Anteil(verspaetung, 0.999);
    state.counters["max_us"] = verspaetung.empty() ? 0 : verspaetung.back();
    state.counters["flanken"] = static_cast<double>(verspaetung.size());
    // Letzte Fahrt: Bilder je s und mittlere Fläche eines Bildes (Pixel)
    state.counters["bilder_je_s"] = sekunden > 0 ? zaehler.bilder / sekunden : 0;
    state.counters["px_je_bild"] = zaehler.bilder > 0 ? zaehler.flaeche / zaehler.bilder : 0;
}
BENCHMARK(BM_SchrittVerspaetungWerkzeugBild)
    ->ArgName("Bild")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kelvano
