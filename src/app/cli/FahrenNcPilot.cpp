// Fahrten über den NC Pilot auf dem Maschinenfaden, wie im Handfenster.
#include "app/cli/FahrenNcPilot.h"

#include <optional>

#include "app/cli/CliMaschine.h"
#include "core/Fehlermeldung.h"
#include "core/Positionsdatei.h"
#include "milling/NcPilotBefehle.h"
#include "milling/Postfach.h"
#include "motion/SimulierterPort.h"
#include "platform/SteadyUhr.h"

namespace kelvano {
namespace {

// Every file choice is declined.
class KeineAuswahl : public Dateiauswahl {
  public:
    std::optional<DateiWahl> waehlen(const DateiDialog&) override { return std::nullopt; }
};

// Was die Steuerung an Schaltern meldete, als Text ("Endschalter X, Z", "NOT-AUS")
std::string SchalterText(uint8_t bits) {
    std::string t;
    const char* achsen[] = {"X", "Y", "Z", "W"};
    for (int i = 0; i < 4; ++i)
        if (bits & (1 << i)) t += (t.empty() ? "Endschalter " : ", ") + std::string(achsen[i]);
    if (bits & SchalterBitNotAus) t += t.empty() ? "NOT-AUS" : " und NOT-AUS";
    return t;
}

}  // namespace

int NcPilotFahren(Programmzustand& z, SeriellerPort& port, CliOberflaeche& ui,
                  const std::vector<Streckenfahrt>& fahrten, const std::string& positionsPfad,
                  Fortschrittszeile& zeile) {
    KeineAuswahl auswahl;
    StilleAnzeige fenster;
    Fensteroeffner oeffner;
    Dienste dienste;
    Befehlswache wache;
    Befehlskontext k{z, ui, auswahl, fenster, fenster, oeffner, dienste, wache};
    Postfach postfach;
    SteadyUhr uhr;
    SimulierterPort druckerport;  // die Form 4 fasst den Druckerport nicht an
    Maschinenanschluss anschluss{druckerport, uhr, postfach.post(), {}, {}, {}};
    anschluss.seriell = &port;

    // These three are written inside the machine command and read only after abarbeitenBis has
    // waited for the room to be idle and the block has ended.
    bool fertig = false;  // leerer Puffer und Stillstand gemeldet
    bool geantwortet = false;
    uint8_t schalter = 0;
    {
        Maschinenraum raum(k, std::move(anschluss));
        zeile.schritt("Fahrt");
        raum.befehl(true, [&](Maschine& m) {
            m.nc.link.PortOeffnen();
            // If the port does not open, fertig and geantwortet stay false. The result is then 1
            // and no positions are saved.
            if (!m.seriell.offen()) return;
            m.bewegung.zustand.AusgabeAktiv = -1;
            m.bewegung.geschwindigkeiten.BremsenAmEnde = 1;
            const long long gesamt = static_cast<long long>(fahrten.size());
            long long gefahren = 0;
            for (const Streckenfahrt& f : fahrten) {
                NcStreckeVerfahren(m, f);
                // A set halt skips all remaining distances.
                if (m.halt().gesetzt()) break;
                // Progress goes through the postfach, so zeile is only touched by the thread that
                // runs abarbeitenBis. n is taken by value for each message.
                postfach.zustellen([&zeile, n = ++gefahren, gesamt] { zeile.anteil(n, gesamt); });
            }
            // The controller is asked to drain its buffer only when no halt was set; otherwise
            // fertig stays false.
            if (!m.halt().gesetzt()) fertig = m.nc.link.AufLeerenPufferWarten(200);
            geantwortet = m.nc.link.antworten() > 0;
            // Schalter aus dem letzten Status und aus früheren (die Merker bleiben gesetzt)
            const Bewegungszustand& b = m.bewegung.zustand;
            schalter = m.nc.link.schalterBits();
            if (b.EndschalterX) schalter |= SchalterBitX;
            if (b.EndschalterY) schalter |= SchalterBitY;
            if (b.EndschalterZ) schalter |= SchalterBitZ;
            if (b.EndschalterW) schalter |= SchalterBitW;
            // The port is closed in all cases after it opened, including after a halt.
            m.nc.link.PortSchliessen();
        });
        // This thread delivers the posted messages and waits until the room is no longer busy.
        postfach.abarbeitenBis([&] { return !raum.beschaeftigt(); });
        zeile.fertig();
    }
    // Switches are reported only when the run did not finish.
    if (!fertig && schalter != 0)
        ui.meldung("Die Steuerung meldet " + SchalterText(schalter) + "; die Fahrt ist angehalten.",
                   "NC Pilot", Symbol::Information);
    // Die Maschine hat sich bewegt: gespeichert wird, was die Steuerung zuletzt meldete
    int rueckgabe = fertig ? 0 : 1;
    // Positions are saved whenever the controller answered at least once, even after a halt, so
    // the file follows the last reported position.
    if (geantwortet) {
        try {
            PositionenSpeichern(z.positionen, positionsPfad, ui);
        } catch (const Laufzeitfehler& fehler) {
            FehlerMelden(ui, fehler);
            rueckgabe = 1;
        }
    }
    // The six values are printed only when the run finished; a save error still gives 1.
    if (fertig) PositionenAusgeben(z.positionen);
    return rueckgabe;
}

}  // namespace kelvano
