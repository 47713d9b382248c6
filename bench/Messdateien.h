// Eingaben der Messungen am ganzen Kommandozeilenprogramm: lose Strecken als DXF, geschlossene
// Objekte als Zeichnungsdatei.
#pragma once

#include <cstdint>
#include <string>

namespace kelvano::bench {

// anzahl LINE-Objekte (mm mit drei Nachkommastellen) in Ketten aus 1 .. laengste Strecken,
// jede Kette in ihrem eigenen Feld, gemischt und zur Hälfte umgedreht: nur Nachbarn
// derselben Kette berühren sich. Dieselbe Saat ergibt dieselben Bytes.
std::string KettenDxfErzeugen(int anzahl, int laengste, uint32_t saat);

// Zeichnungsdatei aus objekte geschlossenen Objekten zu je punkteJeObjekt Zeilen (der letzte
// Punkt gleich dem ersten), mit Materialdaten, Tiefe, Werkzeug und Korrekturseite wie nach dem
// Einrichten eines Auftrags
void GeschlosseneZeichnungSchreiben(const std::string& pfad, int objekte, int punkteJeObjekt);

}  // namespace kelvano::bench
