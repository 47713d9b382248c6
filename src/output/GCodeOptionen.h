// Die Optionen des G-Code-Schreibers und ihre Datei mit neun Zeilen im Programmordner.
#pragma once

#include <string>

namespace kelvano {

struct GCodeOptionen {
    double VerschiebungX = 0;  // mm, Nullpunktverschiebung für G92
    double VerschiebungY = 0;  // mm
    double VerschiebungZ = 0;  // mm, nach "OK" immer null oder negativ
    double ParkX = 0;          // mm, Parkposition des Fräsfensters
    double ParkY = 0;          // mm
    // X und Y der Verschiebung aus dem Durchmesser des ersten Werkzeugs ("Fräserdurchmesser")
    bool VerschiebungAusDurchmesser = true;
    bool G40Ausgabe = false;         // versetzte Bahn mit G40 statt Zeichnung mit G41/G42
    bool KoordinatenDrehen = false;  // X = −X, Y als Z, Höhen als Y
    bool ZAchseM23M22 = false;       // Z-Fahrten als M23/M22
};

// Liest die Optionsdatei. Fehlt sie oder bricht das Lesen ab, gilt das bis dahin Gelesene,
// der Rest behält die Startwerte; keine Meldung.
GCodeOptionen GCodeOptionenLesen(const std::string& pfad);
// Inhalt der Optionsdatei (Zeilen mit CR LF, Zahlen mit ".")
std::string GCodeOptionenText(const GCodeOptionen& o);
// Schreibt die Optionsdatei sicher über eine temporäre Datei; Fehler als Laufzeitfehler
void GCodeOptionenSpeichern(const GCodeOptionen& o, const std::string& pfad);

}  // namespace kelvano
