// Was ein Befehl des Kerns braucht: den Programmzustand und die Nahtstellen nach außen.
#pragma once

#include <functional>

#include "core/Anzeige.h"
#include "core/Befehlswache.h"
#include "core/Dateiauswahl.h"
#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"

namespace kelvano {

// Fenster, die ein Befehl des Kerns öffnen kann; ein leerer Eintrag tut nichts.
// Jedes Teilsystem trägt seine Fenster hier ein, die Fensterseite belegt sie.
struct Fensteroeffner {
    std::function<void()> material;     // "Materialdaten"
    std::function<void()> verschieben;  // "Verschieben" (auch nach "Objekt kopieren")
    std::function<void()> punkte;       // "Punkt verschieben"
    // Referenzfahrt und danach die Handsteuerung zum Messen der Werkstückecke (ReferenzAufruf 1)
    std::function<void()> referenzUndHandsteuerung;
};

// Rechnungen höherer Schichten, die ein Befehl einer tieferen anstößt (die App belegt sie);
// ein leerer Eintrag tut nichts
struct Dienste {
    // Kontur eines Objekts neu rechnen (in jedem Modus)
    std::function<void(int objekt)> konturBerechnen;
    // Alle Konturen neu rechnen, wenn der Konturmodus an ist
    std::function<void()> alleKonturenBerechnen;
};

struct Befehlskontext {
    Programmzustand& z;
    Oberflaeche& ui;
    Dateiauswahl& dateiauswahl;
    Anzeige& anzeige;
    Bedienung& bedienung;
    Fensteroeffner& fenster;
    Dienste& dienste;
    Befehlswache& wache;
};

}  // namespace kelvano
