// Messung des DXF-Imports: 10 MB gemischter Objekte im AutoCAD-Layout mit CR LF, im Speicher.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/Textdatei.h"
#include "files/DxfImport.h"
#include "support/Fakes.h"

namespace {

using namespace kelvano;

// Schreibt Gruppen wie AutoCAD: Code rechtsbündig in drei Zeichen, ganze Zahlen in sechs
class DxfSchreiber {
  public:
    void gruppe(int code, const char* wert) {
        char puffer[64];
        std::snprintf(puffer, sizeof puffer, "%3d\r\n%s\r\n", code, wert);
        text += puffer;
    }
    void zahl(int code, double wert) {
        char puffer[32];
        std::snprintf(puffer, sizeof puffer, "%.6f", wert);
        gruppe(code, puffer);
    }
    void ganz(int code, int wert) {
        char puffer[32];
        std::snprintf(puffer, sizeof puffer, "%6d", wert);
        gruppe(code, puffer);
    }
    void kopf(const char* name, const char* unterklasse) {
        char kennung[16];
        std::snprintf(kennung, sizeof kennung, "%X", ++handle_);
        gruppe(0, name);
        gruppe(5, kennung);
        gruppe(330, "1F");
        gruppe(100, "AcDbEntity");
        gruppe(8, "Kontur");
        if (handle_ % 3 == 0) ganz(62, handle_ % 16);
        gruppe(100, unterklasse);
    }
    std::string text;

  private:
    int handle_ = 0x100;
};

// Je Durchgang 30 Linien, 6 geschlossene LWPOLYLINEs mit einer Wölbung, 2 Bögen, 1 Kreis
std::string MischDatei(size_t groesse) {
    DxfSchreiber d;
    d.gruppe(0, "SECTION");
    d.gruppe(2, "ENTITIES");
    for (int n = 0; d.text.size() < groesse; ++n) {
        // Abseits des Nullpunkts, damit das Schieben auf Null zu tun hat
        double ox = 25 + (n % 40) * 120.0, oy = 40 + (n / 40 % 40) * 120.0;
        for (int i = 0; i < 30; ++i) {
            d.kopf("LINE", "AcDbLine");
            d.zahl(10, ox + i * 3.125);
            d.zahl(20, oy + i * 1.5);
            d.zahl(30, 0);
            d.zahl(11, ox + i * 3.125 + 17.25);
            d.zahl(21, oy + 40 - i);
            d.zahl(31, 0);
        }
        for (int i = 0; i < 6; ++i) {
            d.kopf("LWPOLYLINE", "AcDbPolyline");
            d.ganz(90, 6);
            d.ganz(70, 1);
            d.zahl(43, 0);
            for (int k = 0; k < 6; ++k) {
                double w = k * 3.14159265358979 / 3;
                d.zahl(10, ox + 60 + i * 8 + 5 * std::cos(w));
                d.zahl(20, oy + 60 + 5 * std::sin(w));
                if (k == 2) d.zahl(42, 0.1);
            }
        }
        for (int i = 0; i < 2; ++i) {
            d.kopf("ARC", "AcDbCircle");
            d.zahl(10, ox + 20 + i * 30);
            d.zahl(20, oy + 90);
            d.zahl(30, 0);
            d.zahl(40, 12.5);
            d.gruppe(100, "AcDbArc");
            d.zahl(50, 10 + i * 180);
            d.zahl(51, 55 + i * 180);
        }
        d.kopf("CIRCLE", "AcDbCircle");
        d.zahl(10, ox + 100);
        d.zahl(20, oy + 100);
        d.zahl(30, 0);
        d.zahl(40, 7.5);
    }
    d.gruppe(0, "ENDSEC");
    d.gruppe(0, "EOF");
    return d.text;
}

// Die Zeilen der Tabelle (19 Texte je Zeile) und das Schieben auf Null kosten dabei weit mehr
// als das Lesen der Gruppen; der Bezug unten zeigt, was allein das Zerlegen in Zeilen kostet.
void BM_DxfImport(benchmark::State& state) {
    const std::string datei = MischDatei(10 * 1000 * 1000);
    Maschinen_Daten daten;
    test::FakeOberflaeche ui;
    test::FakeHauptfenster fenster;
    double zeilen = 0;
    for (auto _ : state) {
        Punkttabelle tabelle;
        DxfGedaechtnis gedaechtnis;
        DxfAusText(tabelle, daten, 4 * std::atan(1.0), datei, gedaechtnis, ui, fenster);
        zeilen = tabelle.anzahl();
        benchmark::DoNotOptimize(tabelle);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * datei.size()));
    state.counters["Zeilen"] = zeilen;
    state.counters["Fortschritt"] =
        static_cast<double>(fenster.anzahlAufrufe) / static_cast<double>(state.iterations());
    state.counters["Ereignisse"] =
        static_cast<double>(ui.ereignisRunden) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DxfImport)->Unit(benchmark::kMillisecond);

// Bezug: dieselbe Datei nur in Zeilen zerlegen, ohne etwas daraus zu machen
void BM_DxfZeilenBezug(benchmark::State& state) {
    const std::string datei = MischDatei(10 * 1000 * 1000);
    for (auto _ : state) {
        ZeilenLeser zeilen(datei);
        size_t summe = 0;
        while (!zeilen.amEnde()) summe += zeilen.naechste().size();
        benchmark::DoNotOptimize(summe);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * datei.size()));
}
BENCHMARK(BM_DxfZeilenBezug)->Unit(benchmark::kMillisecond);

}  // namespace
