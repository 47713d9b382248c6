// Punktbefehle: Endpunkte eines oder zweier Objekte verbinden.
#pragma once

#include "core/Hauptfenster.h"
#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"

namespace kelvano {

// Zustand des Verbindens zweier Endpunkte (auch vom Zusammenfassen gefüllt). Zeilennummern
// der Tabelle, Objektnummern wie NR.
struct Verbindungszustand {
    bool VerbindenAktiv = false;  // erster Endpunkt gewählt, der zweite wird erwartet
    int Verbinden1Objekt = 0;
    int Verbinden1Anfang = 0;
    int Verbinden1Ende = 0;
    int Verbinden1Zeile = 0;  // Zeile des ersten Endpunkts
    int Verbinden2Objekt = 0;
    int Verbinden2Anfang = 0;
    int Verbinden2Ende = 0;
    int Verbinden2Zeile = 0;  // Zeile des zweiten Endpunkts
};

// Führt das Verbinden aus, wenn beide Endpunkte bekannt sind: dasselbe Objekt wird
// geschlossen, zwei Objekte werden zu einem; danach neu zeichnen
void S_Punkte_Fall(Programmzustand& z, Verbindungszustand& v, Oberflaeche& ui,
                   Hauptfenster& fenster);
// Hängt an das Objekt 1 einen letzten Punkt gleich seinem Anfang
void ObjektSchliessen(Programmzustand& z, const Verbindungszustand& v);
// Richtet beide Objekte aus, stellt sie hintereinander ans Ende und macht eines daraus
void ObjekteVerbinden(Programmzustand& z, const Verbindungszustand& v, Oberflaeche& ui,
                      Hauptfenster& fenster);

// Platz für die übrigen Punktbefehle (PunktEinfuegen, PunktEntfernen, PunktTrennen,
// EndpunkteVerbinden, PunktVor, PunktZurueck, Punkte verschieben)

}  // namespace kelvano
