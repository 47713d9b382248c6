// PLATZHALTER
#include "core/Einstellungsdatei.h"
#include "core/Positionsdatei.h"
#include "geometry/Kontur.h"
namespace kelvano {
void EinstellungenSpeichern(const Maschinen_Daten&, const std::string&, Oberflaeche&) {}
void EinstellungenLesen(Maschinen_Daten&, bool&, const std::string&, const std::string&, Oberflaeche&, const std::function<void()>&) {}
void PositionenSpeichern(const Positionen&, const std::string&, Oberflaeche&) {}
void PositionenLesen(Positionen&, const std::string&, Oberflaeche&) {}
double MillimeterAusSchrittenX(const Maschinen_Daten&, double) { return 0; }
double MillimeterAusSchrittenY(const Maschinen_Daten&, double) { return 0; }
double MillimeterAusSchrittenZ(const Maschinen_Daten&, double) { return 0; }
void AlleKonturenBerechnen(Programmzustand&, Hauptfenster&) {}
}
