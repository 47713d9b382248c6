// Gemeinsames der Befehle, die die Maschine bewegen (fahren, referenz): Optionen, Einstellungen,
// Positionen, Port und Uhr, derselbe Maschinenraum wie im Fenster, Ausgabe der Positionen.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/CliNahtstellen.h"
#include "app/cli/Fortschrittszeile.h"
#include "core/Programmzustand.h"
#include "milling/Maschinenraum.h"
#include "milling/Postfach.h"
#include "motion/SimulierteMaschine.h"
#include "motion/SimulierteUhr.h"
#include "motion/SimulierterPort.h"
#include "platform/SteadyUhr.h"

namespace kelvano {

// Eine Zahl mit "." als Dezimalzeichen, nichts sonst
std::optional<double> CliZahl(const std::string& text);
// "a,b" oder "a,b,c": genau anzahl solcher Zahlen
std::optional<std::vector<double>> CliZahlen(const std::string& text, size_t anzahl);

// Eine Position in Schritten ohne Exponent ("800", "-20")
std::string PositionsZahl(double wert);
// "PositionX PositionY PositionZ RefPositionX RefPositionY RefPositionZ" auf die Ausgabe
void PositionenAusgeben(const Positionen& p);

class CliMaschine {
  public:
    // aufruf: Aufruftext des Befehls (bei falschem Aufruf gezeigt); fragenJa: die Fragen der
    // Arbeit werden mit "Ja" beantwortet und mit der Antwort gezeigt (sonst still verneint)
    CliMaschine(Fortschrittszeile& zeile, const char* aufruf, bool fragenJa = false);
    ~CliMaschine();

    // Falscher Aufruf: grund und der Aufruftext auf die Fehlerausgabe; gibt 2
    int falsch(const std::string& grund) const;
    // Eine der gemeinsamen Optionen an args[i] (--form, --simulation, --portprotokoll,
    // --einstellungen, --positionen): 0 gelesen (i steht auf ihrem Wert), 2 falsch (gemeldet);
    // nichts, wenn es keine von ihnen ist
    std::optional<int> optionLesen(const std::vector<std::string>& args, size_t& i);

    // Nimmt --geraet PFAD an: mit der Form 4 fährt der Befehl selbst über den NC Pilot
    // (vorbereiten richtet dann nur Einstellungen und Positionen ein)
    void geraetZulassen() { geraetErlaubt_ = true; }
    // Dazu die Formen 7 (Beamicon an --geraet) und 8 (Datei): vorbereiten richtet für 4, 7 und 8
    // nur Einstellungen und Positionen ein, der Befehl fährt selbst
    void stromFormenZulassen() {
        geraetErlaubt_ = true;
        hoechsteForm_ = NCDrive;
    }
    const std::string& geraet() const { return geraet_; }
    Programmzustand& zustand() { return z_; }
    const std::string& positionsPfad() const { return positionsPfad_; }

    // Einstellungen, Ausgabeform, Positionen, Port und Uhr, Portprotokoll, Maschinenraum.
    // 0, wenn es losgehen kann; sonst der Rückgabewert des Befehls (gemeldet).
    int vorbereiten();

    Maschinen_Daten& daten() { return z_.daten; }
    CliOberflaeche& ui() { return ui_; }
    Postfach& postfach() { return postfach_; }
    bool simulation() const { return simulation_; }
    // Nur in der Simulation: der Port und die Maschine hinter ihm
    SimulierterPort& simPort() { return simPort_; }
    SimulierteMaschine& simMaschine() { return *simMaschine_; }

    // Fährt die Arbeit im Maschinenfaden und wartet auf ihr Ende; Meldungen und Fragen kommen
    // über das Postfach in diesen Faden
    Auftragsende fahren(Maschinenraum::Arbeit arbeit);
    // Schließt das Portprotokoll, speichert die Positionen (nicht in der Simulation) und gibt
    // die sechs aus; gibt rueckgabe zurück oder 1, wenn dabei etwas schiefging
    int abschliessen(int rueckgabe);

  private:
    void positionenLesen();

    Fortschrittszeile& zeile_;
    const char* aufruf_;
    CliOberflaeche ui_;
    Programmzustand z_;
    std::optional<int> form_;
    bool simulation_ = false;
    std::string protokollDatei_, einstellungen_, positionen_, positionsPfad_, geraet_;
    bool geraetErlaubt_ = false;
    int hoechsteForm_ = HBrueckeVoll;
    SimulierteUhr simUhr_{10'000};  // ein Trockenlauf braucht keine echte Zeit
    SteadyUhr echteUhr_;
    SimulierterPort simPort_;
    std::unique_ptr<SimulierteMaschine> simMaschine_;
    std::unique_ptr<PortZugriff> echterPort_;
    class ProtokollPort;
    std::unique_ptr<ProtokollPort> protokollPort_;
    struct Kontext;
    std::unique_ptr<Kontext> kontext_;
    Postfach postfach_;
    std::unique_ptr<Maschinenraum> raum_;
};

}  // namespace kelvano
