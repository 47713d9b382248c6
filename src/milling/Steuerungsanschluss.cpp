// Die Vorgabe der Handsteuerung für NC Pilot und Beamicon, solange die Verbindung fehlt.
#include "milling/Steuerungsanschluss.h"

namespace kelvano {

const char* const SteuerungFehltText =
    "Die Verbindung zu NC Pilot und Beamicon (Ausgabeformen 4 und 7) ist in dieser Fassung "
    "noch nicht eingebaut.\nDiese Funktion der Handsteuerung tut deshalb nichts.";

void KeinSteuerungsanschluss::fehlt(Maschine& m) {
    m.ui.meldung(SteuerungFehltText, "Handsteuerung", Symbol::Information);
}

void KeinSteuerungsanschluss::statusAbfragen(Maschine& m) {
    if (taktGemeldet_) return;
    taktGemeldet_ = true;
    fehlt(m);
}

}  // namespace kelvano
