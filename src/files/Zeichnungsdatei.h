// Die Zeichnungsdatei (*.KLW): die ganze Punkttabelle, 18 Zeilen je Tabellenzeile.
#pragma once

#include <cstddef>
#include <string>

#include "core/Oberflaeche.h"
#include "core/Punkttabelle.h"

namespace kelvano {

// Inhalt der Datei für die Tabelle (UTF-8, Zeilen mit CR LF). Zahlzellen gehen ohne Text in die
// Datei, jede andere Zelle über ihren Text. Eine XPos-, YPos- oder
// ZPos-Zelle ohne Zahltext: Laufzeitfehler 13 (Überlauf: 6), bevor etwas geschrieben ist.
std::string ZeichnungText(const Punkttabelle& tabelle);
// Schreibt die Tabelle nach pfad (sicher über eine temporäre Datei); Sanduhr, solange es dauert
void ZeichnungSpeichern(const Punkttabelle& tabelle, const std::string& pfad, Oberflaeche& ui);

// Hängt die Sätze eines Dateiinhalts (UTF-8) an die Tabelle an, bis zum Satz "EN".
// Endet der Text vorher: Laufzeitfehler 62; die bis dahin gelesenen Zeilen bleiben stehen,
// die letzte vielleicht unvollständig (fehlende Zellen leer).
void ZeichnungAusText(Punkttabelle& tabelle, std::string text);
// Hängt die Sätze der Datei pfad an die Tabelle an (Datei fehlt: 53, kein Zugriff: 75);
// Fehler wie ZeichnungAusText. Die Datei wird stückweise gelesen, nie ganz gehalten.
void ZeichnungLesen(Punkttabelle& tabelle, const std::string& pfad, Oberflaeche& ui);
// Dasselbe ohne Sanduhr mit stueck Bytes je Lesevorgang (1 MB; Tests nehmen wenige Bytes, damit
// Elemente über die Grenzen der Stücke reichen)
void ZeichnungLesen(Punkttabelle& tabelle, const std::string& pfad, size_t stueck);

}  // namespace kelvano
