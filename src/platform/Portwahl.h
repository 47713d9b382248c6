// Wahl des Portzugangs nach "Portzugriff:": ppdev, direkt oder Simulation, mit klarer Meldung.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"
#include "core/PortZugriff.h"

namespace kelvano {

struct PortWahl {
    // nullptr: der Aufrufer fährt mit der Simulation (SimulierterPort)
    std::unique_ptr<PortZugriff> port;
    PortzugriffArten art = PortzugriffSimulation;
    std::string geraet;  // "/dev/parport0", "Port 768" …
};

// Die Wege nach außen, für Tests ersetzbar; fehler = errno
struct PortOeffner {
    std::function<std::unique_ptr<PortZugriff>(const std::string& geraet, uint16_t basis,
                                               int& fehler)>
        ppdev;
    std::function<std::unique_ptr<PortZugriff>(
        const std::vector<std::pair<uint16_t, uint16_t>>& bereiche, int& fehler)>
        direkt;
};
PortOeffner EchtePortOeffner();

// 0 automatisch (ppdev, sonst direkt, sonst Simulation), 1 ppdev, 2 direkt, 3 Simulation.
// Die PCL-839-Karte geht nur direkt. Formen ohne Port (4, 7, 8) bekommen still die
// Simulation. Wird ein echter Zugang verweigert, kommt eine Meldung mit Gerät und Abhilfe,
// und es geht mit der Simulation weiter.
PortWahl PortzugriffOeffnen(const Maschinen_Daten& d, Oberflaeche& ui,
                            const PortOeffner& oeffner = EchtePortOeffner());

// Text der Meldung bei verweigertem Zugang
std::string PortzugriffMeldung(const std::string& geraet, int fehler, bool pcl839);

}  // namespace kelvano
