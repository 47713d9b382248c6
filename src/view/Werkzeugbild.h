// Das Werkzeug in der Zeichnung: wo es steht und bis wohin die Bahn gefräst ist (ohne Qt).
#pragma once

#include <functional>

#include "core/Ansichtszustand.h"
#include "core/MaschinenDaten.h"
#include "core/Punkttabelle.h"

namespace kelvano {

// Bildpunkt der Maschinenposition (Schritte vom Materialnullpunkt), umgerechnet wie die
// Tabellenpunkte: Schritte → mm über die Maschinendaten, dann derselbe Weg ins Bild
Bildpunkt WerkzeugNachBild(const Ansichtszustand& a, const Maschinen_Daten& d, double schritteX,
                           double schritteY);

// Bis wohin die Bahn gefräst ist, als Tabellenzeilen (1 heißt: nichts): fertigBis ist die letzte
// Zeile vor dem aktuellen Objekt (alle Objekte mit kleinerer Nummer sind fertig), bis die
// erreichte Zeile, wenn sie zum aktuellen Objekt gehört, sonst fertigBis. Die Objekte stehen
// nach ihren Nummern geordnet in der Tabelle (so nummeriert sie jede Änderung); darum ist das
// Gefräste ein Anfangsstück der Tabelle, und die Suche halbiert.
struct Gefraest {
    int fertigBis = 1;
    int bis = 1;
};
Gefraest GefraestBis(const Punkttabelle& t, int aktuellesObjekt, int erreichteZeile);

// Ruft strecke(von, nach) für jede geschnittene Strecke, die in einer der Zeilen
// ab + 1 … bis endet (Bildpunkte wie beim Neuzeichnen; Eilgänge zum Objektanfang zählen nicht)
void GefraesteStrecken(const Ansichtszustand& a, const Punkttabelle& t, int ab, int bis,
                       const std::function<void(Bildpunkt, Bildpunkt)>& strecke);

}  // namespace kelvano
