// Entfernen von Punkten, die zu nah an ihrem Vorgänger im selben Objekt liegen.
#pragma once

#include "core/Hauptfenster.h"
#include "core/MaschinenDaten.h"
#include "core/Punkttabelle.h"

namespace kelvano {

// Zeigt "Doppelte Punkte werden gelöscht", entfernt die Punkte, zeichnet neu.
// Ein PunktAbstandLoeschen von 0 wird dabei 20.
void DoppeltePunkteLoeschen(Punkttabelle& tabelle, Maschinen_Daten& daten, Hauptfenster& fenster);

}  // namespace kelvano
