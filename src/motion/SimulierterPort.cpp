// Aufzeichnender Port der Simulation.
#include "motion/SimulierterPort.h"

namespace kelvano {

SimulierterPort::SimulierterPort(Uhr* uhr)
    : uhr_(uhr), simUhr_(dynamic_cast<const SimulierteUhr*>(uhr)) {
    eingaenge_.fill(0);
}

void SimulierterPort::PortOut(uint16_t port, uint8_t wert) {
    // A SimulierteUhr is only read, while another clock's zaehler() is called; without a clock the
    // time is 0.
    PortEintrag e{simUhr_ ? simUhr_->jetzt() : (uhr_ ? uhr_->zaehler() : 0), port, wert};
    if (aufzeichnen) protokoll_.push_back(e);
    if (beimSchreiben) beimSchreiben(e);
}

uint8_t SimulierterPort::PortIn(uint16_t port) {
    ++lesezugriffe;
    if (vorDemLesen) vorDemLesen(port);
    // Returns the last level set for this port, or 0 if none was set.
    return eingaenge_[port];
}

}  // namespace kelvano
