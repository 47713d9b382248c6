// "kelvano-cli fahren --form 4": Strecken über die serielle Schnittstelle an einen NC Pilot.
#pragma once

#include <string>
#include <vector>

#include "app/cli/CliNahtstellen.h"
#include "app/cli/Fortschrittszeile.h"
#include "core/Programmzustand.h"
#include "core/SeriellerPort.h"
#include "motion/Handfahrt.h"

namespace kelvano {

// Sendet jede Fahrt wie "verfahten" des Handfensters (BewegungsAnzahl 5, bremsend), wartet dann
// auf einen Status mit leerem Puffer und Stillstand und gibt dessen X, Y, Z zweimal aus.
// Rückgabe 0 gut; 1 bei Schweigen, Fehlernummer, Schalter, fehlendem Vorschub oder einem Port,
// der nicht aufgeht (Meldung auf der Fehlerausgabe)
int NcPilotFahren(Programmzustand& z, SeriellerPort& port, CliOberflaeche& ui,
                  const std::vector<Streckenfahrt>& fahrten, const std::string& positionsPfad,
                  Fortschrittszeile& zeile);

}  // namespace kelvano
