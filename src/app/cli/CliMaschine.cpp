// Gemeinsames der Maschinenbefehle der Kommandozeile.
#include "app/cli/CliMaschine.h"

#include <charconv>
#include <cmath>

#include "app/cli/Einstellungen.h"
#include "core/Anzeige.h"
#include "core/Dateiauswahl.h"
#include "core/Fehlermeldung.h"
#include "core/Laufzeitfehler.h"
#include "core/Positionsdatei.h"
#include "core/Programmordner.h"
#include "core/Textdatei.h"
#include "motion/Endschalter.h"
#include "platform/Portwahl.h"

namespace kelvano {
namespace {

// Einen Dateidialog gibt es hier nicht
class KeineAuswahl : public Dateiauswahl {
  public:
    std::optional<DateiWahl> waehlen(const DateiDialog&) override { return std::nullopt; }
};

}  // namespace

std::string PositionsZahl(double wert) {
    char puffer[64];
    if (wert == std::floor(wert) && std::fabs(wert) < 1e15)
        std::snprintf(puffer, sizeof puffer, "%.0f", wert);
    else
        std::snprintf(puffer, sizeof puffer, "%.17g", wert);
    return puffer;
}

void PositionenAusgeben(const Positionen& p) {
    std::printf("%s %s %s %s %s %s\n", PositionsZahl(p.PositionX).c_str(),
                PositionsZahl(p.PositionY).c_str(), PositionsZahl(p.PositionZ).c_str(),
                PositionsZahl(static_cast<double>(p.RefPositionX)).c_str(),
                PositionsZahl(static_cast<double>(p.RefPositionY)).c_str(),
                PositionsZahl(static_cast<double>(p.RefPositionZ)).c_str());
}

std::optional<double> CliZahl(const std::string& text) {
    double wert = 0;
    const char* ende = text.data() + text.size();
    auto [p, fehler] = std::from_chars(text.data(), ende, wert);
    if (fehler != std::errc() || p != ende || !std::isfinite(wert)) return std::nullopt;
    return wert;
}

std::optional<std::vector<double>> CliZahlen(const std::string& text, size_t anzahl) {
    std::vector<double> werte;
    size_t anfang = 0;
    while (true) {
        const size_t komma = text.find(',', anfang);
        auto z = CliZahl(
            text.substr(anfang, komma == std::string::npos ? std::string::npos : komma - anfang));
        if (!z) return std::nullopt;
        werte.push_back(*z);
        if (komma == std::string::npos) break;
        anfang = komma + 1;
    }
    if (werte.size() != anzahl) return std::nullopt;
    return werte;
}

// Schreibt jedes PortOut als Zeile "PORT WERT" mit und reicht es weiter. Die Datei entsteht
// sicher wie jede andere erst am Ende; ein Schreibfehler hält die Fahrt nicht an, er wird
// gemerkt und am Ende gemeldet.
class CliMaschine::ProtokollPort : public PortZugriff {
  public:
    ProtokollPort(PortZugriff& innen, const std::string& pfad) : innen_(innen), datei_(pfad) {}
    void PortOut(uint16_t port, uint8_t wert) override {
        if (!fehler_) {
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
    uint8_t PortIn(uint16_t port) override { return innen_.PortIn(port); }
    // Ersetzt das Ziel; der erste Fehler, wenn es nicht ging
    std::optional<Laufzeitfehler> abschliessen() {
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

// Was ein Befehl des Kerns sonst vom Hauptfenster bekäme
struct CliMaschine::Kontext {
    Kontext(Programmzustand& z, Oberflaeche& ui)
        : k{z, ui, auswahl, fenster, fenster, oeffner, dienste, wache} {}
    KeineAuswahl auswahl;
    StilleAnzeige fenster;
    Fensteroeffner oeffner;
    Dienste dienste;
    Befehlswache wache;
    Befehlskontext k;  // zuletzt: zeigt auf die anderen
};

CliMaschine::CliMaschine(Fortschrittszeile& zeile, const char* aufruf, bool fragenJa)
    : zeile_(zeile), aufruf_(aufruf), ui_(zeile, fragenJa, fragenJa) {
    simPort_.aufzeichnen = false;
}

CliMaschine::~CliMaschine() {
    // Erst der Maschinenfaden, dann was er benutzt
    raum_.reset();
}

int CliMaschine::falsch(const std::string& grund) const {
    std::fprintf(stderr, "%s\n%s", grund.c_str(), aufruf_);
    return 2;
}

std::optional<int> CliMaschine::optionLesen(const std::vector<std::string>& args, size_t& i) {
    const std::string& a = args[i];
    const bool wert = i + 1 < args.size();
    if (a == "--form" && wert) {
        auto n = CliZahl(args[++i]);
        if (!n || *n < 0 || *n > hoechsteForm_ || *n != std::floor(*n))
            return falsch("Ausgabeform nicht möglich: " + args[i]);
        form_ = static_cast<int>(*n);
    } else if (a == "--simulation") {
        simulation_ = true;
    } else if (a == "--portprotokoll" && wert) {
        protokollDatei_ = args[++i];
    } else if (a == "--einstellungen" && wert) {
        einstellungen_ = args[++i];
    } else if (a == "--positionen" && wert) {
        positionen_ = args[++i];
    } else if (a == "--geraet" && wert && geraetErlaubt_) {
        geraet_ = args[++i];
    } else {
        return std::nullopt;
    }
    return 0;
}

void CliMaschine::positionenLesen() {
    // Positionen und Spielrichtungen; eine fehlende oder kaputte Datei gibt überall 0
    positionsPfad_ =
        positionen_.empty() ? z_.programmOrdner + "/" + PositionsDateiName : positionen_;
    try {
        z_.positionen = PositionenAusText(TextDateiLesen(positionsPfad_));
    } catch (const Laufzeitfehler&) {
        z_.positionen = Positionen{};
    }
}

int CliMaschine::vorbereiten() {
    z_.programmOrdner = ProgrammOrdner();
    const std::string& ordner = z_.programmOrdner;
    // Einstellungen: ausdrücklich genannt, sonst aus dem Programmordner, sonst Vorgaben. Eine
    // Datei, die nicht ganz lesbar ist, führe um falsche Schrittzahlen: keine Fahrt.
    switch (CliEinstellungenLaden(z_.daten, einstellungen_, ordner, ui_)) {
        case CliEinstellungen::Fehlt:
            std::fputs(aufruf_, stderr);
            return 2;
        case CliEinstellungen::Beschaedigt:
            return 1;
        default:
            break;
    }
    Maschinen_Daten& d = z_.daten;
    if (form_) d.AusgabeForm = *form_;
    const bool strom = hoechsteForm_ == NCDrive;
    const bool seriell = d.AusgabeForm == NCPilot || (strom && d.AusgabeForm == Beamicon);
    if (!geraet_.empty() && !seriell)
        return falsch(strom ? "--geraet gilt nur mit --form 4 oder 7"
                            : "--geraet gilt nur mit --form 4");
    if (strom && d.AusgabeForm == NCDrive) {
        // Eine Datei, keine Maschine: nur die Positionen
        positionenLesen();
        return 0;
    }
    if (seriell && geraetErlaubt_) {
        // Die Steuerung hängt an einer seriellen Schnittstelle, nie an der Simulation
        if (geraet_.empty() || simulation_ || !protokollDatei_.empty())
            return falsch(d.AusgabeForm == NCPilot
                              ? "Form 4 (NC Pilot) fährt nur über --geraet PFAD, ohne "
                                "--simulation und --portprotokoll"
                              : "Form 7 (Beamicon) fährt nur über --geraet PFAD, ohne "
                                "--simulation und --portprotokoll");
        positionenLesen();
        // Die Steuerung fährt wirklich: ihre Position kommt in die Positionsdatei, auch beim
        // ersten Aufruf, wenn der Programmordner noch fehlt
        if (positionen_.empty()) ProgrammOrdnerAnlegen(ordner);
        return 0;
    }
    if (d.AusgabeForm == NCPilot || d.AusgabeForm == Beamicon || d.AusgabeForm == NCDrive ||
        d.AusgabeForm < 0 || d.AusgabeForm > NCDrive)
        return falsch("Ausgabeform " + std::to_string(d.AusgabeForm) +
                      " fährt nicht über diesen Befehl");
    if (d.Portzugriff == PortzugriffSimulation) simulation_ = true;

    positionenLesen();

    // Port und Uhr
    if (!simulation_) {
        PortWahl wahl = PortzugriffOeffnen(d, ui_);
        echterPort_ = std::move(wahl.port);
        simulation_ = echterPort_ == nullptr;
    }
    // Kein Schalter und kein NOT-AUS nach der Tabelle in Kraft; die Maschine hinter dem Port
    // zählt die Schritte aus den Bytes
    simPort_.eingangSetzen(static_cast<uint16_t>(d.LptAdresse + 1), RuhigerStatus(d));
    simMaschine_ = std::make_unique<SimulierteMaschine>(d);
    if (simulation_) simMaschine_->anschliessen(simPort_);
    PortZugriff& grundPort = simulation_ ? static_cast<PortZugriff&>(simPort_) : *echterPort_;
    if (!protokollDatei_.empty()) {
        try {
            protokollPort_ = std::make_unique<ProtokollPort>(grundPort, protokollDatei_);
        } catch (const Laufzeitfehler& fehler) {
            return falsch("Portprotokoll lässt sich nicht anlegen: " + protokollDatei_ + "\n" +
                          FehlerText(fehler));
        }
    }
    PortZugriff& port = protokollPort_ ? *protokollPort_ : grundPort;
    Uhr& uhr = simulation_ ? static_cast<Uhr&>(simUhr_) : static_cast<Uhr&>(echteUhr_);

    // Derselbe Maschinenraum wie im Fenster; in der Simulation schreibt er keine Datei des
    // Programmordners
    kontext_ = std::make_unique<Kontext>(z_, ui_);
    Maschinenanschluss anschluss{port, uhr, postfach_.post(), {}, {}, {}};
    if (!simulation_)
        anschluss.positionenSpeichern = [pfad = positionsPfad_](const Positionen& p,
                                                                Oberflaeche& laufUi) {
            try {
                PositionenSpeichern(p, pfad, laufUi);
            } catch (const Laufzeitfehler& fehler) {
                FehlerMelden(laufUi, fehler);
            }
        };
    raum_ = std::make_unique<Maschinenraum>(kontext_->k, std::move(anschluss));
    return 0;
}

Auftragsende CliMaschine::fahren(Maschinenraum::Arbeit arbeit) {
    Auftragsende ende;
    raum_->befehl(true, std::move(arbeit), [&](const Auftragsende& e) { ende = e; });
    postfach_.abarbeitenBis([&] { return !raum_->beschaeftigt(); });
    zeile_.fertig();
    return ende;
}

int CliMaschine::abschliessen(int rueckgabe) {
    if (protokollPort_) {
        if (auto fehler = protokollPort_->abschliessen()) {
            std::fprintf(stderr, "Portprotokoll nicht geschrieben: %s\n", protokollDatei_.c_str());
            FehlerMelden(ui_, *fehler);
            rueckgabe = 1;
        }
    }
    // Die Maschine hat sich bewegt: die gespeicherte Position muss folgen
    const Positionen& pos = z_.positionen;
    if (!simulation_) {
        try {
            PositionenSpeichern(pos, positionsPfad_, ui_);
        } catch (const Laufzeitfehler& fehler) {
            FehlerMelden(ui_, fehler);
            rueckgabe = 1;
        }
    }
    PositionenAusgeben(pos);
    return rueckgabe;
}

}  // namespace kelvano
