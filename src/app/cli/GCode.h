// Unterbefehl "gcode" des Kommandozeilenprogramms: Zeichnung als NC-Programm schreiben.
#pragma once

#include <string>
#include <vector>

#include "app/cli/Fortschrittszeile.h"

namespace kelvano {

inline constexpr const char* GCodeAufruf =
    "Aufruf: kelvano-cli gcode QUELLE.KLW -o ZIEL [--g40] [--drehen] [--m23]\n"
    "                         [--verschiebung X,Y] [--z Z] [--einstellungen DATEI]\n"
    "  Zahlen in mm mit \".\" oder \",\"; --verschiebung \"1.5,2\" oder \"1,5;2\"\n";

// kelvano-cli gcode QUELLE.KLW -o ZIEL [--g40] [--drehen] [--m23] [--verschiebung X,Y] [--z Z]
//                   [--einstellungen DATEI]
// Rückgabe 0 geschrieben, 1 Fehler beim Lesen oder Schreiben, 2 falscher Aufruf
int GCodeBefehl(const std::vector<std::string>& args, Fortschrittszeile& zeile);

}  // namespace kelvano
