// "kelvano-cli fahren": Strecken wie im Handfenster fahren, ohne Fenster.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/cli/Fortschrittszeile.h"
#include "core/MaschinenDaten.h"
#include "core/SeriellerPort.h"

namespace kelvano {

inline constexpr const char* FahrenAufruf =
    "Aufruf: kelvano-cli fahren X,Y,Z [X,Y,Z ...] [--form N] [--tempo XY,Z] [--spindel]\n"
    "        [--simulation] [--portprotokoll DATEI] [--einstellungen DATEI] [--positionen DATEI]\n"
    "        kelvano-cli fahren X,Y,Z [X,Y,Z ...] --form 4 --geraet PFAD [--tempo XY,Z]\n"
    "        [--einstellungen DATEI] [--positionen DATEI]\n"
    "  X,Y,Z: Strecken in mm mit \".\" als Dezimalzeichen, eine Fahrt nach der anderen\n"
    "  --form: 0, 1, 2, 3, 5 oder 6 (sonst die Ausgabeform der Einstellungen); 4 NC Pilot an der\n"
    "          seriellen Schnittstelle --geraet (etwa /dev/ttyUSB0 oder das Gerät von\n"
    "          \"kelvano-cli simulieren ncpilot\")\n"
    "  --tempo: mm/min für X/Y und Z (sonst \"Manuell verfahren XY\" und \"Z\")\n"
    "  Ausgabe: PositionX PositionY PositionZ RefPositionX RefPositionY RefPositionZ (Schritte);\n"
    "  beim NC Pilot die Position, die die Steuerung nach der letzten Fahrt meldet\n";

// Öffnet die serielle Schnittstelle an einem festen Gerät (main belegt es mit QSerialPort)
using SeriellerPortErzeuger = std::unique_ptr<SeriellerPort> (*)(const std::string& geraet);

// Argumente nach "fahren"; Rückgabe 0 gut, 1 Fahrt angehalten, 2 falscher Aufruf.
// Ohne seriell ist die Form 4 ein falscher Aufruf.
int CliFahren(const std::vector<std::string>& args, Fortschrittszeile& zeile,
              SeriellerPortErzeuger seriell = nullptr);

}  // namespace kelvano
