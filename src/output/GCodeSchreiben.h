// Der G-Code-Schreiber: die Punkttabelle als NC-Programm mit Satznummern (DIN 66025).
#pragma once

#include <string>

#include "core/Punkttabelle.h"
#include "output/GCodeOptionen.h"
#include "output/NcZeile.h"

namespace kelvano {

// Werkstückzeile aus der Kopfzeile: "(PART X.. Y.. Z.. I.. J.. K..)"; hängt sie an zeile an.
// Zellen ohne Zahl: Laufzeitfehler 13.
void PartZeile(const Punkttabelle& t, NcZeile& zeile);
std::string PartZeile(const Punkttabelle& t);

// Schreibt das Programm der Tabelle nach pfad (Windows-1252, CR LF), Zeile für Zeile in eine
// temporäre Datei, die erst am Ende die alte ersetzt. objektWechselHoehe in ganzen mm.
// Eine Tabelle ohne Punktzeile 2 (leer oder nur Kopfzeile) schreibt nichts: Rückgabe false.
// Fehler (Zelle ohne Zahl 13, Datei 75/76/61) als Laufzeitfehler; die alte Datei bleibt dann.
bool GCodeSchreiben(const Punkttabelle& t, const GCodeOptionen& o, int objektWechselHoehe,
                    const std::string& pfad);

}  // namespace kelvano
