// Fräsauftrag in Anwendergröße: Schrittspalten und Objekte aus 100 000 Punkten, dann die
// Schätzung der Dauer auf der gerechneten Uhr (Ziel: unter einer Sekunde).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Befehlskontext.h"
#include "milling/Fraesauftrag.h"
#include "milling/Fraeslauf.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::Punkt;

// Geschlossene Neunecke aus je 10 Zeilen (Schlusspunkt = Anfang), Radius 3 mm im 8-mm-Raster
// (100 je Reihe); Fräser 2 mm außen, Tiefe 3 mm bei 1 mm Zustellung: drei Durchgänge
Programmzustand Neunecke(int punkte) {
    constexpr int JeObjekt = 10;
    const double pi = 4 * std::atan(1.0);
    std::vector<std::vector<Punkt>> objekte;
    for (int i = 0; i < punkte / JeObjekt; ++i) {
        const double mx = 5000 + 8000.0 * (i % 100), my = 5000 + 8000.0 * (i / 100);
        std::vector<Punkt> ecken;
        for (int j = 0; j < JeObjekt - 1; ++j) {
            const double w = 2 * pi * j / (JeObjekt - 1);
            ecken.push_back(
                {std::round(mx + 3000 * std::cos(w)), std::round(my + 3000 * std::sin(w))});
        }
        ecken.push_back(ecken.front());
        objekte.push_back(std::move(ecken));
    }
    Programmzustand z;
    z.tabelle = test::TabelleAus(objekte);
    Punkttabelle& t = z.tabelle;
    for (int r = 2; r <= t.anzahl() - 1; ++r) {
        t.setzeText(r, Korektur, " 2");
        t.setzeText(r, Werkzeug_Art, "1 (Fräser)");
        t.setzeZahl(r, Durchmesser, 2000);
        t.setzeZahl(r, ZPos, 3000);
        t.setzeZahl(r, Z_Max_Zu, 1000);
        t.setzeZahl(r, XYmin, 300);
        t.setzeZahl(r, Zmin, 100);
    }
    return z;
}

// Die Nahtstellen eines Befehls, alle stumm
struct Stille {
    StilleOberflaeche ui;
    FesteDateiauswahl wahl{""};
    StilleAnzeige anzeige;
    Fensteroeffner oeffner;
    Dienste dienste;
    Befehlswache wache;
    Befehlskontext kontext(Programmzustand& z) {
        return {z, ui, wahl, anzeige, anzeige, oeffner, dienste, wache};
    }
};

// "Objekte fräsen" ohne Fenster: alle Konturen, Schrittspalten, Kopie der Objekte
void BM_FraesauftragPlanen(benchmark::State& state) {
    const int punkte = static_cast<int>(state.range(0));
    Programmzustand z = Neunecke(punkte);
    Stille stille;
    Befehlskontext k = stille.kontext(z);
    size_t objekte = 0;
    for (auto _ : state) {
        FraesenVorbereiten(k);
        const FraesAuftrag a = FraesAuftragBauen(z.tabelle, RichtungTakt, FraesOptionen{});
        objekte = a.objekte.size();
        benchmark::DoNotOptimize(a.objekte.data());
    }
    state.SetItemsProcessed(state.iterations() * punkte);
    state.counters["Objekte"] = static_cast<double>(objekte);
}
BENCHMARK(BM_FraesauftragPlanen)->Arg(100000)->Unit(benchmark::kMillisecond);

// Die Dauer desselben Auftrags, wie das Fenster sie vor "Starten" zeigt (mit Prüfung der Grenzen)
void BM_FraesdauerSchaetzen(benchmark::State& state) {
    const int punkte = static_cast<int>(state.range(0));
    const int form = static_cast<int>(state.range(1));
    Programmzustand z = Neunecke(punkte);
    z.daten.AusgabeForm = form;
    Stille stille;
    Befehlskontext k = stille.kontext(z);
    FraesenVorbereiten(k);
    auto auftrag =
        std::make_shared<const FraesAuftrag>(FraesAuftragBauen(z.tabelle, form, FraesOptionen{}));
    double sekunden = 0;
    for (auto _ : state) {
        Fraeslauf lauf(auftrag, {});
        sekunden = lauf.schaetzen(z.daten, z.positionen, true).plan.gesamt;
        benchmark::DoNotOptimize(sekunden);
    }
    state.SetItemsProcessed(state.iterations() * punkte);
    state.counters["Fraesdauer_h"] = sekunden / 3600;
}
BENCHMARK(BM_FraesdauerSchaetzen)
    ->ArgNames({"Punkte", "Form"})
    ->Args({100000, RichtungTakt})
    ->Args({100000, HBrueckeVoll})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvano
