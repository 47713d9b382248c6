// Werkzeugradiuskorrektur: Bahn des Werkzeugmittelpunkts für jedes Objekt.
#pragma once

#include "core/Hauptfenster.h"
#include "core/Programmzustand.h"

namespace kelvano {

// Berechnet Winkel, XKorektur und YKorektur des Objekts objekt (0: nichts)
void KonturBerechnen(Punkttabelle& tabelle, int objekt);
// Berechnet alle Objekte (Kopfzeile: Korrektur = Position), zeigt dabei das Objekt in
// "Auswahl :" und zeichnet am Ende neu
void AlleKonturenBerechnen(Programmzustand& z, Hauptfenster& fenster);

}  // namespace kelvano
