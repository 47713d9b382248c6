// "kelvano-cli referenz": die Referenzfahrt wie "Referenz-Punkt anfahren", ohne Fenster.
#pragma once

#include <string>
#include <vector>

#include "app/cli/Fortschrittszeile.h"

namespace kelvano {

// Usage text passed to CliMaschine. Forms 4, 7 and 8 are absent from the --form list because
// CliReferenz passes KeinSteuerungsanschluss to the reference run, so no controller takes part.
// --schalter is parsed in CliReferenz; the other options are accepted only through
// cli.optionLesen.
inline constexpr const char* ReferenzAufruf =
    "Aufruf: kelvano-cli referenz [--form N] [--simulation] [--schalter X,Y,Z]\n"
    "        [--portprotokoll DATEI] [--einstellungen DATEI] [--positionen DATEI]\n"
    "  Fährt Z, X und Y auf ihre Endschalter und bestätigt den Referenzpunkt; jede Meldung gilt\n"
    "  als bestätigt, jede Frage nach einer Wiederholung mit \"Ja\" beantwortet\n"
    "  --form: 0, 1, 2, 3, 5 oder 6 (sonst die Ausgabeform der Einstellungen)\n"
    "  --schalter: mit --simulation der Abstand jedes Schalters vom Start in mm, auf der Seite,\n"
    "    auf der die Referenzfahrt ihn sucht (Vorgabe 10,10,10)\n"
    "  Ausgabe: PositionX PositionY PositionZ RefPositionX RefPositionY RefPositionZ (Schritte)\n"
    "  Rückgabe 0 nur, wenn alle Achsen ohne Schrittfehler referenziert sind\n";

// Argumente nach "referenz"; Rückgabe 0 referenziert, 1 nicht, 2 falscher Aufruf
int CliReferenz(const std::vector<std::string>& args, Fortschrittszeile& zeile);

}  // namespace kelvano
