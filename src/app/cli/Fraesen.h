// "kelvano-cli fraesen": "Objekte fräsen" und "Starten" wie im Fenster, ohne Fenster.
#pragma once

#include <string>
#include <vector>

#include "app/cli/Fahren.h"
#include "app/cli/Fortschrittszeile.h"

namespace kelvano {

// Usage text passed to CliMaschine. CliFraesen itself parses only -o, --ab, --bis, --wechselhoehe,
// --winkel and the source, so every other option listed here is accepted only through
// cli.optionLesen. An entry added here without being parsed in one of those places is rejected as
// "Unbekanntes Argument".
inline constexpr const char* FraesenAufruf =
    "Aufruf: kelvano-cli fraesen QUELLE.KLW [--form N] [--simulation] [--portprotokoll DATEI]\n"
    "        [-o ZIEL] [--geraet PFAD] [--ab N] [--bis N] [--wechselhoehe H] [--winkel W]\n"
    "        [--einstellungen DATEI] [--positionen DATEI]\n"
    "  Fräst die Zeichnung wie \"Objekte fräsen\" und \"Starten\": jede Werkzeugfrage wird mit Ja\n"
    "  beantwortet, kein Stopp nach jedem Objekt, am Ende Wechselhöhe und Material-Nullpunkt\n"
    "  --form: 0, 1, 2, 3, 5, 6 am Druckerport; 4 (NC Pilot) und 7 (Beamicon) an --geraet;\n"
    "          8 schreibt die NC-Drive-Datei -o ZIEL\n"
    "  --ab, --bis: fräsen ab / bis Objekt Nr. (0: alle)\n"
    "  --wechselhoehe: mm (sonst \"Werkzeug Wechselhöhe\" der Einstellungen)\n"
    "  --winkel: beschleunigen und bremsen über diesem Winkel in Grad (Vorgabe 15, höchstens 45)\n"
    "  Ausgabe: PositionX PositionY PositionZ RefPositionX RefPositionY RefPositionZ (Schritte)\n";

// Argumente nach "fraesen"; Rückgabe 0 ohne Halt gefräst, 1 angehalten oder verweigert,
// 2 falscher Aufruf
int CliFraesen(const std::vector<std::string>& args, Fortschrittszeile& zeile,
               SeriellerPortErzeuger seriell = nullptr);

}  // namespace kelvano
