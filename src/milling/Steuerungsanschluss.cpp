// Was die Handsteuerung mit NC Pilot und Beamicon tut: über die Verbindung, oder die Vorgabe,
// solange sie fehlt.
#include "milling/Steuerungsanschluss.h"

#include "milling/NcPilotBefehle.h"

namespace kelvano {

const char* const SteuerungFehltText =
    "Die Verbindung zu NC Pilot und Beamicon (Ausgabeformen 4 und 7) ist in dieser Fassung "
    "noch nicht eingebaut.\nDiese Funktion der Handsteuerung tut deshalb nichts.";

// All overrides share this static helper, so it never touches taktGemeldet_ and reports on every
// call except statusAbfragen.
void KeinSteuerungsanschluss::fehlt(Maschine& m) {
    m.ui.meldung(SteuerungFehltText, "Handsteuerung", Symbol::Information);
}

void KeinSteuerungsanschluss::statusAbfragen(Maschine& m) {
    // The flag is never cleared here, so only the first tick of this object's life shows the
    // message; later ticks return silently.
    if (taktGemeldet_) return;
    taktGemeldet_ = true;
    fehlt(m);
}

void SeriellerSteuerungsanschluss::statusAbfragen(Maschine& m) {
    m.nc.link.StatusHolen();
}

bool SeriellerSteuerungsanschluss::positionSetzen(Maschine& m, double x, double y, double z,
                                                  double c) {
    // The link's result is passed on unchanged; on false the hand control keeps its registers.
    return m.nc.link.PositionSetzen(x, y, z, c);
}

void SeriellerSteuerungsanschluss::ncReferenzfahrt(Maschine& m) {
    NcReferenzPunktAnfahren(m);
}

void SeriellerSteuerungsanschluss::einzelneFahrt(Maschine& m) {
    NcEinzelFahrt(m);
}

bool SeriellerSteuerungsanschluss::portOffen(Maschine& m) {
    return m.seriell.offen();
}

void SeriellerSteuerungsanschluss::streamZeile(Maschine& m, const std::string& zeile) {
    // The bool from BeamiconHandfahrt is dropped here; the message for a closed port is still
    // shown by that function.
    BeamiconHandfahrt(m, zeile);
}

void SeriellerSteuerungsanschluss::portNeuOeffnen(Maschine& m) {
    // Die Merker und Lampen hat die Handsteuerung schon zurückgesetzt
    m.nc.link.PortSchliessen();
    // The pause between closing and reopening goes through m.uhr rather than sleeping the thread
    // directly.
    m.uhr.schlafen(200);
    m.nc.link.PortOeffnen();
}

}  // namespace kelvano
