// Einstellungen der Befehle ohne Fenster: ganz gelesen oder mit Meldung abgewiesen, nie
// geschrieben.
#pragma once

#include <string>

#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"

namespace kelvano {

enum class CliEinstellungen {
    Gelesen,     // die Datei ist ganz gelesen
    Vorgaben,    // die Datei des Programmordners fehlt: Vorgaben
    Fehlt,       // die ausdrücklich genannte Datei fehlt (gemeldet)
    Beschaedigt  // nicht ganz lesbar (gemeldet); d hält Vorgaben und das Gelesene
};

// Liest ausdruecklich (wenn nicht leer), sonst die Einstellungsdatei des Programmordners
CliEinstellungen CliEinstellungenLaden(Maschinen_Daten& d, const std::string& ausdruecklich,
                                       const std::string& programmOrdner, Oberflaeche& ui);

}  // namespace kelvano
