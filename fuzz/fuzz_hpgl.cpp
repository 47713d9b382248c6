// libFuzzer-Ziel für den HPGL-Leser, direkt und als Datei über "Importieren HPGL": beliebige Bytes
// dürfen nur Laufzeitfehler auslösen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Befehlslauf.h"
#include "core/Laufzeitfehler.h"
#include "files/HpglImport.h"
#include "files/Importbefehle.h"

namespace {

using namespace kelvano;

// Nach einem gelungenen Lesen: Kopfzeile, Punktzeilen G00/G01, Endezeile; kleinstes X und Y 0,
// wenn alle Werte unter dem Startwert 999999999 µm der Bereichssuche bleiben (Faktor 40000)
void Pruefen(const Punkttabelle& t, bool nullErwartet) {
    if (t.anzahl() < 2 || t.text(1, Pen) != PenKopf || t.text(t.anzahl(), Pen) != PenEnde)
        __builtin_trap();
    double minX = 0, minY = 0;
    for (int i = 2; i <= t.anzahl() - 1; ++i) {
        if (t.text(i, Pen) != PenEilgang && t.text(i, Pen) != PenSchnitt) __builtin_trap();
        double x = t.zahl(i, XPos), y = t.zahl(i, YPos);
        if (i == 2 || x < minX) minX = x;
        if (i == 2 || y < minY) minY = y;
    }
    if (nullErwartet && (minX != 0 || minY != 0)) __builtin_trap();
}

void Lesen(std::string_view bytes, double faktorX, double faktorY) {
    Maschinen_Daten daten;
    daten.HpglFaktorX = faktorX;
    daten.HpglFaktorY = faktorY;
    Punkttabelle t;
    try {
        HpglAusBytes(t, daten, bytes);
    } catch (const Laufzeitfehler&) {
        return;  // Fehler des Lesens sind erlaubt, Abstürze nicht
    }
    Pruefen(t, faktorX == 40000 && faktorY == 40000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);
    Lesen(bytes, 40000, 40000);
    Lesen(bytes, 3, -7);  // Brüche und Spiegelung

    // Als Datei über den Menübefehl; gelingt er, steht eine ganze Tabelle da
    static fuzz::Eingabedatei datei(".plt");
    fuzz::Befehlslauf lauf(datei.schreiben(bytes));
    if (BefehlImportHpgl(lauf.k)) Pruefen(lauf.z.tabelle, false);
    lauf.pruefen();
    return 0;
}
