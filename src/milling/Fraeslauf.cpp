// Fräslauf: Start, Objektschleife, Werkzeugfrage, Z-Durchgänge, Endoptionen, Schätzung der Dauer.
#include "milling/Fraeslauf.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "core/Zahlen.h"
#include "milling/Arbeitsbereich.h"
#include "milling/NcPilotBefehle.h"
#include "motion/SimulierteUhr.h"
#include "motion/SimulierterPort.h"
#include "output/AUSGABE_Beamicon.h"

namespace kelvano {

const char* const MaterialnullpunktText = "Position der Fräse wir als Materialnullpunke gesetzt";
const char* const WerkzeugWechselnText =
    " Bitte Werkzeug wechseln und Material-Oberflächen Nullpunkt anfahren";

namespace {

// Die Schätzung fragt niemanden: jedes Werkzeug gilt als eingespannt, kein "STOP" hält
class SchaetzOberflaeche : public Oberflaeche {
  public:
    // frageJaNein always answering true keeps WerkzeugWechselOffen false, so objektSchleife runs
    // through every object.
    void meldung(const std::string&, const std::string&, Symbol) override {}
    bool frageJaNein(const std::string&, const std::string&, Symbol) override { return true; }
    void ereignisseVerarbeiten() override {}
    void mauszeigerSetzen(int) override {}
    void pause(int) override {}
};

// Wie weit v außerhalb von w liegt (0: drinnen)
int64_t Draussen(const Verfahrweg& w, int64_t v) {
    // Example: with unten 0 and oben 1000, v = −5 gives 5 and v = 1200 gives 200.
    return v < w.unten ? w.unten - v : v > w.oben ? v - w.oben : 0;
}

bool StromForm(int form) {
    // True for the two forms whose output goes through an AUSGABE_Beamicon stream instead of
    // objektFraesen.
    return form == Beamicon || form == NCDrive;
}

}  // namespace

int Durchgaenge(double tiefe, int32_t c) {
    // A non-positive infeed gives 0 passes. objektFraesen rejects that case before it calls here.
    if (c <= 0) return 0;
    // Jeder Durchgang geht um c tiefer, bis die Tiefe erreicht ist: ceil(tiefe / c), mindestens
    // einer. Ganzzahlig gerechnet und begrenzt: eine riesige Tiefe aus einer beschädigten Datei
    // hielte ein Hochzählen fest, bevor sich etwas bewegt.
    if (!(tiefe > 0)) return 1;
    // The 2^62 bound keeps t + c − 1 inside int64 and keeps the cast from double defined. Example:
    // tiefe 250.3 and c 100 give t 251 and (251 + 99) / 100 = 3 passes.
    if (tiefe >= 0x1p62) return INT_MAX;
    const auto t = static_cast<int64_t>(std::ceil(tiefe));
    const int64_t n = (t + c - 1) / c;
    return n >= INT_MAX ? INT_MAX : static_cast<int>(n);
}

// Bundles what one call of the loop works on. The same member functions then serve both the real
// run (m set) and the estimation (schaetzung set, m null).
struct Fraeslauf::Umgebung {
    const Maschinen_Daten& d;
    Positionen& pos;
    Bewegung& b;
    Oberflaeche& ui;
    Maschine* m = nullptr;              // nullptr: nur rechnen (Schätzung)
    AUSGABE_Beamicon* strom = nullptr;  // Formen 7 und 8
    // Schätzung
    Schaetzung* schaetzung = nullptr;
    // Set only by schaetzen; grenzePruefen does nothing while it is false.
    bool grenzen = false;
    std::array<Verfahrweg, 3> wege{};
    // How far each axis was outside its travel when the estimation began. Only moving further out
    // than this counts.
    std::array<int64_t, 3> draussenAmStart{};
    int objektNr = 0;

    int form() const { return d.AusgabeForm; }
    // gerechneteZeit divided by 1000. The plan times of the estimation are taken from this clock.
    double sekunden() const { return b.treiber.gerechneteZeit / 1000; }
    // Nach jeder Fahrt der Schätzung: verließe sie den Verfahrweg weiter als beim Start?
    void grenzePruefen() {
        // Only the first offending object is kept: once objektAusserhalb is set, later moves are
        // not checked.
        if (!grenzen || schaetzung->objektAusserhalb != 0) return;
        const int64_t ref[3] = {pos.RefPositionX, pos.RefPositionY, pos.RefPositionZ};
        for (size_t a = 0; a < 3; ++a) {
            if (Draussen(wege[a], ref[a]) > draussenAmStart[a]) {
                // At least 1, so that 0 keeps meaning none even before the first object has begun.
                schaetzung->objektAusserhalb = std::max(objektNr, 1);
                // Indexes 0, 1 and 2 pick 'X', 'Y' and 'Z'.
                schaetzung->achse = "XYZ"[a];
                return;
            }
        }
    }
};

Fraeslauf::Fraeslauf(std::shared_ptr<const FraesAuftrag> auftrag, GCodeOptionen optionen,
                     Zeitplan plan)
    : a_(std::move(auftrag)), gcode_(optionen), plan_(std::move(plan)) {}

// Copies the window options into the NC Pilot options, together with the current tool-change
// state.
NcLaufOptionen Fraeslauf::ncOptionen() const {
    const FraesOptionen& o = a_->optionen;
    NcLaufOptionen n;
    n.WerkzeugWechselhoehe = o.Wechselhoehe;
    n.B_B_Winkel = o.B_B_Winkel;
    n.RampenAutomatisch = o.RampenAutomatisch;
    n.StoppsEinlegen = o.StoppsEinlegen;
    n.AufWechselhoeheFahren = o.AufWechselhoeheFahren;
    n.MaterialNullpunktAnfahren = o.MaterialNullpunktAnfahren;
    n.WerkzeugWechselOffen = WerkzeugWechselOffen;
    return n;
}

Laufende Fraeslauf::starten(Maschine& m, std::unique_ptr<NcDatei> datei) {
    datei_ = std::move(datei);
    Umgebung u{m.daten, m.positionen, m.bewegung, m.ui, &m};
    const int form = u.form();
    std::unique_ptr<AUSGABE_Beamicon> strom;
    // A stream is built only when the job carries its table copy, which FraesAuftragBauen makes
    // only for these two forms. Without it, the output steps below are skipped. Only Beamicon gets
    // the serial port.
    if (StromForm(form) && a_->tabelle) {
        strom = std::make_unique<AUSGABE_Beamicon>(*a_->tabelle, m.daten, gcode_, m.ui, m.halt(),
                                                   m.abbild.AktuellesObjekt,
                                                   form == Beamicon ? &m.seriell : nullptr);
        strom->txtEmpfangen = m.txtEmpfangen;
        strom->lauf.SpindelEin = &m.bewegung.zustand.SpindelEin;
        // The stream writes to datei_, which this object keeps alive until laufEnde finishes it.
        strom->NcDateiSetzen(datei_.get());
        u.strom = strom.get();
    }
    // 2. Ausgabe öffnen
    if (form == NCDrive && u.strom) {
        u.strom->StreamZeile("%100");
        u.strom->StreamKopf();
    } else if (form == Beamicon && u.strom) {
        m.nc.link.PortOeffnen();
        u.strom->StreamZeile("K");
        u.strom->StreamZeile("%");
    } else if (form == NCPilot) {
        NcLaufStarten(m);
    }
    // 3. Fraesen_Opjektbezogen01
    m.bewegung.geschwindigkeiten.EilgangSetzen();
    // Objects with NR below abObjekt are skipped. For example, ab 3 gives 2, and objektSchleife
    // then skips every NR ≤ 2; ab 0 or 1 gives 0.
    LetztesObjekt_ = std::max(0, a_->optionen.abObjekt - 1);
    if (form <= HBrueckeVoll) m.ui.meldung(MaterialnullpunktText, "Fräsen", Symbol::Keins);
    // The current position becomes the zero point, and all later moves are relative to it.
    m.positionen.PositionX = m.positionen.PositionY = m.positionen.PositionZ = 0;
    m.abbild.positionenZeigen(m.positionen);
    objektSchleife(u);
    // 4./5. Maus frei, Ende der Ausgabe
    laufEnde(u);
    // Werkzeugwechsel tells the caller to open the hand control and to call weiter later.
    return WerkzeugWechselOffen ? Laufende::Werkzeugwechsel : Laufende::Fertig;
}

Laufende Fraeslauf::weiter(Maschine& m) {
    Umgebung u{m.daten, m.positionen, m.bewegung, m.ui, &m};
    // Only EndschalterAus == −1 resumes the object loop; any other value shows the message.
    // laufEnde runs in both cases.
    if (m.daten.EndschalterAus == -1)
        objektSchleife(u);
    else
        // Fraesen_Referenzbezogen
        m.ui.meldung(
            "Der  Vorgang wird beendet.\nBitte Maschinendaten ändern.\nEnschalter Aus schalten um "
            "die Daten zu Fräsen.\n\nDer Programmteil ist noch in Arbeit.",
            "Noch in Arbeit!", Symbol::Information);
    laufEnde(u);
    return WerkzeugWechselOffen ? Laufende::Werkzeugwechsel : Laufende::Fertig;
}

void Fraeslauf::laufEnde(Umgebung& u) {
    // mausFreigeben is optional and exists only with a machine.
    if (u.m && u.m->bewegung.hilfen.mausFreigeben) u.m->bewegung.hilfen.mausFreigeben();
    const int form = u.form();
    if (form == NCPilot && u.m) {
        // Auch nach "Weiter": der offene Rahmen geht hinaus, dann die Endfahrten der Steuerung
        NcLaufEndeArbeit(*u.m, ncOptionen(), a_->letzteX, a_->letzteY);
    } else if (StromForm(form)) {
        if (u.strom) u.strom->StreamEnde();
        // datei_ is finished once and then released, so a later laufEnde does not finish it again.
        if (form == NCDrive && datei_) {
            datei_->fertig();
            datei_.reset();
        }
    } else {
        // While a tool change is open, endOptionen returns early on its own.
        endOptionen(u);
    }
}

void Fraeslauf::fortschritt(Umgebung& u, size_t i, int durchgang, int durchgaenge) {
    if (!u.m) return;
    double rest = -1;
    // The rest time needs a known total and a plan entry for this object; otherwise −1 goes to the
    // display. It interpolates inside the object by finished passes: beginn 100, ende 200, gesamt
    // 500 and pass 2 of 4 give 500 − (100 + 100·1/4) = 375 s.
    if (plan_.gesamt >= 0 && i < plan_.objektBeginn.size()) {
        const double beginn = plan_.objektBeginn[i], ende = plan_.objektEnde[i];
        const double anteil =
            durchgaenge > 0 ? static_cast<double>(durchgang - 1) / durchgaenge : 0;
        rest = std::max(0.0, plan_.gesamt - (beginn + (ende - beginn) * anteil));
    }
    // The display is updated first, then fortschrittMelden gets the fresh values read back.
    u.b.abbild.aendern([&](Anzeigewerte& w) {
        w.LaufObjekt = laufObjekt_;
        w.LaufObjekte = laufObjekte_;
        w.Durchgang = durchgang;
        w.Durchgaenge = durchgaenge;
        w.RestSekunden = rest;
    });
    if (fortschrittMelden) fortschrittMelden(u.b.abbild.lesen());
}

void Fraeslauf::objektSchleife(Umgebung& u) {
    Bewegungszustand& z = u.b.zustand;
    if (z.abgebrochen()) return;
    // Clearing the tool makes the first object always ask the tool question, including the first
    // object after weiter.
    WerkzeugName.clear();
    WerkzeugDurchmesser = 0;
    WerkzeugWechselOffen = false;
    const std::vector<FraesObjekt>& objekte = a_->objekte;
    const int bis = a_->optionen.bisObjekt;
    laufObjekt_ = 0;
    laufObjekte_ = 0;
    {
        // Counts with the same skip rule as the main loop, so laufObjekte_ is the number of
        // objects this call will start.
        int letztes = LetztesObjekt_;
        for (const FraesObjekt& ob : objekte) {
            if (ob.nr <= letztes) continue;
            if (bis >= 1 && ob.nr > bis) break;
            letztes = ob.nr;
            ++laufObjekte_;
        }
    }
    for (size_t i = 0; i < objekte.size(); ++i) {
        const FraesObjekt& ob = objekte[i];
        u.b.abbild.AktuellesObjekt = ob.nr;
        // NR must rise through the table. An object whose NR is not above the last one started is
        // skipped, so a lower NR after a higher one never runs.
        if (ob.nr > LetztesObjekt_) {
            // Die Grenze "fräsen bis" beendet die Schleife hier
            if (bis >= 1 && ob.nr > bis) return;
            LetztesObjekt_ = ob.nr;
            ++laufObjekt_;
            u.objektNr = ob.nr;
            // Per-object times are stored by table index i, which matches how fortschritt reads
            // them.
            if (u.schaetzung) u.schaetzung->plan.objektBeginn[i] = u.sekunden();
            fortschritt(u, i, 0, 0);
            werkzeugerkennung(u, i);
            if (u.schaetzung) u.schaetzung->plan.objektEnde[i] = u.sekunden();
        }
        if (WerkzeugWechselOffen) {
            // Die Handsteuerung öffnet das Fenster; dasselbe Objekt kommt nach "Weiter" wieder
            z.AusgabeAktiv = -1;
            // Lowering LetztesObjekt_ by one (5 becomes 4) lets NR 5 pass the > test again after
            // weiter.
            --LetztesObjekt_;
            return;
        }
    }
    // After the last object, both the marker and the displayed object go back to 0.
    LetztesObjekt_ = 0;
    u.b.abbild.AktuellesObjekt = 0;
}

void Fraeslauf::werkzeugerkennung(Umgebung& u, size_t i) {
    Bewegungszustand& z = u.b.zustand;
    if (z.abgebrochen()) return;
    const FraesObjekt& ob = a_->objekte[i];
    const std::string vorherName = WerkzeugName;
    // The previous diameter is compared rounded. Any change of name or diameter turns the spindle
    // off and asks the question again.
    const double vorherDurchmesser = GeradeRunden(WerkzeugDurchmesser);
    WerkzeugName = ob.WerkzeugName;
    WerkzeugDurchmesser = ob.WerkzeugDurchmesser;
    if (WerkzeugDurchmesser != vorherDurchmesser || WerkzeugName != vorherName) {
        z.SpindelEin = 0;
        const std::string text = "Ist das Werkzeug mit der Bezeichnung: " + WerkzeugName +
                                 " ,\n Durchmesser von " + ZahlText(WerkzeugDurchmesser / 1000) +
                                 " mm eingespannt";
        bool ja = true;
        // Stream forms ask nothing here: NCDrive writes a pause line into the file, Beamicon
        // continues, and ja stays true.
        if (u.form() == NCDrive && u.strom) u.strom->StreamZeile("M0 (Werkzeugwechsel)");
        if (!StromForm(u.form())) ja = u.ui.frageJaNein(text, "Werkzeug", Symbol::Frage);
        // On no, the object is not output; objektSchleife then sees WerkzeugWechselOffen and
        // stops.
        if (!ja) {
            u.ui.meldung(WerkzeugWechselnText, "Werkzeug", Symbol::Information);
            WerkzeugWechselOffen = true;
            z.SpindelEin = 0;
            return;
        }
        WerkzeugWechselOffen = false;
        z.SpindelEin = 1;
    }
    objektAusgeben(u, i);
}

void Fraeslauf::objektAusgeben(Umgebung& u, size_t i) {
    const FraesObjekt& ob = a_->objekte[i];
    if (StromForm(u.form())) {
        // Without a stream, these forms produce no output.
        if (!u.strom) return;
        StreamLauf& l = u.strom->lauf;
        l.VorschubXY = ob.VorschubXY;
        l.VorschubZ = ob.VorschubZ;
        l.WerkzeugWechselhoehe = a_->optionen.Wechselhoehe;
        l.StopNachJedemObjekt = a_->optionen.StopNachJedemObjekt;
        l.WerkzeugWechselOffen = WerkzeugWechselOffen;
        u.strom->StreamObjekt(ob.ersteZeile, ob.letzteZeile);
    } else if (u.form() == NCPilot) {
        if (u.m) NcObjektFraesenArbeit(*u.m, ob.nc, ncOptionen());
    } else {
        objektFraesen(u, i);
    }
}

void Fraeslauf::fahre(Umgebung& u, int32_t x, int32_t y, int32_t z) {
    // Every direct move of objektFraesen and endOptionen goes through here, so the estimation
    // checks the travel limits after each move.
    u.b.fahren.Verfahren(x, y, z);
    if (u.schaetzung) u.grenzePruefen();
}

void Fraeslauf::objektFraesen(Umgebung& u, size_t i) {
    const FraesObjekt& ob = a_->objekte[i];
    Bewegungszustand& z = u.b.zustand;
    Geschwindigkeiten& g = u.b.geschwindigkeiten;
    Fahren& fahren = u.b.fahren;
    const Maschinen_Daten& d = u.d;
    Positionen& pos = u.pos;
    // 1.
    z.AusgabeAktiv = -1;
    // Braking threshold in whole degrees, taken from the window's angle.
    const int w = static_cast<int>(GeradeRunden(a_->optionen.B_B_Winkel));
    // 2./3. Eine Zustellung unter einem halben Z-Schritt gäbe 0 Schritte je Durchgang: die
    // Durchgänge kämen nie an der Tiefe an. Sie gilt wie eine fehlende.
    const int32_t c = ob.Zustellung == 0 ? 0 : SchritteAusMikrometerZ(d, ob.Zustellung);
    if (c <= 0) {
        u.ui.meldung("Es wurde keine\nWerkzeugzustellung angegeben\nfür dieses " +
                         std::to_string(u.b.abbild.AktuellesObjekt.load()) + " Objekt",
                     "Daten Fehlen", Symbol::Information);
        return;
    }
    // Wechselhoehe is in mm; multiplying by 1000 gives µm for the conversion to Z steps.
    const int32_t h = SchritteAusMikrometerZ(d, a_->optionen.Wechselhoehe * 1000.0);
    const std::vector<FraesPunkt>& p = ob.punkte;
    // An object without points does nothing; otherwise n below would underflow.
    if (p.empty()) return;
    const size_t n = p.size() - 1;  // Strecken
    // Used only for the progress display. The pass loop ends by its own depth test below.
    const int durchgaenge = Durchgaenge(ob.Tiefe, c);
    double tiefe = 0;
    // Kept across passes, so the first angle compare of a later pass uses the last angle of the
    // pass before. K[1] is forced to 1 anyway.
    int vorherWinkel = 0;
    // Index 0 is unused; segments are 1 … n. K has n + 2 entries so that K[k + 1] stays in range
    // for k = n.
    std::vector<Fahrsegment> plan(n + 1);
    std::vector<uint8_t> K(n + 2, 0);
    for (int durchgang = 1;; ++durchgang) {
        fortschritt(u, i, durchgang, durchgaenge);
        // 4.1 Hoch um die Wechselhöhe
        g.EilgangSetzen();
        z.FahrRichtungZ = 1;
        fahren.Spielausgleich();
        // Moves h steps up from wherever Z is, at the rapid speeds just set.
        fahre(u, 0, 0, h);
        // 4.2 Im Eilgang zum Anfang
        const double dx = p[0].X - GeradeRunden(pos.PositionX);
        const double dy = p[0].Y - GeradeRunden(pos.PositionY);
        // The sign comes from the position and the distance is given as absolute steps. The move
        // itself takes magnitudes plus FahrRichtung.
        z.FahrRichtungX = pos.PositionX > p[0].X ? -1 : 1;
        z.FahrRichtungY = pos.PositionY > p[0].Y ? -1 : 1;
        fahren.Spielausgleich();
        fahre(u, Lang(std::fabs(dx)), Lang(std::fabs(dy)), 0);
        // 4.3 Hinunter zur Oberfläche
        z.FahrRichtungZ = -1;
        fahren.Spielausgleich();
        // Moves down by |PositionZ|, back to Z 0, the material surface set at start.
        fahre(u, 0, 0, Lang(std::fabs(pos.PositionZ)));
        // 4.4 Tiefe dieses Durchgangs
        if (tiefe < ob.Tiefe) tiefe += c;
        const bool letzter = tiefe >= ob.Tiefe;
        const double durchgangTiefe = letzter ? ob.Tiefe : tiefe;
        // 4.5 Eintauchen im Vorschub
        g.VorschubSetzen(ob.VorschubXY, ob.VorschubZ);
        z.FahrRichtungZ = -1;
        fahren.Spielausgleich();
        // The plunge starts at Z 0, so moving down by durchgangTiefe reaches that depth.
        fahre(u, 0, 0, Lang(durchgangTiefe));
        if (u.m) u.b.abbild.aendern([&](Anzeigewerte& a) { a.ErreichteZeile = ob.ersteZeile; });
        // 4.6 Die Kontur trocken planen. Die Spielrichtungen der Maschine bleiben dabei, wie die
        // letzte gefahrene Fahrt sie hinterließ: gefahren wird gegen sie ausgeglichen.
        int32_t vx = Lang(GeradeRunden(pos.PositionX)), vy = Lang(GeradeRunden(pos.PositionY));
        for (size_t k = 1; k <= n; ++k) {
            const FraesPunkt& ziel = p[k];
            // Sets a break (1) wherever the direction changes by at least w degrees; 0 lets the
            // feed run through.
            K[k] = std::abs(ziel.Winkel - vorherWinkel) < w ? 0 : 1;
            FahrRichtungen r;
            r.X = vx > ziel.X ? -1 : 1;
            r.Y = vy > ziel.Y ? -1 : 1;
            r.Z = -1;
            // Planned from the tracked vx and vy, not from the machine position, since nothing
            // moves while planning. Distances go through int64 so that the difference cannot
            // overflow.
            plan[k] = FahrtPlanen(d, r, g.satz(), g.BremsenAmEnde,
                                  static_cast<int32_t>(std::llabs(int64_t{ziel.X} - vx)),
                                  static_cast<int32_t>(std::llabs(int64_t{ziel.Y} - vy)), 0);
            vx = ziel.X;
            vy = ziel.Y;
            vorherWinkel = ziel.Winkel;
        }
        // The first and last segments always get a break.
        if (n >= 1) K[1] = K[n] = 1;
        // 4.7 Fahren; die Frequenzen der letzten Strecke gelten für alle
        for (size_t k = 1; k <= n && !z.abgebrochen(); ++k) {
            Fahrsegment s = plan[k];
            // All segments share the frequencies planned for the last one.
            s.LeitFrequenzMax = plan[n].LeitFrequenzMax;
            s.LeitFrequenzStart = plan[n].LeitFrequenzStart;
            z.FahrRichtungX = s.FahrRichtungX;
            z.FahrRichtungY = s.FahrRichtungY;
            // A change of X or Y direction before the next segment forces a break there, even if
            // the angle test allowed running through.
            if (k < n && (plan[k + 1].FahrRichtungX != s.FahrRichtungX ||
                          plan[k + 1].FahrRichtungY != s.FahrRichtungY))
                K[k + 1] = 1;
            z.FahrRichtungZ = 1;
            // Brakes at the end of the last segment or before any break.
            g.BremsenAmEnde = (k == n || K[k + 1] == 1) ? 1 : 0;
            s.BremsenAmEnde = g.BremsenAmEnde;
            fahren.Spielausgleich();
            fahren.TreiberAufrufen(s);
            // TreiberAufrufen bypasses fahre, so the limit check is called here directly.
            if (u.schaetzung) u.grenzePruefen();
            if (u.m && !z.abgebrochen())
                u.b.abbild.aendern([&](Anzeigewerte& a) {
                    a.ErreichteZeile = ob.ersteZeile + static_cast<int>(k);
                });
        }
        // Set back to 1 so that later moves brake at their end.
        g.BremsenAmEnde = 1;
        fahren.PositionAnzeigen();
        // 4.8 Zurück zur Oberfläche
        g.EilgangSetzen();
        z.FahrRichtungZ = 1;
        // PositionZ is now at the pass depth; moving up by its magnitude returns the tool to the
        // surface.
        fahre(u, 0, 0, Lang(std::fabs(pos.PositionZ)));
        fahren.Spielausgleich();
        // 4.9
        if (letzter) return;
        // After an abort the stop question is skipped, and the loop still runs on until the depth
        // test ends it.
        if (z.abgebrochen()) continue;
        if (a_->optionen.StopNachJedemObjekt && !u.ui.frageJaNein("Weiter", "STOP", Symbol::Frage))
            z.abbrechen();
    }
}

void Fraeslauf::endOptionen(Umgebung& u) {
    Bewegungszustand& z = u.b.zustand;
    Geschwindigkeiten& g = u.b.geschwindigkeiten;
    Fahren& fahren = u.b.fahren;
    const Maschinen_Daten& d = u.d;
    const FraesOptionen& o = a_->optionen;
    // 2.
    z.SpindelEin = 0;
    // A zero move with the spindle off. It happens even when a tool change is pending.
    fahre(u, 0, 0, 0);
    if (WerkzeugWechselOffen) return;
    // 3. Eilgang ohne Begrenzung der Startfrequenzen
    g.FrequenzMaxX = Int(g.SchrittFrequenzX(d.EilgangXY));
    g.FrequenzMaxY = Int(g.SchrittFrequenzY(d.EilgangXY));
    g.FrequenzMaxZ = Int(g.SchrittFrequenzZ(d.EilgangZ));
    g.FrequenzStartX = g.SchrittFrequenzX(d.GrundXY);
    g.FrequenzStartY = g.SchrittFrequenzY(d.GrundXY);
    g.FrequenzStartZ = g.SchrittFrequenzZ(d.GrundZ);
    // 4.–8.
    const int32_t h = SchritteAusMikrometerZ(d, o.Wechselhoehe * 1000.0);
    auto stopp = [&] {
        if (o.StoppsEinlegen) u.ui.meldung("STOP vor nächstem Schritt", "STOP", Symbol::Kritisch);
    };
    // With StoppsEinlegen, each stop is only a message box before the next step.
    stopp();
    if (o.AufWechselhoeheFahren) {
        z.FahrRichtungZ = 1;
        fahren.Spielausgleich();
        fahre(u, 0, 0, h);
    }
    stopp();
    if (o.MaterialNullpunktAnfahren) {
        // Returns to the material zero from start: the direction comes from the sign and the
        // distance is the magnitude. Z then goes down by |PositionZ| to 0.
        z.FahrRichtungX = u.pos.PositionX > 0 ? -1 : 1;
        z.FahrRichtungY = u.pos.PositionY > 0 ? -1 : 1;
        fahren.Spielausgleich();
        fahre(u, Lang(std::fabs(u.pos.PositionX)), Lang(std::fabs(u.pos.PositionY)), 0);
        stopp();
        z.FahrRichtungZ = -1;
        fahren.Spielausgleich();
        fahre(u, 0, 0, Lang(std::fabs(u.pos.PositionZ)));
    }
}

Fraeslauf::Schaetzung Fraeslauf::schaetzen(const Maschinen_Daten& daten, const Positionen& start,
                                           bool grenzenPruefen) {
    Schaetzung s;
    // Stream forms return an empty plan with gesamt −1, which fortschritt treats as unknown.
    if (StromForm(a_->form)) return s;  // die Steuerung bzw. NC Drive bestimmt die Zeit
    // Der NC Pilot fährt dieselben Fahrten mit seinen Rampen; gerechnet wird wie am Druckerport
    Maschinen_Daten d = daten;
    // Works on copies of the data and the position, so the machine state stays untouched.
    if (d.AusgabeForm == NCPilot || a_->form == NCPilot) d.AusgabeForm = RichtungTakt;
    Positionen pos = start;
    NullPort port;
    SimulierteUhr uhr;
    SchaetzOberflaeche ui;
    Bewegung b(d, pos, port, uhr, ui);
    // With nurRechnen, NullPort and SimulierteUhr, the driver only advances the computed clock.
    b.treiber.nurRechnen = true;
    // Limit switches are not evaluated here; the travel limits are checked through grenzePruefen
    // instead.
    b.zustand.EndschalterAuswerten = false;
    b.richtungenAusPositionen(pos);
    Umgebung u{d, pos, b, ui, nullptr};
    u.schaetzung = &s;
    u.grenzen = grenzenPruefen;
    u.wege = Verfahrwege(d);
    const int64_t ref[3] = {pos.RefPositionX, pos.RefPositionY, pos.RefPositionZ};
    for (size_t a = 0; a < 3; ++a) u.draussenAmStart[a] = Draussen(u.wege[a], ref[a]);
    s.plan.objektBeginn.assign(a_->objekte.size(), 0);
    s.plan.objektEnde.assign(a_->objekte.size(), 0);
    // The run state is saved and restored, so an estimate does not move the resume point of a
    // paused run.
    const int letztes = LetztesObjekt_;
    const bool offen = WerkzeugWechselOffen;
    b.geschwindigkeiten.EilgangSetzen();
    // Starts the same way as starten: from abObjekt, with the position as zero.
    LetztesObjekt_ = std::max(0, a_->optionen.abObjekt - 1);
    pos.PositionX = pos.PositionY = pos.PositionZ = 0;
    objektSchleife(u);
    // The end options are part of the estimated time. They are called directly, not through
    // laufEnde.
    endOptionen(u);
    s.plan.gesamt = u.sekunden();
    LetztesObjekt_ = letztes;
    WerkzeugWechselOffen = offen;
    // The tool is cleared rather than restored, since objektSchleife clears it at its start
    // anyway.
    WerkzeugName.clear();
    WerkzeugDurchmesser = 0;
    return s;
}

}  // namespace kelvano
