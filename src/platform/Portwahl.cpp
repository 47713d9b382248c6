// Wahl des Portzugangs.
#include "platform/Portwahl.h"

#include <cerrno>
#include <cstring>

#include "platform/DirekterPort.h"
#include "platform/PpdevPort.h"

namespace kelvano {

// Wraps the two real openers as callbacks. Each lambda turns the concrete unique_ptr into one to
// the PortZugriff base, so PortzugriffOeffnen only deals with the interface and tests can pass
// their own openers.
PortOeffner EchtePortOeffner() {
    PortOeffner o;
    o.ppdev = [](const std::string& geraet, uint16_t basis,
                 int& fehler) -> std::unique_ptr<PortZugriff> {
        return PpdevPort::oeffnen(geraet, basis, fehler);
    };
    o.direkt = [](const std::vector<std::pair<uint16_t, uint16_t>>& bereiche,
                  int& fehler) -> std::unique_ptr<PortZugriff> {
        return DirekterPort::oeffnen(bereiche, fehler);
    };
    return o;
}

std::string PortzugriffMeldung(const std::string& geraet, int fehler, bool pcl839) {
    std::string grund;
    // Turns errno into a short reason. ENOSYS is what both openers report on platforms without
    // support; any code not listed falls back to strerror.
    switch (fehler) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            grund = "nicht vorhanden";
            break;
        case EACCES:
        case EPERM:
            grund = "Zugriff verweigert";
            break;
        case EBUSY:
            grund = "von einem anderen Programm belegt";
            break;
        case ENOSYS:
            grund = "auf diesem Rechner nicht möglich";
            break;
        default:
            grund = std::strerror(fehler);
            break;
    }
    std::string text =
        (pcl839 ? "Kein Zugang zur PCL-839-Karte (" : "Kein Zugang zum Druckerport (") + geraet +
        ": " + grund + ").\n";
    // The card has no ppdev route, so its only remedy is running as root. The printer port can
    // also be reached through group lp.
    if (pcl839)
        text +=
            "Abhilfe: Die Karte geht nur über den direkten Portzugriff; das Programm als root "
            "starten.\n";
    else
        text +=
            "Abhilfe: den Benutzer in die Gruppe lp aufnehmen (sudo usermod -aG lp "
            "BENUTZERNAME, danach neu anmelden) oder das Programm als root starten.\n";
    text += "Die Fahrten laufen jetzt nur in der Simulation.";
    return text;
}

PortWahl PortzugriffOeffnen(const Maschinen_Daten& d, Oberflaeche& ui, const PortOeffner& o) {
    PortWahl wahl;
    const int form = d.AusgabeForm;
    // Output forms without a port return the default PortWahl (null port, simulation) without
    // showing any message.
    if (form == NCPilot || form == Beamicon || form == NCDrive) return wahl;
    int art = d.Portzugriff;
    // An out-of-range setting, for example 7, is treated as automatic.
    if (art < PortzugriffAutomatisch || art > PortzugriffSimulation) art = PortzugriffAutomatisch;
    if (art == PortzugriffSimulation) return wahl;

    const bool pcl839 = form == PCL839;
    const uint16_t lpt = static_cast<uint16_t>(d.LptAdresse);
    // The card address is raised to at least 512. A setting of 0 therefore asks for ports 512 to
    // 527.
    const uint16_t pcl = static_cast<uint16_t>(std::max<int32_t>(512, d.Pcl839Adresse));
    std::string geraet;
    int fehler = 0;

    // ppdev kennt nur die drei Register des Druckerports
    if ((art == PortzugriffAutomatisch || art == PortzugriffPpdev) && !pcl839) {
        geraet = PpdevGeraet(d.LptAdresse);
        if (geraet.empty()) {
            geraet = "Druckerport an Adresse " + std::to_string(d.LptAdresse);
            // An address with no mapped device records ENODEV. This lets a failed direct attempt
            // below take over the message.
            fehler = ENODEV;
        } else if (auto p = o.ppdev(geraet, lpt, fehler)) {
            wahl.port = std::move(p);
            wahl.art = PortzugriffPpdev;
            wahl.geraet = geraet;
            return wahl;
        }
    }
    if (art == PortzugriffAutomatisch || art == PortzugriffDirekt || pcl839) {
        // Die Karte braucht auch den Statusport des Druckerports (Endschalter)
        std::vector<std::pair<uint16_t, uint16_t>> bereiche{{lpt, 3}};
        if (pcl839) bereiche.push_back({pcl, 16});
        int fehlerDirekt = 0;
        if (auto p = o.direkt(bereiche, fehlerDirekt)) {
            wahl.port = std::move(p);
            wahl.art = PortzugriffDirekt;
            wahl.geraet = pcl839 ? "Port " + std::to_string(pcl) : "Port " + std::to_string(lpt);
            return wahl;
        }
        // Bei "automatisch" nennt die Meldung das ppdev-Gerät, außer es fehlte ganz
        if (geraet.empty() || fehler == ENOENT || fehler == ENODEV) {
            geraet = "direkter Zugriff auf Port " + std::to_string(pcl839 ? pcl : lpt);
            fehler = fehlerDirekt;
        }
    }
    // Reached only when every route tried has failed; the returned wahl still holds a null port,
    // so the caller simulates.
    ui.meldung(PortzugriffMeldung(geraet, fehler, pcl839), "Portzugriff", Symbol::Warnung);
    return wahl;
}

}  // namespace kelvano
