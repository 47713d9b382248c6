// Unterbefehl "gcode" des Kommandozeilenprogramms: Zeichnung als NC-Programm schreiben.
#pragma once

#include <string>
#include <vector>

namespace kelvano {

// kelvano-cli gcode QUELLE.KLW -o ZIEL [--g40] [--drehen] [--m23] [--verschiebung X,Y] [--z Z]
//                   [--einstellungen DATEI]
// Rückgabe 0 geschrieben, 1 Fehler beim Lesen oder Schreiben, 2 falscher Aufruf
int GCodeBefehl(const std::vector<std::string>& args);

}  // namespace kelvano
