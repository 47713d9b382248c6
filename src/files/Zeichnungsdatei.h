// Die Zeichnungsdatei (*.KLW): die ganze Punkttabelle, 18 Zeilen je Tabellenzeile.
#pragma once

#include <string>

#include "core/Oberflaeche.h"
#include "core/Punkttabelle.h"

namespace kelvano {

// Inhalt der Datei für die Tabelle (UTF-8, Zeilen mit CR LF)
std::string ZeichnungText(const Punkttabelle& tabelle);
// Schreibt die Tabelle nach pfad (sicher über eine temporäre Datei)
void ZeichnungSpeichern(const Punkttabelle& tabelle, const std::string& pfad, Oberflaeche& ui);
// Hängt die Sätze der Datei pfad an die Tabelle an; Fehler werfen Laufzeitfehler, die bis
// dahin gelesenen Zeilen bleiben stehen
void ZeichnungLesen(Punkttabelle& tabelle, const std::string& pfad, Oberflaeche& ui);

}  // namespace kelvano
