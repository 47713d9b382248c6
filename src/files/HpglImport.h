// Einlesen von HPGL-Plotterdateien in die Punkttabelle.
#pragma once

#include <string>

#include "core/MaschinenDaten.h"
#include "core/Punkttabelle.h"

namespace kelvano {

// Ersetzt die Tabelle durch die Stift-hoch- und Stift-runter-Bewegungen der Datei pfad.
// Fehler (Datei fehlt, kein Zahltext, Überlauf, Faktor 0) werfen Laufzeitfehler; die bis
// dahin angehängten Zeilen bleiben stehen.
void HpglLesen(Punkttabelle& tabelle, const Maschinen_Daten& daten, const std::string& pfad);

}  // namespace kelvano
