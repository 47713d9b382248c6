// Der G-Code-Schreiber: die Punkttabelle als NC-Programm mit Satznummern (DIN 66025).
#pragma once

#include <string>

#include "core/Punkttabelle.h"
#include "output/GCodeOptionen.h"
#include "output/NcDatei.h"
#include "output/NcZeile.h"

namespace kelvano {

// Länge einer Zelle in µm, im Bereich, den eine Maschine fahren kann (±10 m): kein Zahltext
// Fehler 13, darüber Fehler 6, beide mit Zeile und Spalte
double NcLaenge(const Punkttabelle& t, int r, Spalte s);

// Werkstückzeile aus der Kopfzeile: "(PART X.. Y.. Z.. I.. J.. K..)"; hängt sie an zeile an.
// Zellen ohne Zahl: Laufzeitfehler 13; Beträge über 10 m: 6.
void PartZeile(const Punkttabelle& t, NcZeile& zeile);
std::string PartZeile(const Punkttabelle& t);

// Schreibt das Programm der Tabelle nach pfad (Windows-1252, CR LF), Zeile für Zeile über
// NcDatei: erst am Ende ersetzt es die alte Datei. objektWechselHoehe in ganzen mm.
// Eine Tabelle ohne Punktzeile 2 (leer oder nur Kopfzeile) schreibt nichts: Rückgabe false.
// Fehler als Laufzeitfehler, die alte Datei bleibt dann, wie sie war: eine Zelle ohne Zahl
// oder ein Vorschub, der keine ganze Zahl ist, 13; eine Länge über 10 m 6 (beide mit Zeile und
// Spalte); ein Ziel aus schutz 70; Dateifehler wie SichereDatei.
// Eine Korrekturseite außer 1 und 2 wird G40.
bool GCodeSchreiben(const Punkttabelle& t, const GCodeOptionen& o, int objektWechselHoehe,
                    const std::string& pfad, const Schutzliste& schutz = {});
// Dasselbe Programm als Text (UTF-8, CR LF) im Speicher; leer ohne Punktzeile 2
std::string GCodeText(const Punkttabelle& t, const GCodeOptionen& o, int objektWechselHoehe);

}  // namespace kelvano
