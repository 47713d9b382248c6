// PLATZHALTER
#pragma once
#include <string>
#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"
namespace kelvano {
void PositionenSpeichern(const Positionen&, const std::string& pfad, Oberflaeche&);
void PositionenLesen(Positionen&, const std::string& pfad, Oberflaeche&);
}
