// Die Menübefehle "&Importieren HPGL", "Importieren DXF", "Punkte doppelte löschen" und
// "Punkte automatisch verbinden" als Abläufe über die Nahtstellen.
#pragma once

#include "core/Dateiauswahl.h"
#include "core/Hauptfenster.h"
#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"
#include "files/DxfImport.h"
#include "files/Zusammenfassen.h"

namespace kelvano {

// Jeder Befehl meldet seine Fehler selbst mit FehlerMelden und gibt dann false zurück;
// true, wenn er fertig wurde oder der Benutzer den Dialog abbrach.
bool BefehlImportHpgl(Programmzustand& z, Dateiauswahl& auswahl, Oberflaeche& ui,
                      Hauptfenster& fenster);
bool BefehlImportDxf(Programmzustand& z, Dateiauswahl& auswahl, Oberflaeche& ui,
                     Hauptfenster& fenster, Fortschrittsfenster& fortschritt,
                     DxfGedaechtnis& gedaechtnis);
bool BefehlDoppeltePunkte(Programmzustand& z, Oberflaeche& ui, Hauptfenster& fenster);
bool BefehlAutomatischVerbinden(Programmzustand& z, Oberflaeche& ui, Hauptfenster& fenster,
                                Fortschrittsfenster& fortschritt);

}  // namespace kelvano
