// Punktbefehle: Endpunkte eines oder zweier Objekte verbinden.
#pragma once

#include "core/Anzeige.h"
#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"
#include "core/Verbindungszustand.h"

namespace kelvano {

// Führt das Verbinden aus, wenn beide Endpunkte bekannt sind: dasselbe Objekt wird
// geschlossen, zwei Objekte werden zu einem; danach neu zeichnen
void S_Punkte_Fall(Programmzustand& z, Verbindungszustand& v, Oberflaeche& ui, Anzeige& fenster);
// Hängt an das Objekt 1 einen letzten Punkt gleich seinem Anfang
void ObjektSchliessen(Programmzustand& z, const Verbindungszustand& v);
// Richtet beide Objekte aus, stellt sie hintereinander ans Ende und macht eines daraus
void ObjekteVerbinden(Programmzustand& z, const Verbindungszustand& v, Oberflaeche& ui,
                      Anzeige& fenster);

// Platz für die übrigen Punktbefehle (PunktEinfuegen, PunktEntfernen, PunktTrennen,
// EndpunkteVerbinden, PunktVor, PunktZurueck, Punkte verschieben)

}  // namespace kelvano
