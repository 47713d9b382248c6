// Schlichte Fassung des Löschens doppelter Punkte, Schritt für Schritt.
#include "support/DoppeltePunkteEinfach.h"

#include <cmath>
#include <string>

#include "core/Zahlen.h"

namespace kelvano::test {

void DoppeltePunkteEinfach(Punkttabelle& t, double d) {
    // Returns unless the table has at least four rows.
    if (t.anzahl() - 2 < 2) return;
    // Zeilen hinter dem Ende gibt es nicht
    auto pen = [&](int nr) { return nr <= t.anzahl() ? t.text(nr, Pen) : std::string(); };
    auto runden = [&](int nr, Spalte s) { return GeradeRunden(FuehrendeZahl(t.text(nr, s))); };
    double a = 0, b = 0, c = 0, e = 0;
    int i = 2;
    for (;;) {
        if (i > t.anzahl()) return;
        if (pen(i) == "M30") return;
        if (pen(i) == "G00" || pen(i) == "G01") {
            a = runden(i, XPos);
            b = runden(i, YPos);
        } else {
            // A row that is neither G00 nor G01 gets d + 1 in place of coordinates.
            a = d + 1;
            b = d + 1;
        }
        if (pen(i + 1) == "G01") {
            c = runden(i + 1, XPos);
            e = runden(i + 1, YPos);
        }
        if (pen(i + 1) == "G01" && pen(i + 2) == "G01" && std::abs(a - c) < d &&
            std::abs(b - e) < d) {
            // No ++i after a removal, so row i is compared again with the row that moved up into i
            // + 1.
            t.entfernen(i + 1);
            continue;
        }
        if (pen(i + 2) == "M30") return;
        ++i;
    }
}

}  // namespace kelvano::test
