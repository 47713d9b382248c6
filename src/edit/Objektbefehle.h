// Objektbefehle: Reihenfolge und Fräsrichtung der Objekte ändern.
#pragma once

#include "core/Anzeige.h"
#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"

namespace kelvano {

// Verschiebt die Zeilen von AktuellesObjekt vor die Endezeile, ohne neu zu nummerieren
// (Sanduhr; den normalen Zeiger setzt der Rufer zurück)
void ObjektAnsEnde(Programmzustand& z, Oberflaeche& ui);
// "Objekt nach &hinten": Objekt ans Ende, neu nummerieren, es bleibt ausgewählt
void ObjektNachHinten(Programmzustand& z, Oberflaeche& ui, Anzeige& fenster);
// "Objekt &Fräsrichtung": kehrt die Punktfolge von AktuellesObjekt um, rechnet seine Kontur
void FraesrichtungAendern(Programmzustand& z, Anzeige& fenster);

// Platz für die übrigen Objektbefehle (AnfangspunktVor, OPKonturDrehen, ObjektVor,
// ObjektZurueck, ObjektKopieren)

}  // namespace kelvano
