// "kelvano-cli simulieren": eine simulierte Steuerung (NC Pilot oder Beamicon) an einem
// Pseudoterminal, für Versuche ohne Maschine.
#pragma once

#include <string>
#include <vector>

#include "app/cli/Fortschrittszeile.h"

namespace kelvano {

inline constexpr const char* SimulierenAufruf =
    "Aufruf: kelvano-cli simulieren ncpilot|beamicon [--verbindung PFAD] [--dauer SEKUNDEN]\n"
    "        [--protokoll DATEI] [--tempo SCHRITTE/S] [--fehler N] [--schalter BITS] [--muell]\n"
    "        [--stumm] [--cnc N]\n"
    "  Gibt das Gerät der Steuerung aus (etwa /dev/pts/3) und bedient es, bis Strg+C kommt oder\n"
    "  die Dauer um ist; das Gerät taugt für \"kelvano-cli fahren ... --form 4 --geraet GERÄT\".\n"
    "  --verbindung: legt PFAD als symbolische Verknüpfung auf das Gerät an (und entfernt sie)\n"
    "  --protokoll: schreibt jeden empfangenen Rahmen (\"ABFRAGE\" oder \"RAHMEN\" und 64 Bytes)\n"
    "          bzw. jede empfangene Zeile in DATEI\n"
    "  --tempo: Schritte je Sekunde, mit denen der NC Pilot fährt (Vorgabe 20000)\n"
    "  --fehler, --schalter: Fehlernummer und Schalterbits (1 X, 2 Y, 4 Z, 8 W, 16 NOT-AUS) in\n"
    "          jedem Status; --muell: Unsinn statt Status; --stumm: keine Antwort\n"
    "  --cnc: Beamicon beantwortet jede N-te Zeile mit \"CNC\" (beschäftigt)\n";

// Argumente nach "simulieren"; Rückgabe 0 beendet, 1 kein Pseudoterminal, 2 falscher Aufruf
int CliSimulieren(const std::vector<std::string>& args, Fortschrittszeile& zeile);

}  // namespace kelvano
