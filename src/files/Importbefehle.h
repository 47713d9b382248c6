// Die Menübefehle "&Importieren HPGL", "Importieren DXF", "Punkte doppelte löschen" und
// "Punkte automatisch verbinden" als Abläufe über die Nahtstellen.
#pragma once

#include <string_view>

#include "core/Befehlskontext.h"
#include "files/DxfImport.h"
#include "files/Zusammenfassen.h"

namespace kelvano {

// Jeder Befehl meldet seine Fehler selbst mit FehlerMelden und gibt dann false zurück;
// true, wenn er fertig wurde oder der Benutzer den Dialog abbrach. Läuft schon ein anderer
// Befehl, geschieht nichts (false).
bool BefehlImportHpgl(Befehlskontext& k);
bool BefehlImportDxf(Befehlskontext& k, Fortschrittsfenster& fortschritt,
                     DxfGedaechtnis& gedaechtnis);
bool BefehlDoppeltePunkte(Befehlskontext& k);
bool BefehlAutomatischVerbinden(Befehlskontext& k, Fortschrittsfenster& fortschritt);

// Art einer Datei nach ihrer Endung, Groß- und Kleinschreibung egal: *.KLW Zeichnung,
// *.plt HPGL, *.dxf DXF
enum class DateiArt { Unbekannt, Zeichnung, Hpgl, Dxf };
DateiArt DateiArtNachEndung(std::string_view pfad);

}  // namespace kelvano
