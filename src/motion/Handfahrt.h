// Fahrten von Hand wie die Knöpfe des Handfensters: Strecken in mm, Spindel, Geschwindigkeit.
#pragma once

#include "motion/Bewegung.h"

namespace kelvano {

struct Streckenfahrt {
    double xMillimeter = 0, yMillimeter = 0, zMillimeter = 0;  // getippte Strecken
    double tempoXY = 250, tempoZ = 250;                        // mm/min
    bool spindel = false;
};

// "verfahten" für die Formen außer 7: Spindel, Handgeschwindigkeit, Richtungen der Achsen mit
// Strecke ungleich 0, Schritte der Beträge, RampenIndex 1, Spielausgleich, Verfahren, Maus
// freigeben. Das Fenster setzt danach seine Felder auf "0".
// Eine Steigung oder Schrittzahl 0 wirft den Laufzeitfehler der Umrechnung.
void StreckeVerfahren(Bewegung& b, const Maschinen_Daten& d, const Streckenfahrt& f);

}  // namespace kelvano
