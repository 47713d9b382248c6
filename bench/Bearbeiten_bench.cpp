// Laufzeit der Bearbeitung auf einer Zeichnung von 1 000 000 Zeilen: Transformationen aller
// Objekte gegen einen bloßen Lese- und Schreibdurchgang, Befehle auf einem Objekt.
#include <benchmark/benchmark.h>

#include "edit/Objektbefehle.h"
#include "edit/Punktbefehle.h"
#include "edit/Transformationen.h"
#include "support/Tabellen.h"

namespace {

using namespace kelvano;

constexpr int Zeilen = 1000000;
constexpr int PunkteJeObjekt = 10;

// 100 000 Objekte zu 10 Punkten, wie nach einem großen DXF-Import
const Punkttabelle& GrosseZeichnung() {
    static const Punkttabelle t = [] {
        std::vector<std::vector<test::Punkt>> objekte;
        objekte.reserve(Zeilen / PunkteJeObjekt);
        for (int o = 0; o < Zeilen / PunkteJeObjekt; ++o) {
            std::vector<test::Punkt> punkte;
            for (int p = 0; p < PunkteJeObjekt; ++p)
                punkte.push_back({1000.0 * (o % 300) + 37 * p, 1000.0 * (o / 300) + 11 * p});
            objekte.push_back(std::move(punkte));
        }
        return test::TabelleAus(objekte);
    }();
    return t;
}

// Maßstab: jede XPos und YPos einmal lesen und ganzzahlig zurückschreiben
void BM_LesenUndSchreiben(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Punkttabelle t = GrosseZeichnung();
        state.ResumeTiming();
        for (int r = 2; r <= t.anzahl() - 1; ++r) {
            t.setzeZahl(r, XPos, static_cast<int64_t>(t.zahl(r, XPos)) + 1);
            t.setzeZahl(r, YPos, static_cast<int64_t>(t.zahl(r, YPos)) + 1);
        }
        benchmark::DoNotOptimize(t.anzahl());
    }
}
BENCHMARK(BM_LesenUndSchreiben)->Unit(benchmark::kMillisecond);

template <typename Aenderung>
void Transformation(benchmark::State& state, Aenderung aendern) {
    for (auto _ : state) {
        state.PauseTiming();
        Punkttabelle t = GrosseZeichnung();
        Auswahl a;
        a.AktuelleZeile = Zeilen / 2;
        state.ResumeTiming();
        aendern(t, a);
        benchmark::DoNotOptimize(t.anzahl());
    }
}

void BM_ObjekteDrehen(benchmark::State& state) {
    Transformation(state, [](Punkttabelle& t, Auswahl&) { ObjekteDrehen(t, Genau(30)); });
}
BENCHMARK(BM_ObjekteDrehen)->Unit(benchmark::kMillisecond);

void BM_Skalieren(benchmark::State& state) {
    Transformation(state, [](Punkttabelle& t, Auswahl&) {
        XSkalieren(t, Genau(50));
        YSkalieren(t, Genau(50));
    });
}
BENCHMARK(BM_Skalieren)->Unit(benchmark::kMillisecond);

void BM_ObjekteSpiegeln(benchmark::State& state) {
    Transformation(state, [](Punkttabelle& t, Auswahl&) { ObjekteSpiegeln(t); });
}
BENCHMARK(BM_ObjekteSpiegeln)->Unit(benchmark::kMillisecond);

// Ein Objekt verschieben normalisiert die ganze Zeichnung
void BM_ObjektVerschieben(benchmark::State& state) {
    Transformation(state, [](Punkttabelle& t, Auswahl& a) {
        ObjektVerschieben(Zeichnung{t, a}, Genau::Dezimal(25, 1), Genau(-1));
    });
}
BENCHMARK(BM_ObjektVerschieben)->Unit(benchmark::kMillisecond);

// Befehle auf einem Objekt in der Mitte: die Tabelle wird nicht neu kopiert, jeder Lauf ändert
// sie weiter (umkehren, Anfangspunkt weiter, Seite weiter)
void BM_FraesrichtungAendern(benchmark::State& state) {
    Punkttabelle t = GrosseZeichnung();
    Auswahl a;
    a.AktuelleZeile = Zeilen / 2;
    a.AktuellesObjekt = static_cast<int>(t.objektNummer(a.AktuelleZeile));
    for (auto _ : state) FraesrichtungAendern(Zeichnung{t, a}, {});
}
BENCHMARK(BM_FraesrichtungAendern)->Unit(benchmark::kMicrosecond);

// Ohne Hinweis: die Suche halbiert in den steigenden Nummern
void BM_ObjektVor(benchmark::State& state) {
    Punkttabelle t = GrosseZeichnung();
    Auswahl a;
    a.AktuellesObjekt = Zeilen / PunkteJeObjekt / 2;
    for (auto _ : state) ObjektVor(Zeichnung{t, a});
}
BENCHMARK(BM_ObjektVor)->Unit(benchmark::kMicrosecond);

// Verschiebt die Zeilen hinter dem Objekt und nummeriert neu
void BM_ObjektNachHinten(benchmark::State& state) {
    Punkttabelle t = GrosseZeichnung();
    Auswahl a;
    for (auto _ : state) {
        a.AktuellesObjekt = 1;
        a.AktuelleZeile = 2;
        ObjektNachHinten(Zeichnung{t, a});
    }
}
BENCHMARK(BM_ObjektNachHinten)->Unit(benchmark::kMillisecond);

void BM_PunktEinfuegen(benchmark::State& state) {
    Punkttabelle t = GrosseZeichnung();
    Auswahl a;
    for (auto _ : state) {
        a.AktuelleZeile = 4;
        PunktEinfuegen(Zeichnung{t, a});
    }
}
BENCHMARK(BM_PunktEinfuegen)->Unit(benchmark::kMillisecond);

}  // namespace
