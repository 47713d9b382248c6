// libFuzzer-Ziel: der DXF-Leser auf beliebigen Bytes, direkt und als Datei über "Importieren DXF";
// kein Absturz, kein Hängen, kein Leck.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Befehlslauf.h"
#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"
#include "files/DxfImport.h"
#include "files/DxfLeser.h"
#include "files/Importbefehle.h"

namespace {

using namespace kelvano;

// Der schnelle Zahlenweg muss genau die führende Zahl liefern
void ZahlVergleichen(std::string_view zeile) {
    double a = 0, b = 0;
    int fa = 0, fb = 0;
    try {
        a = DxfZahl(zeile);
    } catch (const Laufzeitfehler& f) {
        fa = f.nummer();
    }
    try {
        b = FuehrendeZahl(zeile);
    } catch (const Laufzeitfehler& f) {
        fb = f.nummer();
    }
    if (fa != fb || (fa == 0 && (a != b || std::signbit(a) != std::signbit(b)))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    ZahlVergleichen(text.substr(0, text.find_first_of("\r\n")));

    Punkttabelle tabelle;
    Maschinen_Daten md;
    DxfGedaechtnis gedaechtnis;
    StilleOberflaeche ui;
    StilleAnzeige fenster;
    try {
        DxfAusText(tabelle, md, 4 * std::atan(1.0), text, gedaechtnis, ui, fenster);
    } catch (const Laufzeitfehler&) {
        // Überlauf und ähnliches: der Import bricht sauber ab
    }

    // Dieselben Bytes als Datei über den Menübefehl: Lesen von der Platte, doppelte Punkte, Titel
    static fuzz::Eingabedatei datei(".dxf");
    fuzz::Befehlslauf lauf(datei.schreiben(text));
    fuzz::StillerFortschritt fortschritt;
    DxfGedaechtnis befehlsGedaechtnis;
    BefehlImportDxf(lauf.k, fortschritt, befehlsGedaechtnis);
    lauf.pruefen();
    return 0;
}
