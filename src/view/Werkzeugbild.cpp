// Werkzeug in der Zeichnung: Position ins Bild, gefräster Teil der Bahn.
#include "view/Werkzeugbild.h"

#include <algorithm>

#include "view/Bild.h"

namespace kelvano {

Bildpunkt WerkzeugNachBild(const Ansichtszustand& a, const Maschinen_Daten& d, double schritteX,
                           double schritteY) {
    return NachBild(a, MillimeterAusSchrittenX(d, schritteX),
                    MillimeterAusSchrittenY(d, schritteY));
}

namespace {

// Punktzeilen 2 … n − 1; Kopf- und Endezeile gehören zu keinem Objekt
int ErstePunktzeile() {
    return 2;
}
int LetztePunktzeile(const Punkttabelle& t) {
    return t.anzahl() - 1;
}

}  // namespace

Gefraest GefraestBis(const Punkttabelle& t, int aktuellesObjekt, int erreichteZeile) {
    const int erste = ErstePunktzeile();
    const int letzte = LetztePunktzeile(t);
    if (aktuellesObjekt <= 0 || letzte < erste) return {};
    // Erste Zeile mit NR ≥ aktuellesObjekt; alles davor ist fertig
    int unten = erste, oben = letzte + 1;
    while (unten < oben) {
        const int mitte = unten + (oben - unten) / 2;
        if (t.zahlOderNull(mitte, NR) < aktuellesObjekt)
            unten = mitte + 1;
        else
            oben = mitte;
    }
    Gefraest g{unten - 1, unten - 1};
    // Im aktuellen Objekt bis zur erreichten Zeile
    if (erreichteZeile > g.fertigBis && erreichteZeile <= letzte &&
        t.zahlOderNull(erreichteZeile, NR) == aktuellesObjekt)
        g.bis = erreichteZeile;
    return g;
}

void GefraesteStrecken(const Ansichtszustand& a, const Punkttabelle& t, int ab, int bis,
                       const std::function<void(Bildpunkt, Bildpunkt)>& strecke) {
    const int erste = std::max(ab + 1, ErstePunktzeile() + 1);
    const int letzte = std::min(bis, LetztePunktzeile(t));
    if (erste > letzte) return;
    Bildpunkt vorher = ZeileNachBild(a, t, erste - 1);
    for (int r = erste; r <= letzte; ++r) {
        const Bildpunkt jetzt = ZeileNachBild(a, t, r);
        if (!t.penIst(r, PenEilgang)) strecke(vorher, jetzt);
        vorher = jetzt;
    }
}

}  // namespace kelvano
