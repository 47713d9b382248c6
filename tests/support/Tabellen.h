// Kleine Hilfen, um Punkttabellen in Tests knapp aufzuschreiben.
#pragma once

#include <string>
#include <vector>

#include "core/Punkttabelle.h"

namespace kelvano::test {

struct Punkt {
    double x;  // µm
    double y;  // µm
};

// Eine Tabelle mit Kopfzeile, den Objekten (jedes eine Liste von Punkten in µm) und Endezeile,
// nummeriert wie nach einem Import
Punkttabelle TabelleAus(const std::vector<std::vector<Punkt>>& objekte);
// Punktzeile mit den Zellen, die ein Import schreibt
Punktzeile ImportZeile(const std::string& pen, double x, double y, int nr);
// Punkte eines Objekts (XPos, YPos) der Reihe nach
std::vector<Punkt> ObjektPunkte(const Punkttabelle& t, int nr);

}  // namespace kelvano::test
