// PLATZHALTER
#include "core/Einstellungsdatei.h"
#include "core/Positionsdatei.h"
#include "geometry/Kontur.h"
namespace kelvano {
void AlleKonturenBerechnen(Programmzustand&, Hauptfenster&) {}
}
#include "files/DxfImport.h"
#include "files/Zusammenfassen.h"
namespace kelvano {
void DxfLesen(Punkttabelle&, const Maschinen_Daten&, double, const std::string&, DxfGedaechtnis&, Oberflaeche&, Hauptfenster&) {}
void DXF_Daten_zusammenfassen(Programmzustand&, Oberflaeche&, Hauptfenster&, Fortschrittsfenster&) {}
}
