// Einlesen von HPGL-Plotterdateien in die Punkttabelle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/MaschinenDaten.h"
#include "core/Punkttabelle.h"

namespace kelvano {

// Ersetzt die Tabelle durch die Stift-hoch- und Stift-runter-Bewegungen der Datei pfad.
// Ein leerer pfad oder "*.plt" lässt nur die Kopfzeile stehen.
// Fehler (Datei fehlt 53, kein Zugriff 75, kein Zahltext 13, Überlauf 6, Faktor 0 11) werfen
// Laufzeitfehler; die bis dahin angehängten Zeilen bleiben stehen, ohne Endezeile.
void HpglLesen(Punkttabelle& tabelle, const Maschinen_Daten& daten, const std::string& pfad);

// Dasselbe für den Inhalt einer Datei (Bytes in Windows-1252), ohne Dateizugriff
void HpglAusBytes(Punkttabelle& tabelle, const Maschinen_Daten& daten, std::string_view bytes);

// Zerlegt ein Feld in Befehle aus zwei Buchstaben und Zahlen ("INSP1" -> IN, SP, 1).
// Buchstaben: A-Z, a-z und jedes Byte über 127; Zahlzeichen: Ziffern und "-";
// jedes andere Byte (auch 0) trennt und fällt weg.
std::vector<std::string> HpglTokens(std::string_view feld);

}  // namespace kelvano
