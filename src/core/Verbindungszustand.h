// Zustand des Verbindens zweier Endpunkte: gewählte Objekte, ihre Zeilen und ob der zweite Punkt
// aussteht.
#pragma once

namespace kelvano {

// Zeilennummern der Tabelle, Objektnummern wie NR (auch vom Zusammenfassen gefüllt)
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

}  // namespace kelvano
