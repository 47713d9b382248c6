// Entfernen doppelter Punkte in einem Durchgang (Platzhalter bis zur Zusammenführung).
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Zahlen.h"
#include "files/DoppeltePunkte.h"

namespace kelvano {

void DoppeltePunkteLoeschen(Punkttabelle& tabelle, Maschinen_Daten& daten, Hauptfenster& fenster) {
    fenster.meldungsfeld("Doppelte Punkte werden gelöscht");
    if (daten.PunktAbstandLoeschen == 0) daten.PunktAbstandLoeschen = 20;
    const double d = daten.PunktAbstandLoeschen;
    std::vector<Punktzeile>& zeilen = tabelle.zeilen();
    const int anzahl = tabelle.anzahl();
    if (anzahl - 2 >= 2) {
        // Zeilen hinter dem Ende gibt es nicht
        auto pen = [&](int r) -> std::string_view {
            return r <= anzahl ? std::string_view(tabelle.zelle(r, Pen)) : std::string_view();
        };
        struct Punkt {
            double x, y;
        };
        auto punkt = [&](int r) -> Punkt {
            if (pen(r) != PenEilgang && pen(r) != PenSchnitt) return {d + 1, d + 1};
            return {GeradeRunden(tabelle.fuehrendeZahl(r, XPos)),
                    GeradeRunden(tabelle.fuehrendeZahl(r, YPos))};
        };
        // Zeile i wird mit ihrem jeweils nächsten verbliebenen Nachfolger j verglichen; ein
        // entfernter Nachfolger macht Platz für den übernächsten, der noch unberührt ist
        std::vector<bool> weg(static_cast<size_t>(anzahl) + 1, false);
        int i = 2;
        while (i <= anzahl && pen(i) != PenEnde) {
            const Punkt a = punkt(i);
            int j = i + 1;
            while (pen(j) == PenSchnitt && pen(j + 1) == PenSchnitt) {
                const Punkt c = punkt(j);
                if (!(std::fabs(a.x - c.x) < d && std::fabs(a.y - c.y) < d)) break;
                weg[static_cast<size_t>(j)] = true;
                ++j;
            }
            if (pen(j + 1) == PenEnde) break;
            i = j;
        }
        size_t ziel = 0;
        for (int r = 1; r <= anzahl; ++r) {
            if (weg[static_cast<size_t>(r)]) continue;
            if (ziel != static_cast<size_t>(r - 1))
                zeilen[ziel] = std::move(zeilen[static_cast<size_t>(r - 1)]);
            ++ziel;
        }
        zeilen.resize(ziel);
    }
    fenster.meldungsfeld("");
    fenster.neuZeichnen();
}

}  // namespace kelvano
