// Entfernt Punkte, die auf beiden Achsen näher als PunktAbstandLoeschen an ihrem Vorgänger liegen.
#include "files/DoppeltePunkte.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Zahlen.h"

namespace kelvano {
namespace {

struct Lage {
    double x = 0;  // µm
    double y = 0;  // µm
};

bool IstPunkt(const Punkttabelle& t, int nr) {
    return t.penIst(nr, PenEilgang) || t.penIst(nr, PenSchnitt);
}

Lage Punkt(const Punkttabelle& t, int nr) {
    return {GeradeRunden(t.fuehrendeZahl(nr, XPos)), GeradeRunden(t.fuehrendeZahl(nr, YPos))};
}

bool Nah(Lage a, Lage b, double d) {
    return std::abs(a.x - b.x) < d && std::abs(a.y - b.y) < d;
}

// Ein Durchgang über die alten Zeilennummern: i ist die zuletzt behaltene Zeile, j ihr
// Nachfolger (alles ab j ist noch unberührt). Gelöschte Zeilen werden nur markiert und am
// Ende in einem Zug entfernt. Zeilen hinter dem Ende gibt es nicht.
void Markieren(const Punkttabelle& t, double d, std::vector<bool>& weg) {
    const int n = t.anzahl();
    auto pen = [&](int nr, std::string_view p) { return nr <= n && t.penIst(nr, p); };
    int i = 2;
    for (;;) {
        if (t.penIst(i, PenEnde)) return;
        Lage ab = IstPunkt(t, i) ? Punkt(t, i) : Lage{d + 1, d + 1};
        int j = i + 1;
        for (;;) {
            if (!pen(j, PenSchnitt)) break;
            Lage ce = Punkt(t, j);
            if (!pen(j + 1, PenSchnitt) || !Nah(ab, ce, d)) break;
            weg[static_cast<size_t>(j - 1)] = true;
            ++j;
        }
        if (pen(j + 1, PenEnde)) return;
        // Nächste Zeile i; fehlt sie, ist Schluss
        if (j > n) return;
        i = j;
    }
}

}  // namespace

void DoppeltFilter::anhaengen(const Punkttabelle::Zellen& zeile) {
    // Die vorige Zeile ist jetzt sicher nicht die letzte: sie zählt zum Bereich (außer der ersten)
    if (durchgereicht_ >= 2) {
        x_.BereichMin = std::min(x_.BereichMin, letzteX_);
        x_.BereichMax = std::max(x_.BereichMax, letzteX_);
        y_.BereichMin = std::min(y_.BereichMin, letzteY_);
        y_.BereichMax = std::max(y_.BereichMax, letzteY_);
    }
    ++durchgereicht_;
    letzteX_ = t_.kodierteZahl(zeile[XPos]);
    letzteY_ = t_.kodierteZahl(zeile[YPos]);
    const int n = t_.anzahl();
    // Die letzte Zeile n fällt weg, wenn sie und die neue Zeile Schnittpunkte sind und n nah
    // an der zuletzt behaltenen Zeile n − 1 liegt (ab Zeile 2; die Kopfzeile vergleicht nie)
    if (n >= 3 && !endeGesehen_ && zeile[Pen] == Textvorrat::PenSchnittZelle &&
        t_.penIst(n, PenSchnitt)) {
        Lage ab = IstPunkt(t_, n - 1) ? Punkt(t_, n - 1) : Lage{d_ + 1, d_ + 1};
        if (Nah(ab, Punkt(t_, n), d_)) {
            t_.letzteErsetzen(zeile);
            return;
        }
    }
    t_.anhaengen(zeile);
    // Ab der ersten Endezeile hinter der Kopfzeile löscht DoppeltePunkteLoeschen nichts mehr
    if (n >= 1 && zeile[Pen] == Textvorrat::PenEndeZelle) endeGesehen_ = true;
}

void DoppeltePunkteLoeschen(Punkttabelle& tabelle, Maschinen_Daten& daten, Anzeige& fenster) {
    fenster.meldungsfeld("Doppelte Punkte werden gelöscht");
    if (daten.PunktAbstandLoeschen == 0) daten.PunktAbstandLoeschen = 20;
    double d = daten.PunktAbstandLoeschen;
    // Weniger als zwei Punktzeilen (Zeilen 2 .. Count−1): nichts zu vergleichen
    if (tabelle.anzahl() - 2 >= 2) {
        std::vector<bool> weg(static_cast<size_t>(tabelle.anzahl()), false);
        try {
            Markieren(tabelle, d, weg);
        } catch (...) {
            // Überlauf beim Lesen einer Zahl: der Stand bis dahin bleibt, wie beim Löschen
            // Zeile für Zeile; die Meldung verschwindet trotzdem
            tabelle.zeilenEntfernen(weg);
            fenster.meldungsfeld("");
            throw;
        }
        tabelle.zeilenEntfernen(weg);
    }
    fenster.meldungsfeld("");
    fenster.neuZeichnen();
}

}  // namespace kelvano
