// Der Ordner, in dem das Programm seine Einstellungsdateien hält.
#pragma once

#include <string>

namespace kelvano {

// $XDG_CONFIG_HOME/kelvano, sonst ~/.config/kelvano (ohne "/" am Ende)
std::string ProgrammOrdner();
// Legt den Ordner an, wenn er fehlt; false, wenn das nicht geht
bool ProgrammOrdnerAnlegen(const std::string& ordner);

// Ordner der mitgelieferten Daten (Programmsymbol): <bin>/../share/kelvano neben dem laufenden
// Programm, damit ein installierter Baum unter jedem Präfix läuft; sonst bauOrdner (die Daten des
// Baubaums); leer, wenn keiner von beiden da ist
std::string DatenOrdner(const std::string& programmDatei, const std::string& bauOrdner);
// Pfad des laufenden Programms (/proc/self/exe); leer, wenn er sich nicht lesen lässt
std::string LaufendesProgramm();

// Dateinamen im Programmordner
inline constexpr const char* EinstellungsDateiName = "Kelvano XP Parameter.INI";
inline constexpr const char* PositionsDateiName = "Kelvano2003-Pos09022003.INI";
inline constexpr const char* GCodeOptionenDateiName = "Kelvano-G-CODE.INI";

}  // namespace kelvano
