// Zuordnung der Zeilen eines Auftragsfensters zu den Tabellenzeilen über Objektnummer und
// Reihenfolge.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/Punkttabelle.h"
#include "core/Zahlen.h"

namespace kelvano {

// Ruft schreiben(r, zeile) für jede Punktzeile r = 2 .. Count−1 mit der Fensterzeile ihres
// Objekts. Wie beim Öffnen gehen Zeilen und Objekte in Tabellenreihenfolge gleich; passt die
// Nummer einer Zeile nicht zur laufenden Fensterzeile, gilt die nächste mit dieser Nummer.
// Gibt es keine (die Tabelle hat sich seit dem Öffnen geändert), bleibt die Zeile unberührt,
// statt die Werte eines fremden Objekts zu bekommen.
template <class Zeile, class Schreiben>
void FensterzeilenSchreiben(Punkttabelle& t, const std::vector<Zeile>& zeilen,
                            Schreiben schreiben) {
    std::vector<std::optional<double>> nummern;
    nummern.reserve(zeilen.size());
    for (const Zeile& z : zeilen) nummern.push_back(GebietsZahlOptional(z.objekt));
    size_t k = 0;
    for (int r = 2; r <= t.anzahl() - 1; ++r) {
        const double nr = t.zahlOderNull(r, NR);
        if (k < nummern.size() && nummern[k] != nr) {
            size_t j = k + 1;
            while (j < nummern.size() && nummern[j] != nr) ++j;
            if (j == nummern.size()) continue;
            k = j;
        }
        if (k < zeilen.size()) schreiben(r, zeilen[k]);
    }
}

}  // namespace kelvano
