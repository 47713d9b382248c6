// Der Ordner, in dem das Programm seine Einstellungsdateien hält.
#pragma once

#include <string>

namespace kelvano {

// $XDG_CONFIG_HOME/kelvano, sonst ~/.config/kelvano (ohne "/" am Ende)
std::string ProgrammOrdner();
// Legt den Ordner an, wenn er fehlt; false, wenn das nicht geht
bool ProgrammOrdnerAnlegen(const std::string& ordner);

// Dateinamen im Programmordner
inline constexpr const char* EinstellungsDateiName = "Kelvano XP Parameter.INI";
inline constexpr const char* PositionsDateiName = "Kelvano2003-Pos09022003.INI";
inline constexpr const char* GCodeOptionenDateiName = "Kelvano-G-CODE.INI";

}  // namespace kelvano
