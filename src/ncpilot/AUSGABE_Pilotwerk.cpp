// Verbindung zum NC Pilot: Rahmen senden mit Flusssteuerung, Status lesen und auswerten.
#include "ncpilot/AUSGABE_Pilotwerk.h"

#include <algorithm>
#include <string>

#include "core/Fehlermeldung.h"

namespace kelvano {

// steuerungStumm shows this text when a Wache runs out.
const char* const SteuerungStummText =
    "Die Steuerung NC Pilot antwortet nicht.\n"
    "Bitte Kabel, COM-Port und Steuerung prüfen.\n"
    "Die Fahrt ist angehalten (NOT-AUS).";

namespace {

constexpr const char* Titel = "Kelvano";
// StatusHolen waits in 10 ms slices, so between slices it can check for a new halt and for its
// deadline.
constexpr int AbfrageStueckMs = 10;  // Stücke des Wartens auf eine Antwort

}  // namespace

AUSGABE_Pilotwerk::AUSGABE_Pilotwerk(SeriellerPort& port, const Maschinen_Daten& d, Positionen& pos,
                                     Bewegung& b, Oberflaeche& ui, Uhr& uhr)
    : port_(port), d_(d), pos_(pos), b_(b), ui_(ui), uhr_(uhr) {}

uint64_t AUSGABE_Pilotwerk::jetztMs() {
    // The max with 1 keeps a frequency of 0 from dividing by zero.
    const uint64_t f = std::max<uint64_t>(uhr_.frequenz(), 1);
    const uint64_t z = uhr_.zaehler();
    // Whole seconds and the remainder are scaled apart, so z·1000 never overflows. With f =
    // 10,000,000 and z = 25,000,000: 2·1000 + 5,000,000·1000/10,000,000 = 2500 ms.
    return z / f * 1000 + z % f * 1000 / f;
}

// ---------------------------------------------------------------- Port

void AUSGABE_Pilotwerk::PortOeffnen() {
    // An open port is left as it is; only the forms NCPilot and Beamicon open one, each with its
    // own line settings.
    if (port_.offen()) return;
    const int form = d_.AusgabeForm;
    if (form != NCPilot && form != Beamicon) return;
    Leitung l;
    if (form == NCPilot) {
        l.einstellungen = "115200,N,8,1";
        l.sendepuffer = 512;
    } else {
        l.einstellungen = "57600,N,8,1";
        l.rtsCts = true;
        l.nullBytesVerwerfen = true;
    }
    // On failure both messages are shown and geoeffnetFuer_ keeps its old value.
    if (!port_.oeffnen(d_.ComPortNcPilot, l)) {
        FehlerMelden(ui_, port_.oeffnenFehler());
        ui_.meldung("Port wurde nicht geöffnet\nBitte COM ändern", Titel, Symbol::Information);
        return;
    }
    geoeffnetFuer_ = form;
    // For NCPilot a fresh port drops stale input; the other form is sent "K\r" instead.
    if (form == NCPilot)
        port_.empfangLeeren();
    else
        port_.senden("K\r");
}

void AUSGABE_Pilotwerk::PortSchliessen() {
    if (port_.offen()) port_.schliessen();
}

void AUSGABE_Pilotwerk::LinkNeustarten() {
    PortSchliessen();
    uhr_.schlafen(100);
    PortOeffnen();
}

void AUSGABE_Pilotwerk::NotAusZuruecksetzen() {
    b_.notAusZuruecksetzen();
    // Clearing the last reported number lets the same controller error be reported again.
    gemeldeterFehler_ = 0;
    PortSchliessen();
    uhr_.schlafen(200);
    PortOeffnen();
}

void AUSGABE_Pilotwerk::EmpfangZuruecksetzen() {
    StatusRahmen.fill(0);
    FehlZaehler = 0;
    ParameterModus = false;
    b_.abbild.aendern([](Anzeigewerte& w) { w.Empfangspuffer = 0; });
}

// ---------------------------------------------------------------- Rahmen

void AUSGABE_Pilotwerk::RahmenLoeschen() {
    SendeRahmen.fill(0);
    ZuegeImRahmen = 0;
}

void AUSGABE_Pilotwerk::ZahlEintragen(int slot, double a, double b) {
    // Slots outside 1 to 6 are ignored; slot 2 puts a into bytes 16 to 19 and b into 20 to 23, and
    // slot 6 ends at byte 55, before the counter in byte 59.
    if (slot < 1 || slot > 6) return;
    ZahlSchreiben(&SendeRahmen[static_cast<size_t>(8 * slot)], a);
    ZahlSchreiben(&SendeRahmen[static_cast<size_t>(8 * slot + 4)], b);
}

void AUSGABE_Pilotwerk::StatusAbfragen() {
    if (port_.offen()) port_.senden(std::string(SendeRahmenLaenge, '\0'));
}

void AUSGABE_Pilotwerk::RahmenSenden() {
    if (abgebrochen()) return;
    if (port_.offen()) {
        // The counter runs 254 → 255 → 0.
        RahmenZaehler = static_cast<int16_t>(RahmenZaehler >= 255 ? 0 : RahmenZaehler + 1);
        SendeRahmen[59] = static_cast<uint8_t>(RahmenZaehler);
        port_.senden(std::string_view(reinterpret_cast<const char*>(SendeRahmen.data()),
                                      SendeRahmen.size()));
        // PufferFrei is the PC's own estimate; status answers later overwrite it with the
        // controller's fill level.
        --PufferFrei;
        BewegungsAnzahl = 0;
        RahmenLoeschen();
        anzeigen();
        // Reads a status only if one is already waiting; it does not wait for one.
        StatusLesen();
    } else {
        ui_.meldung("port ist nicht offen NOT AUS wird gesetzt", Titel, Symbol::Keins);
        Abbruch().setzen();
        b_.endschalter.EndschalterAnzeige();
    }
    // Flusssteuerung: mindestens 11 Rahmen Platz in der Steuerung. Gewartet wird auf die
    // Antwort jeder Abfrage; verstummt die Steuerung, endet das Warten mit Halt und Meldung.
    Wache wache(*this);
    while (!abgebrochen() && PufferFrei < 11) {
        StatusHolen();
        if (abgebrochen() || PufferFrei >= 11 || wache.abgelaufen()) break;
        ui_.pause(1000);
    }
}

bool AUSGABE_Pilotwerk::PositionSetzen(double x, double y, double z, double c) {
    // All four values are checked before the frame is cleared, so a rejected call leaves
    // SendeRahmen untouched.
    if (!ZahlPasst(x) || !ZahlPasst(y) || !ZahlPasst(z) || !ZahlPasst(c)) {
        ui_.meldung(
            "Die Position passt nicht in einen Rahmen der Steuerung\n"
            "(höchstens 2147483647 Schritte vom Nullpunkt).\n"
            "Es wird nichts gesendet.",
            Titel, Symbol::Information);
        return false;
    }
    RahmenLoeschen();
    SendeRahmen[0] = 2;
    SendeRahmen[1] = BefehlPositionSetzen;
    SendeRahmen[7] = 1;
    ZahlEintragen(1, x, y);
    ZahlEintragen(2, z, c);
    RahmenSenden();
    StatusAbfragen();
    return true;
}

void AUSGABE_Pilotwerk::NcReferenzfahrt() {
    if (abgebrochen()) return;
    Wache wache(*this);
    // Waits until the controller's buffer is believed empty, checking every 100 ms; after a halt
    // or silence it returns without sending.
    while (PufferFrei < PufferRahmen) {
        StatusHolen();
        if (PufferFrei >= PufferRahmen) break;
        if (abgebrochen() || wache.abgelaufen()) return;
        ui_.pause(100);
    }
    RahmenLoeschen();
    const uint8_t kopf[] = {2, BefehlRefFahren, 4, 2, 1, 0, 3};
    std::copy(std::begin(kopf), std::end(kopf), SendeRahmen.begin());
    RahmenSenden();
    // After the reference run is queued, the controller's positions are set to zero.
    PositionSetzen(0, 0, 0, 0);
}

// ---------------------------------------------------------------- Status

bool AUSGABE_Pilotwerk::StatusHolen() {
    // Was schon wartet (eine verspätete Antwort), wird erst gelesen, wie es der Empfang getan
    // hätte; so gehört der nächste Rahmen zu dieser Abfrage
    if (port_.wartend() >= StatusRahmenLaenge) StatusLesen();
    if (!port_.offen()) return false;
    // Success is judged by antworten_ growing: only a valid status that caused no restart raises
    // it.
    const uint64_t vorher = antworten_;
    // The wait stops only when the halt count changes, so a halt already set before this call does
    // not shorten it.
    const uint32_t halte = Abbruch().gesetztAnzahl();
    StatusAbfragen();
    const uint64_t beginn = jetztMs();
    while (!port_.wartenAuf(StatusRahmenLaenge, AbfrageStueckMs)) {
        if (Abbruch().gesetztAnzahl() != halte) break;  // ein neuer Halt: nicht länger warten
        if (jetztMs() - beginn >= static_cast<uint64_t>(grenzen.AntwortWarteMs)) break;
    }
    // Runs even after a timeout; a short read then only raises FehlZaehler.
    StatusLesen();
    return antworten_ != vorher;
}

void AUSGABE_Pilotwerk::StatusLesen() {
    // Clearing first means an incomplete read leaves a frame of zeros.
    StatusRahmen.fill(0);
    if (port_.wartend() < StatusRahmenLaenge) {
        // The counter runs 1 to 200, and the 201st miss resets it to 0.
        if (++FehlZaehler > 200) FehlZaehler = 0;
        return;
    }
    const std::string bytes = port_.lesen(StatusRahmenLaenge);
    for (size_t i = 0; i < bytes.size() && i < StatusRahmen.size(); ++i)
        StatusRahmen[i] = static_cast<uint8_t>(bytes[i]);
    StatusAuswerten();
    // Mehr als ein Rahmen wartet: der Strom ist aus dem Takt; der Neustart verwirft den Rest
    if (port_.wartend() >= StatusRahmenLaenge) LinkNeustarten();
}

void AUSGABE_Pilotwerk::StatusAuswerten() {
    const Statusrahmen s = StatusRahmen;
    const uint8_t modus = s[StatusModus];
    // Status and automatic mode carry switches, positions, fill level, acknowledgements and
    // errors; parameter mode carries only the fill level; any other mode byte means the stream is
    // out of step.
    if (modus == ModusStatus || modus == ModusAutomatik) {
        // 1. Schalter: setzen nur, nie löschen
        Bewegungszustand& z = b_.zustand;
        const uint8_t bits = s[StatusSchalter];
        schalterBits_ = bits;
        if (bits & SchalterBitX) z.EndschalterX = 1;
        if (bits & SchalterBitY) z.EndschalterY = 1;
        if (bits & SchalterBitZ) z.EndschalterZ = 1;
        if (bits & SchalterBitW) z.EndschalterW = 1;
        // Any of the five bits halts the motion; the NOT-AUS bit sets no switch flag, only the
        // halt.
        if (bits & (SchalterBitX | SchalterBitY | SchalterBitZ | SchalterBitW | SchalterBitNotAus))
            z.abbrechen();
        b_.endschalter.EndschalterAnzeige();
        // 2. Positionen
        const int32_t x = ZahlLesen(&s[StatusX]);
        const int32_t y = ZahlLesen(&s[StatusY]);
        const int32_t zz = ZahlLesen(&s[StatusZ]);
        // X, Y and Z from the controller replace both the reference and the current positions.
        pos_.RefPositionX = x;
        pos_.RefPositionY = y;
        pos_.RefPositionZ = zz;
        pos_.PositionX = x;
        pos_.PositionY = y;
        pos_.PositionZ = zz;
        // 3. Füllstand
        const bool neustart = fuellstandAuswerten();
        // 4. Quittungen der Fahrbefehle
        for (uint8_t befehl : {BefehlXYFahren, BefehlZCFahren})
            if (s[StatusQuittung] == 2 && s[StatusQuittBefehl] == befehl)
                PufferFrei = static_cast<int16_t>(PufferRahmen - s[StatusFuellstand]);
        anzeigen();
        // Only a status that caused no restart counts as an answer and refreshes the time Wache
        // measures from.
        if (!neustart) {
            ++antworten_;
            letzteAntwortMs_ = jetztMs();
        }
        // 5. Fehler der Steuerung
        if (s[StatusFehler] != 0)
            fehlerAuswerten(s[StatusFehler]);
        else
            gemeldeterFehler_ = 0;
    } else if (modus == ModusParameter) {
        if (!fuellstandAuswerten()) {
            ++antworten_;
            letzteAntwortMs_ = jetztMs();
        }
        anzeigen();
        ParameterModus = true;
    } else {
        // An unknown mode is not counted as an answer.
        LinkNeustarten();
    }
    b_.fahren.PositionAnzeigen();
}

bool AUSGABE_Pilotwerk::fuellstandAuswerten() {
    const Statusrahmen& s = StatusRahmen;
    const uint8_t fuellstand = s[StatusFuellstand];
    // A fill level of 100 or more shows a full bar and restarts the link; the caller then counts
    // no answer.
    if (fuellstand >= 100) {
        b_.abbild.aendern([](Anzeigewerte& w) { w.Empfangspuffer = 100; });
        LinkNeustarten();
        return true;
    }
    b_.abbild.aendern([&](Anzeigewerte& w) { w.Empfangspuffer = fuellstand; });
    // Free space is taken from the fill level only while the controller is idle and has no
    // acknowledgement pending, or reports code 0 for command 1.
    if (s[StatusBeschaeftigt] == 0 &&
        (s[StatusQuittBefehl] == 0 || (s[StatusQuittung] == 0 && s[StatusQuittBefehl] == 1)))
        PufferFrei = static_cast<int16_t>(PufferRahmen - fuellstand);
    return false;
}

void AUSGABE_Pilotwerk::fehlerAuswerten(int nummer) {
    PortSchliessen();
    uhr_.schlafen(200);
    PortOeffnen();
    StatusAbfragen();
    // Ein Fehler der Steuerung darf nie als Erfolg durchgehen: Halt, und die Nummer wird gezeigt
    Abbruch().setzen();
    b_.endschalter.EndschalterAnzeige();
    if (nummer == gemeldeterFehler_) return;
    gemeldeterFehler_ = nummer;
    ui_.meldung("Die Steuerung NC Pilot meldet den Fehler Nr. " + std::to_string(nummer) +
                    ".\nDie Fahrt ist angehalten (NOT-AUS).\n"
                    "Nach dem Beheben: \"Zurücksetzen NOT-AUS\" in \"manuell verfahren\".",
                Titel, Symbol::Kritisch);
}

void AUSGABE_Pilotwerk::anzeigen() {
    b_.abbild.aendern([this](Anzeigewerte& w) { w.PufferFrei = PufferFrei; });
}

// ---------------------------------------------------------------- Warten

bool AUSGABE_Pilotwerk::Wache::abgelaufen() {
    // The later of the guard's start and the last valid answer counts, so a new guard always
    // allows a full StilleGrenzeMs: started at 50,000 ms with an answer at 55,000 ms and a 10,000
    // ms limit, it runs out at 65,000 ms.
    const uint64_t seit = std::max(beginn_, l_.letzteAntwortMs_);
    if (l_.jetztMs() - seit < static_cast<uint64_t>(l_.grenzen.StilleGrenzeMs)) return false;
    l_.steuerungStumm();
    return true;
}

void AUSGABE_Pilotwerk::steuerungStumm() {
    Abbruch().setzen();
    b_.endschalter.EndschalterAnzeige();
    ui_.meldung(SteuerungStummText, "NC Pilot", Symbol::Kritisch);
}

bool AUSGABE_Pilotwerk::AufLeerenPufferWarten(int pauseMs) {
    Wache wache(*this);
    for (;;) {
        if (abgebrochen()) return false;
        // Success needs a fresh valid status, not in parameter mode, with fill level 0 and not
        // busy.
        if (StatusHolen() && StatusRahmen[StatusModus] != ModusParameter &&
            StatusRahmen[StatusFuellstand] == 0 && StatusRahmen[StatusBeschaeftigt] == 0)
            return !abgebrochen();
        if (abgebrochen() || wache.abgelaufen()) return false;
        ui_.pause(pauseMs);
    }
}

}  // namespace kelvano
