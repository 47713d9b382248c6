// "kelvano-cli fahren": Trockenlauf oder Verdrahtungstest des Bewegungskerns ohne Fenster.
#include "app/cli/Fahren.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/cli/CliNahtstellen.h"
#include "app/cli/Einstellungen.h"
#include "app/cli/FahrenNcPilot.h"
#include "core/Anzeige.h"
#include "core/Fehlermeldung.h"
#include "core/Laufzeitfehler.h"
#include "core/Positionsdatei.h"
#include "core/Programmordner.h"
#include "core/Programmzustand.h"
#include "core/Textdatei.h"
#include "milling/Maschinenraum.h"
#include "milling/Postfach.h"
#include "motion/Endschalter.h"
#include "motion/Handfahrt.h"
#include "motion/SimulierteUhr.h"
#include "motion/SimulierterPort.h"
#include "platform/Portwahl.h"
#include "platform/SteadyUhr.h"

namespace kelvano {
namespace {

// Einen Dateidialog gibt es hier nicht
class KeineAuswahl : public Dateiauswahl {
  public:
    std::optional<DateiWahl> waehlen(const DateiDialog&) override { return std::nullopt; }
};

// Schreibt jedes PortOut als Zeile "PORT WERT" mit und reicht es weiter
class ProtokollPort : public PortZugriff {
  public:
    ProtokollPort(PortZugriff& innen, std::FILE* datei) : innen_(innen), datei_(datei) {}
    void PortOut(uint16_t port, uint8_t wert) override {
        std::fprintf(datei_, "%u %u\n", static_cast<unsigned>(port), static_cast<unsigned>(wert));
        innen_.PortOut(port, wert);
    }
    uint8_t PortIn(uint16_t port) override { return innen_.PortIn(port); }

  private:
    PortZugriff& innen_;
    std::FILE* datei_;
};

// Eine ganze Zahl mit "." als Dezimalzeichen, nichts sonst
std::optional<double> Zahl(const std::string& text) {
    double wert = 0;
    const char* ende = text.data() + text.size();
    auto [p, fehler] = std::from_chars(text.data(), ende, wert);
    if (fehler != std::errc() || p != ende || !std::isfinite(wert)) return std::nullopt;
    return wert;
}

// "a,b" oder "a,b,c" in Zahlen
std::optional<std::vector<double>> Zahlen(const std::string& text, size_t anzahl) {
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

namespace {

int Falsch(const std::string& grund) {
    std::fprintf(stderr, "%s\n%s", grund.c_str(), FahrenAufruf);
    return 2;
}

}  // namespace

int CliFahren(const std::vector<std::string>& args, Fortschrittszeile& zeile,
              SeriellerPortErzeuger seriell) {
    std::vector<Streckenfahrt> fahrten;
    std::optional<int> form;
    std::optional<std::vector<double>> tempo;
    bool spindel = false, simulation = false;
    std::string protokollDatei, einstellungen, positionen, geraet;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool wert = i + 1 < args.size();
        if (a == "--form" && wert) {
            auto n = Zahl(args[++i]);
            if (!n || *n < 0 || *n > 6 || *n != std::floor(*n))
                return Falsch("Ausgabeform nicht möglich: " + args[i]);
            form = static_cast<int>(*n);
        } else if (a == "--tempo" && wert) {
            tempo = Zahlen(args[++i], 2);
            // Eine negative Geschwindigkeit führe nicht, sondern kröche mit einem Schritt je
            // Sekunde
            if (!tempo || (*tempo)[0] < 0 || (*tempo)[1] < 0)
                return Falsch("Falsches Tempo: " + args[i]);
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
        } else if (a == "--geraet" && wert) {
            geraet = args[++i];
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
    if (form == NCPilot && geraet.empty()) return Falsch("Form 4 braucht --geraet PFAD");

    CliOberflaeche ui(zeile);
    Programmzustand z;
    z.programmOrdner = ProgrammOrdner();
    const std::string& ordner = z.programmOrdner;
    // Einstellungen: ausdrücklich genannt, sonst aus dem Programmordner, sonst Vorgaben. Eine
    // Datei, die nicht ganz lesbar ist, führe um falsche Schrittzahlen: keine Fahrt.
    switch (CliEinstellungenLaden(z.daten, einstellungen, ordner, ui)) {
        case CliEinstellungen::Fehlt:
            std::fputs(FahrenAufruf, stderr);
            return 2;
        case CliEinstellungen::Beschaedigt:
            return 1;
        default:
            break;
    }
    Maschinen_Daten& d = z.daten;
    if (form) d.AusgabeForm = *form;
    if (d.AusgabeForm == NCPilot) {
        // Der NC Pilot hängt an einer seriellen Schnittstelle, nie an der Simulation
        if (geraet.empty() || simulation || !protokollDatei.empty() || !seriell)
            return Falsch(
                "Form 4 (NC Pilot) fährt nur über --geraet PFAD, ohne --simulation "
                "und --portprotokoll");
    } else if (!geraet.empty()) {
        return Falsch("--geraet gilt nur mit --form 4");
    }
    if (d.AusgabeForm == Beamicon || d.AusgabeForm == NCDrive || d.AusgabeForm < 0 ||
        d.AusgabeForm > NCDrive)
        return Falsch("Ausgabeform " + std::to_string(d.AusgabeForm) +
                      " fährt nicht über diesen Befehl");
    if (d.Portzugriff == PortzugriffSimulation) simulation = true;

    // Positionen und Spielrichtungen; eine fehlende oder kaputte Datei gibt überall 0
    const std::string positionsPfad =
        positionen.empty() ? ordner + "/" + PositionsDateiName : positionen;
    try {
        z.positionen = PositionenAusText(TextDateiLesen(positionsPfad));
    } catch (const Laufzeitfehler&) {
        z.positionen = Positionen{};
    }
    const double tempoXY = tempo ? (*tempo)[0] : d.ManuellXY;
    const double tempoZ = tempo ? (*tempo)[1] : d.ManuellZ;
    for (Streckenfahrt& f : fahrten) {
        f.tempoXY = tempoXY;
        f.tempoZ = tempoZ;
        f.spindel = spindel;
    }
    if (d.AusgabeForm == NCPilot) {
        // Die Steuerung fährt wirklich: ihre Position kommt in die Positionsdatei, auch beim
        // ersten Aufruf, wenn der Programmordner noch fehlt
        if (positionen.empty()) ProgrammOrdnerAnlegen(ordner);
        const std::unique_ptr<SeriellerPort> port = seriell(geraet);
        return NcPilotFahren(z, *port, ui, fahrten, positionsPfad, zeile);
    }

    // Port und Uhr
    std::unique_ptr<PortZugriff> echterPort;
    if (!simulation) {
        PortWahl wahl = PortzugriffOeffnen(d, ui);
        echterPort = std::move(wahl.port);
        simulation = echterPort == nullptr;
    }
    SimulierteUhr simUhr(10'000);  // ein Trockenlauf braucht keine echte Zeit
    SteadyUhr echteUhr;
    Uhr& uhr = simulation ? static_cast<Uhr&>(simUhr) : static_cast<Uhr&>(echteUhr);
    SimulierterPort simPort;
    simPort.aufzeichnen = false;
    // Kein Schalter und kein NOT-AUS nach der Tabelle in Kraft
    simPort.eingangSetzen(static_cast<uint16_t>(d.LptAdresse + 1), RuhigerStatus(d));
    PortZugriff& grundPort = simulation ? static_cast<PortZugriff&>(simPort) : *echterPort;

    std::FILE* protokoll = nullptr;
    if (!protokollDatei.empty()) {
        protokoll = std::fopen(protokollDatei.c_str(), "wb");
        if (!protokoll) return Falsch("Portprotokoll lässt sich nicht anlegen: " + protokollDatei);
    }
    std::unique_ptr<ProtokollPort> protokollPort;
    if (protokoll) protokollPort = std::make_unique<ProtokollPort>(grundPort, protokoll);
    PortZugriff& port = protokollPort ? static_cast<PortZugriff&>(*protokollPort) : grundPort;

    // Dieselbe Arbeit wie im Fenster, auf dem Maschinenfaden; Meldungen und Fragen kommen über
    // das Postfach in diesen Faden (Fragen verneint die Kommandozeile)
    KeineAuswahl auswahl;
    StilleAnzeige fenster;
    Fensteroeffner oeffner;
    Dienste dienste;
    Befehlswache wache;
    Befehlskontext k{z, ui, auswahl, fenster, fenster, oeffner, dienste, wache};
    Postfach postfach;
    Maschinenanschluss anschluss{port, uhr, postfach.post(), {}, {}, {}};
    // In der Simulation wird keine Datei des Programmordners geschrieben
    if (!simulation)
        anschluss.positionenSpeichern = [&](const Positionen& p, Oberflaeche& laufUi) {
            try {
                PositionenSpeichern(p, positionsPfad, laufUi);
            } catch (const Laufzeitfehler& fehler) {
                FehlerMelden(laufUi, fehler);
            }
        };
    Maschinenraum raum(k, std::move(anschluss));

    Auftragsende ende;
    zeile.schritt("Fahrt");
    raum.befehl(
        true,
        [&](Maschine& m) {
            m.bewegung.zustand.AusgabeAktiv = -1;
            m.bewegung.geschwindigkeiten.BremsenAmEnde = 1;
            m.bewegung.treiber.SignaleNullsetzen();
            const long long gesamt = static_cast<long long>(fahrten.size());
            long long gefahren = 0;
            for (const Streckenfahrt& f : fahrten) {
                StreckeVerfahren(m.bewegung, m.daten, f);
                if (m.bewegung.zustand.abgebrochen()) break;
                // Die Fortschrittszeile gehört diesem Faden: über das Postfach
                postfach.zustellen([&zeile, n = ++gefahren, gesamt] { zeile.anteil(n, gesamt); });
            }
        },
        [&](const Auftragsende& e) { ende = e; });
    postfach.abarbeitenBis([&] { return !raum.beschaeftigt(); });
    zeile.fertig();

    int rueckgabe = ende.fehler || ende.angehalten ? 1 : 0;
    if (protokoll && std::fclose(protokoll) != 0) {
        std::fprintf(stderr, "Portprotokoll unvollständig: %s\n", protokollDatei.c_str());
        rueckgabe = 1;
    }
    // Die Maschine hat sich bewegt: die gespeicherte Position muss folgen
    const Positionen& pos = z.positionen;
    if (!simulation) {
        try {
            PositionenSpeichern(pos, positionsPfad, ui);
        } catch (const Laufzeitfehler& fehler) {
            FehlerMelden(ui, fehler);
            rueckgabe = 1;
        }
    }
    PositionenAusgeben(pos);
    return rueckgabe;
}

}  // namespace kelvano
