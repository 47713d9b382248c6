// Fräsdatenstrom zum NC Pilot: Fahrrahmen, Rampenbyte, Objekte in Durchgängen, Laufende.
#include "ncpilot/NcStrom.h"

#include <cmath>

#include "core/Zahlen.h"

namespace kelvano {

// Rows outside the table (f below 1, l before f, or l past the last row) give an empty object with
// Zustellung 0, which NcObjektFraesen reports as missing and then aborts.
NcObjekt NcObjektAusTabelle(const Punkttabelle& t, int f, int l) {
    NcObjekt o;
    if (f < 1 || l < f || l > t.anzahl()) return o;
    // Zustellung and both feeds are read from the first row f only; later rows give only their
    // points.
    o.Zustellung = t.zahlOderNull(f, Z_Max_Zu);
    o.VorschubXY = t.zahlOderNull(f, XYmin);
    o.VorschubZ = t.zahlOderNull(f, Zmin);
    o.zeilen.reserve(static_cast<size_t>(l - f + 1));
    for (int r = f; r <= l; ++r) {
        NcPunkt p;
        p.XStepDaten = GeradeRunden(t.zahlOderNull(r, XStepDaten));
        p.YStepDaten = GeradeRunden(t.zahlOderNull(r, YStepDaten));
        p.ZStepDaten = GeradeRunden(t.zahlOderNull(r, ZStepDaten));
        // Die Ziffern vor dem Dezimalzeichen
        p.Winkel = static_cast<int>(Fix(t.zahlOderNull(r, Winkel)));
        o.zeilen.push_back(p);
    }
    return o;
}

// ---------------------------------------------------------------- Fahrrahmen

uint8_t NcStrom::RampenByte(std::string_view muster) const {
    // Without the automatic-ramp box, "11111110" is used instead of the pattern, i.e. bits 0 … 6,
    // giving 127. Character k is bit k, so the leftmost character is the lowest bit: "11000000"
    // gives 1 + 2 = 3. Only the first eight characters count.
    if (!rampenAutomatisch_) muster = "11111110";
    unsigned summe = 0;
    for (size_t k = 0; k < muster.size() && k < 8; ++k)
        if (muster[k] == '1') summe += 1u << k;
    return static_cast<uint8_t>(summe);
}

void NcStrom::EinzelFahrt() {
    // Set to 5 so that the next xyFahrt counts up to 6 and sends the frame at once.
    link_.BewegungsAnzahl = 5;
    einzeln_ = true;
    // Handfahrten kennen das Kästchen des Fräsfensters nicht: es gilt als gesetzt
    rampenAutomatisch_ = true;
}

void NcStrom::FahrBefehl(const Fahrsegment& f) {
    // After an abort nothing more enters the stream.
    if (link_.abgebrochen()) return;
    link_.SendeRahmen[0] = 2;
    link_.SendeRahmen[7] = 1;
    if (f.SchritteZ > 0) {
        zFahrt(f);
        // Eine Fahrt mit Z und X/Y (von Hand) verliert ihren XY-Teil nicht: er folgt dem Z-Rahmen
        if ((f.SchritteX == 0 && f.SchritteY == 0) || link_.abgebrochen()) {
            einzeln_ = false;
            return;
        }
        // zFahrt left BewegungsAnzahl at 1. For a single move it goes back to 5, so the XY part
        // also leaves at once as its own frame instead of waiting for five more moves.
        if (einzeln_) link_.BewegungsAnzahl = 5;
    }
    xyFahrt(f);
    einzeln_ = false;
}

void NcStrom::zFahrt(const Fahrsegment& f) {
    // Ein offener XY-Rahmen geht vorher hinaus, aber nur, wenn er Fahrten hält (vor einer
    // einzelnen Handfahrt steht BewegungsAnzahl auf 5 ohne eine Fahrt: kein leerer Rahmen)
    if (link_.BewegungsAnzahl != 0 && link_.ZuegeImRahmen > 0) link_.RahmenSenden();
    Senderahmen& r = link_.SendeRahmen;
    r.fill(0);
    // With the count at 1, a following xyFahrt without a reset takes slot 2.
    link_.BewegungsAnzahl = 1;
    r[0] = 2;
    r[7] = 1;
    r[1] = BefehlZCFahren;
    r[6] = 1;
    // 3 is the ramp byte of "11000000", the pattern set just below.
    r[56] = 3;
    RampenMuster = "11000000";
    ZahlSchreiben(&r[2], f.LeitFrequenzMax);
    link_.ZahlEintragen(1, f.vorzeichenZ(), 0);
    link_.ZuegeImRahmen = 1;
    link_.RahmenSenden();
    // The next XY move then marks its own slot as the start of a ramp.
    RampeGesetzt = false;
}

void NcStrom::xyFahrt(const Fahrsegment& f) {
    Senderahmen& r = link_.SendeRahmen;
    // n is this move's slot in the frame, 1 … 6.
    const int n = ++link_.BewegungsAnzahl;
    r[0] = 2;
    r[7] = 1;
    r[1] = BefehlXYFahren;
    r[6] = static_cast<uint8_t>(n);
    ZahlSchreiben(&r[2], f.LeitFrequenzMax);
    link_.ZahlEintragen(n, f.vorzeichenX(), f.vorzeichenY());
    ++link_.ZuegeImRahmen;
    if (!RampeGesetzt) {
        // The first move of a sequence sets the bit at index n − 1. Braking at the end sets index
        // n, the bit of the following slot. Example: a first move in slot 3 that also brakes sets
        // indices 2 and 3, "00110000", byte 4 + 8 = 12.
        RampenMuster[static_cast<size_t>(n - 1)] = '1';
        RampeGesetzt = true;
    }
    if (f.BremsenAmEnde == 1) {
        RampeGesetzt = false;
        RampenMuster[static_cast<size_t>(n)] = '1';
    }
    r[56] = RampenByte(RampenMuster);
    // Frames with fewer than six moves stay open until a sixth arrives, until zFahrt, or until
    // OffenenRahmenSenden.
    if (n < 6) return;
    link_.RahmenSenden();
    RampenMuster = "00000000";
    link_.BewegungsAnzahl = 0;
}

void NcStrom::OffenenRahmenSenden() {
    if (link_.ZuegeImRahmen == 0 || link_.abgebrochen()) return;
    link_.RahmenSenden();
    RampenMuster = "00000000";
}

// ---------------------------------------------------------------- Lauf

void NcStrom::LaufBeginnen() {
    // The controller, the display and the stored last point all start from 0, so the first
    // approach in NcObjektFraesen is measured from the origin.
    link_.PositionSetzen(0, 0, 0, 0);
    b_.fahren.PositionAnzeigen();
    pos_.PositionX = pos_.PositionY = pos_.PositionZ = 0;
    LetzteSchritteX = LetzteSchritteY = 0;
}

int32_t NcStrom::hoeheSchritte(const NcLaufOptionen& o) const {
    // Height in mm × 1000 gives µm for the step conversion.
    return SchritteAusMikrometerZ(d_, o.WerkzeugWechselhoehe * 1000);
}

void NcStrom::NcObjektFraesen(const NcObjekt& objekt, const NcLaufOptionen& o) {
    Bewegungszustand& z = b_.zustand;
    Geschwindigkeiten& g = b_.geschwindigkeiten;
    Fahren& fahren = b_.fahren;
    rampenAutomatisch_ = o.RampenAutomatisch;
    z.AusgabeAktiv = -1;
    const double w = o.B_B_Winkel;
    g.BremsenAmEnde = 1;
    // c is the depth step per pass, in steps.
    const int32_t c = SchritteAusMikrometerZ(d_, objekt.Zustellung);
    // Auch eine Zustellung unter einem halben Schritt (0 Schritte) oder eine negative: die
    // Durchgänge kämen nie an der Tiefe an
    if (objekt.Zustellung == 0 || c <= 0) {
        ui_.meldung("Es wurde keine\nWerkzeugzustellung angegeben\nfür dieses " +
                        std::to_string(b_.abbild.AktuellesObjekt.load()) + " Objekt",
                    "Daten Fehlen", Symbol::Information);
        z.abbrechen();
        return;
    }
    if (objekt.zeilen.empty()) return;
    const int32_t h = hoeheSchritte(o);
    const NcPunkt& start = objekt.zeilen.front();
    double tiefe = 0;
    int d = 0;
    bool letzter = false;
    // Each pass goes up by h, across to the first point, down by h, down to this pass's depth,
    // along the contour, and back up by the same depth.
    while (!z.abgebrochen() && !letzter) {
        // Hoch, zum Anfang, hinunter zur Oberfläche
        g.EilgangSetzen();
        z.FahrRichtungZ = 1;
        fahren.Spielausgleich();
        fahren.Verfahren(0, 0, h);
        // The approach is relative to the last point reached, which is the end of the previous
        // pass or object.
        const double dx = start.XStepDaten - LetzteSchritteX;
        const double dy = start.YStepDaten - LetzteSchritteY;
        z.FahrRichtungX = LetzteSchritteX > start.XStepDaten ? -1 : 1;
        z.FahrRichtungY = LetzteSchritteY > start.YStepDaten ? -1 : 1;
        z.AusgabeAktiv = -1;
        fahren.Spielausgleich();
        fahren.Verfahren(Lang(std::fabs(dx)), Lang(std::fabs(dy)), 0);
        z.FahrRichtungZ = -1;
        fahren.Spielausgleich();
        fahren.Verfahren(0, 0, h);
        // Tiefe dieses Durchgangs
        if (start.ZStepDaten > tiefe)
            tiefe += c;
        else
            letzter = true;
        if (tiefe >= start.ZStepDaten) letzter = true;
        const double durchgang = letzter ? GeradeRunden(start.ZStepDaten) : tiefe;
        g.VorschubSetzen(objekt.VorschubXY, objekt.VorschubZ);
        z.FahrRichtungZ = -1;
        fahren.Spielausgleich();
        fahren.Verfahren(0, 0, Lang(durchgang));
        LetzteSchritteX = Lang(start.XStepDaten);
        LetzteSchritteY = Lang(start.YStepDaten);
        // Die Kontur; gebremst wird an Ecken ab w Grad
        for (size_t i = 1; i < objekt.zeilen.size(); ++i) {
            const NcPunkt& p = objekt.zeilen[i];
            // d is not reset between passes, so the first contour point of a later pass is
            // compared with the last angle of the previous pass.
            const int v = std::abs(p.Winkel - d);
            // The move brakes when the angle changes by at least w or does not change at all. With
            // w 15: 10 → 30 brakes, 10 → 20 does not, and 20 → 20 brakes.
            g.BremsenAmEnde = (v >= w || v == 0) ? 1 : 0;
            z.FahrRichtungX = LetzteSchritteX > p.XStepDaten ? -1 : 1;
            z.FahrRichtungY = LetzteSchritteY > p.YStepDaten ? -1 : 1;
            fahren.Spielausgleich();
            z.FahrRichtungZ = -1;
            fahren.Verfahren(Lang(std::fabs(LetzteSchritteX - p.XStepDaten)),
                             Lang(std::fabs(LetzteSchritteY - p.YStepDaten)), 0);
            LetzteSchritteX = Lang(p.XStepDaten);
            LetzteSchritteY = Lang(p.YStepDaten);
            d = p.Winkel;
        }
        // Zurück zur Oberfläche
        z.AusgabeAktiv = -1;
        g.EilgangSetzen();
        z.FahrRichtungZ = 1;
        // Rising by the same depth returns to the height at which this pass started its plunge.
        fahren.Verfahren(0, 0, Lang(durchgang));
        fahren.Spielausgleich();
    }
}

void NcStrom::stopp(const NcLaufOptionen& o) {
    // Only a message is shown; nothing waits on it beyond the dialog itself.
    if (o.StoppsEinlegen) ui_.meldung("STOP vor nächstem Schritt", "STOP", Symbol::Kritisch);
}

void NcStrom::NcLaufEnde(const NcLaufOptionen& o, double bx, double by) {
    Bewegungszustand& z = b_.zustand;
    Fahren& fahren = b_.fahren;
    // An aborted run ends here without sending or any end options.
    if (z.abgebrochen()) return;
    // Was noch im offenen Rahmen liegt (ein Objekt der Tiefe 0 am Ende), bekommt die Steuerung
    // vor dem Warten
    OffenenRahmenSenden();
    ui_.pause(500);
    // Bis die Steuerung ihren Puffer abgearbeitet hat und nichts mehr tut
    if (!link_.AufLeerenPufferWarten(200)) return;
    z.SpindelEin = 0;
    fahren.Verfahren(0, 0, 0);
    if (!o.WerkzeugWechselOffen) {
        b_.geschwindigkeiten.EilgangSetzen();
        const int32_t h = hoeheSchritte(o);
        stopp(o);
        if (o.AufWechselhoeheFahren) {
            z.FahrRichtungZ = 1;
            fahren.Spielausgleich();
            fahren.Verfahren(0, 0, h);
        }
        stopp(o);
        if (o.MaterialNullpunktAnfahren) {
            // The move to the drawing origin goes against the sign of the last point. Example: bx
            // −300 moves +300 steps in X.
            z.FahrRichtungX = bx < 0 ? 1 : -1;
            z.FahrRichtungY = by < 0 ? 1 : -1;
            fahren.Spielausgleich();
            fahren.Verfahren(Lang(std::fabs(bx)), Lang(std::fabs(by)), 0);
            stopp(o);
            z.FahrRichtungZ = -1;
            fahren.Spielausgleich();
            // Down again by h, the same height that was raised at the start of the end options.
            fahren.Verfahren(0, 0, h);
        }
    }
    // Kein Zug bleibt im offenen Rahmen liegen, auch wenn keine Endoption Z bewegt
    OffenenRahmenSenden();
}

}  // namespace kelvano
