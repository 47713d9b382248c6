// "kelvano-cli fahren": Strecken wie im Handfenster fahren, ohne Fenster.
#pragma once

#include <string>
#include <vector>

#include "app/cli/Fortschrittszeile.h"

namespace kelvano {

inline constexpr const char* FahrenAufruf =
    "Aufruf: kelvano-cli fahren X,Y,Z [X,Y,Z ...] [--form N] [--tempo XY,Z] [--spindel]\n"
    "        [--simulation] [--portprotokoll DATEI] [--einstellungen DATEI] [--positionen DATEI]\n"
    "  X,Y,Z: Strecken in mm mit \".\" als Dezimalzeichen, eine Fahrt nach der anderen\n"
    "  --form: 0, 1, 2, 3, 5 oder 6 (sonst die Ausgabeform der Einstellungen)\n"
    "  --tempo: mm/min für X/Y und Z (sonst \"Manuell verfahren XY\" und \"Z\")\n"
    "  Ausgabe: PositionX PositionY PositionZ RefPositionX RefPositionY RefPositionZ (Schritte)\n";

// Argumente nach "fahren"; Rückgabe 0 gut, 1 Fahrt angehalten, 2 falscher Aufruf
int CliFahren(const std::vector<std::string>& args, Fortschrittszeile& zeile);

}  // namespace kelvano
