// Die Positionsdatei "Kelvano2003-Pos09022003.INI": Referenz, Position und Spielrichtung je Achse.
#pragma once

#include <string>

#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"

namespace kelvano {

// Der ganze Inhalt der Datei als Text mit CR LF
std::string PositionenText(const Positionen& p);

// Schreibt die Datei mit Sanduhr; ein Schreibfehler geht als Laufzeitfehler an den Aufrufer
void PositionenSpeichern(const Positionen& p, const std::string& pfad, Oberflaeche& ui);

// Liest die 18 Elemente streng nach ihrer Stelle (Bezeichnungen werden nicht verglichen).
// Fehler: Laufzeitfehler (13 kein Zahlwert, 6 Überlauf, 62 Dateiende)
Positionen PositionenAusText(const std::string& text);

// Liest die Datei in p. Bei jedem Fehler werden alle neun Werte 0 und die Datei wird neu
// geschrieben, ohne Meldung. Danach übernimmt der Aufrufer p.LetzteRichtungX/Y/Z.
void PositionenLesen(Positionen& p, const std::string& pfad, Oberflaeche& ui);

}  // namespace kelvano
