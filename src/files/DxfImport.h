// Einlesen von DXF-Zeichnungen in die Punkttabelle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Anzeige.h"
#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"
#include "core/Punkttabelle.h"

namespace kelvano {

// Was der DXF-Leser von einem Import zum nächsten behält: die Farbe und den offenen Bogen
struct DxfGedaechtnis {
    int32_t farbe = 0;
    bool bogenOffen = false;
    double bogenStartX = 0, bogenStartY = 0;  // µm
    double bogenWinkel = 0;                   // Grad
};

// Ersetzt die Tabelle durch die Objekte der Datei pfad (DxfLesen). Zeigt "$INSUNITS" als
// Meldung, den Objektzähler nach jeder Zeile in "Anzahl :" und lässt dabei Ereignisse laufen.
// Fehler werfen Laufzeitfehler; die bis dahin angehängten Zeilen bleiben stehen.
// doppeltAbstand > 0 (µm): Punkte, die DoppeltePunkteLoeschen mit diesem Abstand danach löschen
// würde, werden gar nicht erst angehängt (für Aufrufer, die danach löschen).
void DxfLesen(Punkttabelle& tabelle, const Maschinen_Daten& daten, double pi,
              const std::string& pfad, DxfGedaechtnis& gedaechtnis, Oberflaeche& ui,
              Anzeige& fenster, int32_t doppeltAbstand = 0);

// Dasselbe für einen Dateiinhalt im Speicher (Bytes wie in der Datei)
void DxfAusText(Punkttabelle& tabelle, const Maschinen_Daten& daten, double pi,
                std::string_view text, DxfGedaechtnis& gedaechtnis, Oberflaeche& ui,
                Anzeige& fenster, int32_t doppeltAbstand = 0);

}  // namespace kelvano
