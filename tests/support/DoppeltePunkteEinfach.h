// Das Löschen doppelter Punkte Zeile für Zeile, genau wie beschrieben: Maßstab für den schnellen
// Durchgang.
#pragma once

#include "core/Punkttabelle.h"

namespace kelvano::test {

// Entfernt Zeile für Zeile mit Punkttabelle::entfernen (quadratische Laufzeit); d in µm, nicht 0
void DoppeltePunkteEinfach(Punkttabelle& t, double d);

}  // namespace kelvano::test
