// Zeilen des G-Code-Stroms für Beamicon (Echo über die Schnittstelle) und NC Drive (Datei).
#include "output/AUSGABE_Beamicon.h"

#include <cmath>

#include "output/GCodeSchreiben.h"

namespace kelvano {

AUSGABE_Beamicon::AUSGABE_Beamicon(const Punkttabelle& tabelle, const Maschinen_Daten& daten,
                                   GCodeOptionen& optionen, Oberflaeche& ui, Haltwort& Abbruch,
                                   const std::atomic<int>& AktuellesObjekt, SeriellerPort* port)
    : t_(tabelle),
      daten_(daten),
      optionen_(optionen),
      ui_(ui),
      Abbruch_(Abbruch),
      AktuellesObjekt_(AktuellesObjekt),
      port_(port) {
    if (!port_) return;
    port_->beiDatenEmpfang([this] { EchoEmpfangen(); });
    // Was vor dem Strom ankam (das Echo des "K" beim Öffnen), hätte der Empfang schon abgeholt:
    // es darf dem ersten Echo nicht voranstehen
    if (port_->wartend() > 0) EchoEmpfangen();
}

AUSGABE_Beamicon::~AUSGABE_Beamicon() {
    if (port_) port_->beiDatenEmpfang({});
}

bool AUSGABE_Beamicon::weiter() {
    if (!beamicon() || !Abbruch_.gesetzt()) return true;
    stumm_ = true;
    return false;
}

void AUSGABE_Beamicon::zeile() {
    StreamZeile(z_.text());
    z_.leeren();
}

void AUSGABE_Beamicon::mmAusMikrometer(double mikrometer) {
    // Ganze µm über den schnellen Weg; sonst ungerundet geteilt
    if (std::fabs(mikrometer) < 1e15 && mikrometer == std::trunc(mikrometer))
        z_.mikrometer(static_cast<int64_t>(mikrometer));
    else
        z_.zahl(mikrometer / 1000);
}

void AUSGABE_Beamicon::StreamZeile(std::string_view text) {
    sendung_.assign(text);
    for (char& c : sendung_)
        if (c == ',') c = '.';
    if (daten_.AusgabeForm == NCDrive) {
        if (NcDatei_) NcDatei_->zeile(sendung_);
        return;
    }
    if (!beamicon() || !port_ || !port_->offen()) return;
    // Nach einem Halt im Strom (auch einer ausgebliebenen Antwort) gehen keine Zeilen mehr
    // hinaus, solange er steht; wer ihn löscht (NOT-AUS zurücksetzen), gibt die Ausgabe frei
    if (stumm_ && Abbruch_.gesetzt()) return;
    stumm_ = false;
    // Ein Halt, der schon stand, gilt nicht, solange die Steuerung gefragt wird: ein gelungenes
    // Echo lässt ihn gelöscht, antwortet sie nicht, steht er wieder. Einer, der jetzt kommt, hält
    // den Strom an. (Gelöscht schlafen auch die Pausen des Wartens, statt sofort aufzuwachen.)
    const uint32_t halte = Abbruch_.gesetztAnzahl();
    Abbruch_.loeschenSeit(halte);
    auto neuerHalt = [&] {
        if (Abbruch_.gesetztAnzahl() == halte) return false;
        stumm_ = true;
        return true;
    };

    const size_t laenge = sendung_.size();
    auto echoDa = [&] {
        // Auch ohne Empfangsereignis (die Schnittstelle meldet es vielleicht einem anderen
        // Faden): was wartet, wird hier abgeholt
        if (port_->wartend() > laenge) EchoEmpfangen();
        std::lock_guard<std::mutex> sperre(echoSperre_);
        return EchoDa;
    };
    for (int versuch = 1;; ++versuch) {
        if (versuch > EchoHoechstVersuche) {
            zeitUeberschritten("Die Beamicon-Steuerung bestätigt die Zeile nicht:", sendung_);
            return;
        }
        ui_.ereignisseVerarbeiten();
        {
            // Vor dem Senden, damit ein sofortiges Echo nicht verloren geht
            std::lock_guard<std::mutex> sperre(echoSperre_);
            EchoLaenge = laenge;
            EchoDa = false;
        }
        port_->senden(sendung_);
        port_->senden("\r");
        ui_.ereignisseVerarbeiten();
        for (int runde = 0; !echoDa(); ++runde) {
            if (neuerHalt()) return;
            if (runde >= EchoWarteRunden) {
                zeitUeberschritten("Die Beamicon-Steuerung antwortet nicht auf die Zeile:",
                                   sendung_);
                return;
            }
            // Im Maschinenfaden wacht die Pause beim Halt sofort auf
            ui_.pause(EchoPauseMs);
            ui_.ereignisseVerarbeiten();
        }
        std::string echo;
        {
            std::lock_guard<std::mutex> sperre(echoSperre_);
            echo = EchoText.substr(0, laenge);
        }
        if (echo == sendung_) {
            if (txtEmpfangen) txtEmpfangen(echo);
            // Ein Halt, der kam, während die Zeile unterwegs war, bleibt und hält den Strom an
            neuerHalt();
            return;
        }
        if (neuerHalt()) return;
    }
}

void AUSGABE_Beamicon::zeitUeberschritten(const char* grund, std::string_view text) {
    Abbruch_.setzen();
    stumm_ = true;
    ui_.meldung(
        std::string(grund) + "\n" + std::string(text) + "\n" + "Die Ausgabe wird abgebrochen.",
        "Beamicon", Symbol::Information);
}

void AUSGABE_Beamicon::EchoEmpfangen() {
    if (!port_) return;
    std::string text;
    {
        std::lock_guard<std::mutex> sperre(echoSperre_);
        // Erst wenn das Echo und sein CR da sind; sonst beim nächsten Empfang wieder
        if (port_->wartend() <= EchoLaenge) return;
        text = port_->lesen();
    }
    if (txtEmpfangen) txtEmpfangen(text);
    std::lock_guard<std::mutex> sperre(echoSperre_);
    // "CNC" meldet eine beschäftigte Steuerung: der Vergleich soll scheitern
    EchoText = text.find("CNC") == std::string::npos ? std::move(text) : std::string();
    EchoDa = true;
}

void AUSGABE_Beamicon::StreamKopf() {
    PartZeile(t_, z_);
    zeile();
    WerkzeugListe();
    for (const char* s : {"G90", "G71", "G53"}) {
        z_ << s;
        zeile();
    }
    z_ << "G00 X0 Y0 Z0 T ";
    z_.zelle(t_.text(2, Werkzeug_Art)) << " F";
    z_.zelle(t_.text(2, XYmin));
    zeile();
    z_ << "G54";
    zeile();
    // Die Verschiebung wird die Materiallage und bleibt es bis zum nächsten Speichern
    optionen_.VerschiebungX = t_.zahl(1, XPos) / 1000;
    optionen_.VerschiebungY = t_.zahl(1, YPos) / 1000;
    optionen_.VerschiebungZ = t_.zahl(1, ZPos) / 1000;
    z_ << "G92 X";
    z_.zahl(-optionen_.VerschiebungX) << " Y";
    z_.zahl(-optionen_.VerschiebungY) << " Z";
    z_.zahl(optionen_.VerschiebungZ);
    zeile();
}

void AUSGABE_Beamicon::WerkzeugListe() {
    bool erstes = true;
    std::string art, farbe;
    double durchmesser = 0;  // mm
    for (int r = 1; r <= t_.anzahl() - 1; ++r) {
        if (!t_.penIst(r, PenEilgang)) continue;
        const double d = t_.zahl(r, Durchmesser) / 1000;
        if (!erstes && t_.text(r, Werkzeug_Art) == art && d == durchmesser &&
            t_.text(r, Farbe) == farbe)
            continue;
        erstes = false;
        art = t_.text(r, Werkzeug_Art);
        farbe = t_.text(r, Farbe);
        durchmesser = d;
        z_ << "(TOOL T";
        z_.zelle(art) << " D";
        z_.zahl(durchmesser) << " P";
        z_.zelle(farbe) << ')';
        zeile();
    }
}

void AUSGABE_Beamicon::StreamObjekt(int f, int l) {
    if (zeitgeberStarten) zeitgeberStarten(500);
    if (Abbruch_.gesetzt()) {
        stumm_ = true;
        return;
    }
    // Zustellung und Tiefe in µm, damit Vielfache der Zustellung genau aufgehen. Eine Tiefe
    // über 10 m ist ein Fehler der Zeichnung (6) wie im G-Code: die Durchgänge dorthin nähmen
    // kein Ende.
    const double zustellung = t_.zahl(f, Z_Max_Zu);
    const double tiefe = NcLaenge(t_, f, ZPos);
    if (!(zustellung > 0)) {
        // Auch eine negative Zustellung: die Durchgänge kämen nie an der Tiefe an
        ui_.meldung("Es wurde keine\nWerkzeugzustellung angegeben\nfür dieses " +
                        std::to_string(AktuellesObjekt_.load()) + " Objekt",
                    "Daten Fehlen", Symbol::Information);
        return;
    }
    const double h = lauf.WerkzeugWechselhoehe;
    z_ << "(Form " << std::to_string(AktuellesObjekt_.load()) << " )";
    zeile();
    double erreicht = 0;  // µm
    bool letzter = false;
    while (!letzter && weiter()) {
        z_ << "M09";
        zeile();
        z_ << "G01 Z";
        z_.zahl(h) << " F";
        z_.zahl(daten_.EilgangZ);
        zeile();
        z_ << "G00 X";
        mmAusMikrometer(NcLaenge(t_, f, XKorektur));
        z_ << " Y";
        mmAusMikrometer(NcLaenge(t_, f, YKorektur));
        z_ << " F";
        z_.zahl(daten_.EilgangXY);
        zeile();
        z_ << "M08";
        zeile();
        z_ << "G01 Z0 F";
        z_.zahl(daten_.EilgangZ);
        zeile();
        if (!weiter()) return;
        // Tiefe des Durchgangs, auf ganze µm abgerundet
        if (erreicht < tiefe) erreicht += zustellung;
        letzter = erreicht >= tiefe;
        z_ << "G01 Z-";
        mmAusMikrometer(std::floor(letzter ? tiefe : erreicht));
        z_ << " F";
        z_.zahl(lauf.VorschubZ);
        zeile();
        for (int i = f + 1; i <= l && weiter(); ++i) {
            z_ << "G01 X";
            mmAusMikrometer(NcLaenge(t_, i, XKorektur));
            z_ << " Y";
            mmAusMikrometer(NcLaenge(t_, i, YKorektur));
            z_ << " F";
            z_.zahl(lauf.VorschubXY);
            zeile();
        }
    }
    if (beamicon() && lauf.StopNachJedemObjekt && weiter()) {
        z_ << "M0";
        zeile();
        ui_.meldung("Waten auf Benutzer", "", Symbol::Information);
    }
}

void AUSGABE_Beamicon::StreamEnde() {
    if (lauf.SpindelEin) *lauf.SpindelEin = 0;
    z_ << "M09";
    zeile();
    if (lauf.WerkzeugWechselOffen || !weiter()) return;
    z_ << "G01 Z";
    z_.zahl(lauf.WerkzeugWechselhoehe) << " F";
    z_.zahl(daten_.EilgangZ);
    zeile();
    if (!weiter()) return;
    z_ << "G01 X0 Y0 F";
    z_.zahl(daten_.EilgangXY);
    zeile();
    if (!weiter()) return;
    z_ << "G01 Z0 F";
    z_.zahl(daten_.EilgangZ);
    zeile();
    if (!weiter()) return;
    z_ << "M2";
    zeile();
}

}  // namespace kelvano
