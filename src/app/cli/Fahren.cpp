// "kelvano-cli fahren": Trockenlauf oder Verdrahtungstest des Bewegungskerns ohne Fenster.
#include "app/cli/Fahren.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "core/Einstellungsdatei.h"
#include "core/Fehlermeldung.h"
#include "core/Laufzeitfehler.h"
#include "core/Positionsdatei.h"
#include "core/Programmordner.h"
#include "core/Textdatei.h"
#include "motion/Bewegung.h"
#include "motion/Handfahrt.h"
#include "motion/SimulierteUhr.h"
#include "motion/SimulierterPort.h"
#include "platform/Portwahl.h"
#include "platform/SteadyUhr.h"

namespace kelvano {
namespace {

// The usage text that Falsch prints after every reason; it lists the values --form accepts and the
// six numbers written at the end.
constexpr const char* FahrenAufruf =
    "Aufruf: kelvano-cli fahren X,Y,Z [X,Y,Z ...] [--form N] [--tempo XY,Z] [--spindel]\n"
    "        [--simulation] [--portprotokoll DATEI] [--einstellungen DATEI] [--positionen DATEI]\n"
    "  X,Y,Z: Strecken in mm mit \".\" als Dezimalzeichen, eine Fahrt nach der anderen\n"
    "  --form: 0, 1, 2, 3, 5 oder 6 (sonst die Ausgabeform der Einstellungen)\n"
    "  --tempo: mm/min für X/Y und Z (sonst \"Manuell verfahren XY\" und \"Z\")\n"
    "  Ausgabe: PositionX PositionY PositionZ RefPositionX RefPositionY RefPositionZ (Schritte)\n";

// Messages go straight to standard error as "Titel: Text", or only the text when the title is
// empty. Every yes/no question is answered no, so nothing waits for input.
class FahrOberflaeche : public Oberflaeche {
  public:
    void meldung(const std::string& text, const std::string& titel, Symbol) override {
        std::fprintf(stderr, "%s%s%s\n", titel.c_str(), titel.empty() ? "" : ": ", text.c_str());
    }
    bool frageJaNein(const std::string&, const std::string&, Symbol) override { return false; }
    void ereignisseVerarbeiten() override {}
    void mauszeigerSetzen(int) override {}
    void pause(int millisekunden) override {
        ::usleep(static_cast<useconds_t>(millisekunden) * 1000);
    }
};

// Schreibt jedes PortOut als Zeile "PORT WERT" mit und reicht es weiter. Die Datei entsteht
// sicher wie jede andere erst am Ende; ein Schreibfehler hält die Fahrt nicht an, er wird
// gemerkt und am Ende gemeldet.
class ProtokollPort : public PortZugriff {
  public:
    // The log file is opened here; a failure is thrown, and CliFahren turns it into exit code 2.
    ProtokollPort(PortZugriff& innen, const std::string& pfad) : innen_(innen), datei_(pfad) {}
    void PortOut(uint16_t port, uint8_t wert) override {
        // After the first write error, logging stops, but every value still reaches the inner
        // port, so the run goes on as it would without a log.
        if (!fehler_) {
            // The longest line is "65535 255\n", 10 characters plus the terminator, so 16 bytes
            // are always enough.
            char zeile[16];
            const int n = std::snprintf(zeile, sizeof zeile, "%u %u\n", static_cast<unsigned>(port),
                                        static_cast<unsigned>(wert));
            try {
                datei_.bytesSchreiben(std::string_view(zeile, static_cast<size_t>(n)));
            } catch (const Laufzeitfehler& f) {
                fehler_ = f;
            }
        }
        innen_.PortOut(port, wert);
    }
    // Reads are passed through and not logged.
    uint8_t PortIn(uint16_t port) override { return innen_.PortIn(port); }
    // Ersetzt das Ziel; der erste Fehler, wenn es nicht ging
    std::optional<Laufzeitfehler> abschliessen() {
        // After a write error that error is returned without calling datei_.abschliessen.
        if (fehler_) return fehler_;
        try {
            datei_.abschliessen();
        } catch (const Laufzeitfehler& f) {
            fehler_ = f;
        }
        return fehler_;
    }

  private:
    PortZugriff& innen_;
    TextDateiStrom datei_;
    std::optional<Laufzeitfehler> fehler_;
};

// Eine ganze Zahl mit "." als Dezimalzeichen, nichts sonst
std::optional<double> Zahl(const std::string& text) {
    // from_chars must use up the whole text and give a finite value. "1.5" gives 1.5, while "1,5"
    // stops at the comma and is rejected, as are empty text, leading spaces or "+", and "inf".
    double wert = 0;
    const char* ende = text.data() + text.size();
    auto [p, fehler] = std::from_chars(text.data(), ende, wert);
    if (fehler != std::errc() || p != ende || !std::isfinite(wert)) return std::nullopt;
    return wert;
}

// "a,b" oder "a,b,c" in Zahlen
std::optional<std::vector<double>> Zahlen(const std::string& text, size_t anzahl) {
    // Splits at every comma and parses each piece with Zahl. An empty piece ("1,,2" or a trailing
    // comma) fails. The count must match exactly, so "1,2" with anzahl 3 gives nothing.
    std::vector<double> werte;
    size_t anfang = 0;
    while (true) {
        const size_t komma = text.find(',', anfang);
        auto z = Zahl(
            text.substr(anfang, komma == std::string::npos ? std::string::npos : komma - anfang));
        if (!z) return std::nullopt;
        werte.push_back(*z);
        if (komma == std::string::npos) break;
        anfang = komma + 1;
    }
    if (werte.size() != anzahl) return std::nullopt;
    return werte;
}

// Whole values below 1e15 in size print without decimals (800.0 gives "800", -20.0 gives "-20").
// Any other value uses %.17g (0.5 gives "0.5"), so it reads back unchanged.
std::string Ganz(double wert) {
    char puffer[64];
    if (wert == std::floor(wert) && std::fabs(wert) < 1e15)
        std::snprintf(puffer, sizeof puffer, "%.0f", wert);
    else
        std::snprintf(puffer, sizeof puffer, "%.17g", wert);
    return puffer;
}

// Writes the reason and a line break, then the usage text, to standard error. 2 is the exit code
// for a wrong call.
int Falsch(const std::string& grund) {
    std::fprintf(stderr, "%s\n%s", grund.c_str(), FahrenAufruf);
    return 2;
}

}  // namespace

int CliFahren(const std::vector<std::string>& args) {
    std::vector<Streckenfahrt> fahrten;
    std::optional<int> form;
    std::optional<std::vector<double>> tempo;
    bool spindel = false, simulation = false;
    std::string protokollDatei, einstellungen, positionen;
    // Arguments are read in order; an option that takes a value uses up the next argument by
    // advancing i.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // wert is true only when another argument follows. An option given last, without a value,
        // falls through and is reported as an unknown argument.
        const bool wert = i + 1 < args.size();
        if (a == "--form" && wert) {
            auto n = Zahl(args[++i]);
            // Only 0, 1, 2, 3, 5 and 6 pass; a fraction such as 2.5 fails every comparison and is
            // rejected.
            if (!n || (*n != 0 && *n != 1 && *n != 2 && *n != 3 && *n != 5 && *n != 6))
                return Falsch("Ausgabeform nicht möglich: " + args[i]);
            form = static_cast<int>(*n);
        } else if (a == "--tempo" && wert) {
            tempo = Zahlen(args[++i], 2);
            if (!tempo) return Falsch("Falsches Tempo: " + args[i]);
        } else if (a == "--spindel") {
            spindel = true;
        } else if (a == "--simulation") {
            simulation = true;
        } else if (a == "--portprotokoll" && wert) {
            protokollDatei = args[++i];
        } else if (a == "--einstellungen" && wert) {
            einstellungen = args[++i];
        } else if (a == "--positionen" && wert) {
            positionen = args[++i];
        } else if (!a.empty() && (a[0] != '-' || (a.size() > 1 && a[1] != '-'))) {
            auto w = Zahlen(a, 3);
            if (!w) return Falsch("Falsche Strecke: " + a);
            Streckenfahrt f;
            f.xMillimeter = (*w)[0];
            f.yMillimeter = (*w)[1];
            f.zMillimeter = (*w)[2];
            fahrten.push_back(f);
        } else {
            return Falsch("Unbekanntes Argument: " + a);
        }
    }
    if (fahrten.empty()) return Falsch("Keine Strecke angegeben");

    FahrOberflaeche ui;
    const std::string ordner = ProgrammOrdner();
    // Einstellungen: ausdrücklich genannt, sonst aus dem Programmordner, sonst Vorgaben
    Maschinen_Daten d;
    // The defaults come first, so a missing settings file in the program folder still leaves a
    // full set of values.
    StandardwerteSetzen(d, ordner);
    {
        const bool ausdruecklich = !einstellungen.empty();
        const std::string pfad =
            ausdruecklich ? einstellungen : ordner + "/" + EinstellungsDateiName;
        std::optional<std::string> text;
        try {
            text = TextDateiLesen(pfad);
        } catch (const Laufzeitfehler& fehler) {
            // Only an explicitly named file that cannot be read stops the command. A missing file
            // in the program folder keeps the defaults without a message.
            if (ausdruecklich) return Falsch(FehlerText(fehler) + "\n" + pfad);
        }
        if (text) {
            try {
                // A parse error is reported, but the command goes on with d as the parsing left
                // it.
                EinstellungenAusText(d, *text);
            } catch (const Laufzeitfehler& fehler) {
                ui.meldung(
                    "Maschinendaten fehlen \n Bitte neu einstellen\n" + fehler.beschreibung(),
                    "Fehler", Symbol::Keins);
            }
        }
    }
    // --form replaces the stored form before the check, so a value given on the command line and
    // one from the settings are checked alike.
    if (form) d.AusgabeForm = *form;
    // NCPilot, Beamicon, NCDrive and anything outside 0..NCDrive are refused here, even when they
    // come from the settings file.
    if (d.AusgabeForm == NCPilot || d.AusgabeForm == Beamicon || d.AusgabeForm == NCDrive ||
        d.AusgabeForm < 0 || d.AusgabeForm > NCDrive)
        return Falsch("Ausgabeform " + std::to_string(d.AusgabeForm) +
                      " fährt nicht über diesen Befehl");
    // Settings that choose simulated port access force simulation, just as --simulation does.
    if (d.Portzugriff == PortzugriffSimulation) simulation = true;

    // Positionen und Spielrichtungen; eine fehlende oder kaputte Datei gibt überall 0
    const std::string positionsPfad =
        positionen.empty() ? ordner + "/" + PositionsDateiName : positionen;
    Positionen pos;
    try {
        pos = PositionenAusText(TextDateiLesen(positionsPfad));
    } catch (const Laufzeitfehler&) {
        pos = Positionen{};
    }

    // Port und Uhr
    std::unique_ptr<PortZugriff> echterPort;
    // If opening the real port yields no port, the command falls back to simulation instead of
    // failing.
    if (!simulation) {
        PortWahl wahl = PortzugriffOeffnen(d, ui);
        echterPort = std::move(wahl.port);
        simulation = echterPort == nullptr;
    }
    SimulierteUhr simUhr(10'000);  // ein Trockenlauf braucht keine echte Zeit
    SteadyUhr echteUhr;
    // The clock is chosen after the port fallback above, so the simulated clock always goes with
    // the simulated port.
    Uhr& uhr = simulation ? static_cast<Uhr&>(simUhr) : static_cast<Uhr&>(echteUhr);
    SimulierterPort simPort;
    simPort.aufzeichnen = false;
    // Kein Schalter und kein NOT-AUS nach der Tabelle in Kraft
    simPort.eingangSetzen(static_cast<uint16_t>(d.LptAdresse + 1), RuhigerStatus(d));
    // On the real path echterPort is non-null, because a null port has already switched on
    // simulation.
    PortZugriff& grundPort = simulation ? static_cast<PortZugriff&>(simPort) : *echterPort;

    std::unique_ptr<ProtokollPort> protokollPort;
    // The log wraps grundPort, so every value written to the machine passes through it first.
    if (!protokollDatei.empty()) {
        try {
            protokollPort = std::make_unique<ProtokollPort>(grundPort, protokollDatei);
        } catch (const Laufzeitfehler& fehler) {
            return Falsch("Portprotokoll lässt sich nicht anlegen: " + protokollDatei + "\n" +
                          FehlerText(fehler));
        }
    }
    PortZugriff& port = protokollPort ? static_cast<PortZugriff&>(*protokollPort) : grundPort;

    // In der Simulation wird keine Datei des Programmordners geschrieben
    auto positionenSpeichern = [&] {
        if (simulation) return;
        try {
            PositionenSpeichern(pos, positionsPfad, ui);
        } catch (const Laufzeitfehler& fehler) {
            FehlerMelden(ui, fehler);
        }
    };
    Fahrhilfen hilfen;
    hilfen.positionenSpeichern = positionenSpeichern;
    Bewegung b(d, pos, port, uhr, ui, hilfen);
    // The directions stored with the positions are loaded into b before the first move.
    b.richtungenAusPositionen(pos);
    b.zustand.AusgabeAktiv = -1;
    b.geschwindigkeiten.BremsenAmEnde = 1;
    b.treiber.SignaleNullsetzen();

    // --tempo sets both speeds for every move; otherwise the manual speeds from the settings are
    // used.
    const double tempoXY = tempo ? (*tempo)[0] : d.ManuellXY;
    const double tempoZ = tempo ? (*tempo)[1] : d.ManuellZ;
    int rueckgabe = 0;
    try {
        // Each move is a copy, so speed and spindle are set for each run without changing fahrten.
        // The loop stops after the first aborted move.
        for (auto f : fahrten) {
            f.tempoXY = tempoXY;
            f.tempoZ = tempoZ;
            f.spindel = spindel;
            StreckeVerfahren(b, d, f);
            if (b.zustand.abgebrochen()) break;
        }
    } catch (const Laufzeitfehler& fehler) {
        FehlerMelden(ui, fehler);
        rueckgabe = 1;
    }
    // An aborted move also gives 1, whether or not an error was thrown.
    if (b.zustand.abgebrochen()) rueckgabe = 1;
    // The log is finished before the positions are saved. If it fails, the exit code changes but
    // the positions do not.
    if (protokollPort) {
        if (auto fehler = protokollPort->abschliessen()) {
            std::fprintf(stderr, "Portprotokoll nicht geschrieben: %s\n", protokollDatei.c_str());
            FehlerMelden(ui, *fehler);
            rueckgabe = 1;
        }
    }
    // Die Maschine hat sich bewegt: die gespeicherte Position muss folgen
    positionenSpeichern();
    // The six values are printed in steps on standard output.
    std::printf("%s %s %s %s %s %s\n", Ganz(pos.PositionX).c_str(), Ganz(pos.PositionY).c_str(),
                Ganz(pos.PositionZ).c_str(), Ganz(pos.RefPositionX).c_str(),
                Ganz(pos.RefPositionY).c_str(), Ganz(pos.RefPositionZ).c_str());
    // 0 when every move ran, 1 after an abort, a runtime error or a failed log; a wrong call has
    // already returned 2.
    return rueckgabe;
}

}  // namespace kelvano
