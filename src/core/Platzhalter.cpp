// PLATZHALTER
#include "core/Einstellungsdatei.h"
#include "core/Positionsdatei.h"
#include "geometry/Kontur.h"
namespace kelvano {
void AlleKonturenBerechnen(Programmzustand&, Hauptfenster&) {}
}
