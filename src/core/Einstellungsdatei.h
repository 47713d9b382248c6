// PLATZHALTER
#pragma once
#include <functional>
#include <string>
#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"
namespace kelvano {
void EinstellungenSpeichern(const Maschinen_Daten&, const std::string& pfad, Oberflaeche&);
void EinstellungenLesen(Maschinen_Daten&, bool& einstellungenFehlen, const std::string& pfad, const std::string& programmOrdner, Oberflaeche&, const std::function<void()>& signaleNullsetzen = {});
}
