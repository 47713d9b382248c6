// PLATZHALTER
#include "core/Einstellungsdatei.h"
#include "core/Positionsdatei.h"
#include "geometry/Kontur.h"
namespace kelvano {
// Both functions have empty bodies, so AlleKonturenBerechnen and DXF_Daten_zusammenfassen return
// at once without changing any state or window.
void AlleKonturenBerechnen(Programmzustand&, Hauptfenster&) {}
}
#include "files/DxfImport.h"
#include "files/Zusammenfassen.h"
namespace kelvano {
void DXF_Daten_zusammenfassen(Programmzustand&, Oberflaeche&, Hauptfenster&, Fortschrittsfenster&) {}
}
