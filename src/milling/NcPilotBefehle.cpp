// Arbeiten für NC Pilot und Beamicon im Maschinenfaden.
#include "milling/NcPilotBefehle.h"

#include "core/Zahlen.h"
#include "output/AUSGABE_Beamicon.h"

namespace kelvano {

// Any form other than NCPilot or Beamicon only closes the link and returns, so choosing a
// non-serial output form drops the port and opens nothing.
void SerielleVerbindungWaehlen(Maschine& m) {
    AUSGABE_Pilotwerk& link = m.nc.link;
    const int form = m.daten.AusgabeForm;
    if (form != NCPilot && form != Beamicon) {
        link.PortSchliessen();
        return;
    }
    // A value of -1 from geoeffnetFuer counts as open for no form. A port already open for this
    // same form is not closed before PortOeffnen.
    if (link.geoeffnetFuer() != -1 && link.geoeffnetFuer() != form) link.PortSchliessen();
    if (form == NCPilot) {
        // Only the NCPilot form resets reception and the ramps, and it does so before the port
        // opens and before the first status query on the line below.
        link.EmpfangZuruecksetzen();
        m.nc.strom.RampenZuruecksetzen();
    }
    link.PortOeffnen();
    if (form == NCPilot) link.StatusAbfragen();
}

void SerielleVerbindungSchliessen(Maschine& m) {
    m.nc.link.PortSchliessen();
}

void NcStatusTakt(Maschine& m) {
    // The status is fetched first, so PositionAnzeigen shows the values this tick just read.
    m.nc.link.StatusHolen();
    m.bewegung.fahren.PositionAnzeigen();
}

bool NcNullpunktSetzen(Maschine& m, bool x, bool y, bool z) {
    Positionen& p = m.positionen;
    // Unselected axes resend their current registers, so only the chosen axes become 0 in the
    // controller, and c is always 0. Example: x only, with PositionY 12.5, sends (0, 12.5,
    // PositionZ, 0).
    if (!m.nc.link.PositionSetzen(x ? 0 : p.PositionX, y ? 0 : p.PositionY, z ? 0 : p.PositionZ, 0))
        return false;
    // The registers change only after the controller accepted the values, so a failed send leaves
    // m.positionen and the display as they were.
    if (x) p.PositionX = 0;
    if (y) p.PositionY = 0;
    if (z) p.PositionZ = 0;
    m.abbild.positionenZeigen(p);
    return true;
}

void NcReferenzPunktAnfahren(Maschine& m) {
    m.nc.link.NcReferenzfahrt();
}

void NcStreckeVerfahren(Maschine& m, const Streckenfahrt& f) {
    // EinzelFahrt is set before the shared StreckeVerfahren path runs, so this move is counted as
    // a single move.
    m.nc.strom.EinzelFahrt();
    StreckeVerfahren(m.bewegung, m.daten, f);
}

void SeriellNotAusZuruecksetzen(Maschine& m) {
    m.nc.link.NotAusZuruecksetzen();
}

std::string BeamiconHandZeile(double x, double y, double z, const std::string& vorschub) {
    return "# G01 X" + ZahlText(x) + " Y" + ZahlText(y) + " Z" + ZahlText(z) + " F" + vorschub +
           "\r";
}

bool BeamiconHandfahrt(Maschine& m, const std::string& zeile) {
    if (!m.seriell.offen()) {
        m.ui.meldung("Port ist nicht geöfnet", "Fehler", Symbol::Information);
        return false;
    }
    // Eine Zeile ohne Zeichnung: Tabelle und Optionen bleiben leer
    const Punkttabelle leer;
    GCodeOptionen optionen;
    // This stream object lives only for this one line. It writes to m.seriell and shares the halt
    // word, so Stop also ends this line.
    AUSGABE_Beamicon strom(leer, m.daten, optionen, m.ui, m.halt(), m.abbild.AktuellesObjekt,
                           &m.seriell);
    strom.txtEmpfangen = m.txtEmpfangen;
    strom.StreamZeile(zeile);
    // A line that was sent still yields false if Stop was set while it streamed.
    return !m.halt().gesetzt();
}

void NcLaufStarten(Maschine& m) {
    // The order is restart, fetch the status, then LaufBeginnen, so the run starts from the
    // controller's freshly read state.
    m.nc.link.LinkNeustarten();
    m.nc.link.StatusHolen();
    m.nc.strom.LaufBeginnen();
}

void NcObjektFraesenArbeit(Maschine& m, const NcObjekt& objekt, const NcLaufOptionen& o) {
    m.nc.strom.NcObjektFraesen(objekt, o);
}

void NcLaufEndeArbeit(Maschine& m, const NcLaufOptionen& o, double bx, double by) {
    m.nc.strom.NcLaufEnde(o, bx, by);
}

}  // namespace kelvano
