// Die Menübefehle "&Importieren HPGL", "Importieren DXF", "Punkte doppelte löschen" und
// "Punkte automatisch verbinden" als Abläufe über die Nahtstellen.
#pragma once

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

}  // namespace kelvano
