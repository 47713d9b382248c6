// Simulierte Referenzschalter: Stand der Achse aus den Portbytes, Pegel aus der Tabelle.
#include "motion/SimulierteEndschalter.h"

#include "motion/Endschalter.h"

namespace kelvano {

SimulierteEndschalter::SimulierteEndschalter(const Maschinen_Daten& d,
                                             const SimulierteMaschine& maschine,
                                             std::array<int64_t, 3> abstand,
                                             std::array<int, 3> richtung)
    : d_(d), maschine_(maschine), abstand_(abstand), richtung_(richtung) {
    // The axes' current motor-step counts are stored here, so aktiv() measures travel from the
    // moment of construction rather than from absolute zero.
    for (size_t a = 0; a < 3; ++a) start_[a] = maschine_.position[a];
}

std::array<int, 3> SimulierteEndschalter::Richtungen(const Maschinen_Daten& d) {
    // Any value other than −1 counts as +1, and Z always looks for its switch on the positive
    // side.
    return {d.EndschalterRichtungX == -1 ? -1 : 1, d.EndschalterRichtungY == -1 ? -1 : 1, 1};
}

void SimulierteEndschalter::anschliessen(SimulierterPort& port) {
    port.vorDemLesen = [this, &port](uint16_t p) {
        // Only reads of the status port are refreshed here, and the lambda keeps this and port by
        // reference, so both must outlive the port's use.
        if (p == d_.LptAdresse + 1) port.eingangSetzen(p, status());
    };
}

bool SimulierteEndschalter::aktiv(int achse) const {
    const auto a = static_cast<size_t>(achse);
    // Die Maschine zählt in Motorrichtung (FahrRichtung × Richtung)
    const int32_t motor[3] = {d_.RichtungX, d_.RichtungY, d_.RichtungZ};
    // The machine counts in motor direction, so this undoes it: with RichtungX −1, start 100 and
    // position 90, gefahren is 10.
    const int64_t gefahren = (maschine_.position[a] - start_[a]) * (motor[a] == -1 ? -1 : 1);
    // With richtung_ +1 and abstand_ 10, the switch turns on at 10 steps of travel and stays on
    // beyond.
    return gefahren * richtung_[a] >= abstand_[a];
}

uint8_t SimulierteEndschalter::status() const {
    uint8_t status = RuhigerStatus(d_);
    const int zeilen[3] = {SchalterX, SchalterY, SchalterZ};
    for (int a = 0; a < 3; ++a) {
        const int zeile = zeilen[a];
        const int16_t soll = aktiv(a) ? 1 : 0;
        // If neither level gives the wanted state in the table, the bit keeps the value
        // RuhigerStatus set.
        const uint8_t bit = EndschalterBit[static_cast<size_t>(zeile)];
        // Den Pegel wählen, für den die Tabelle den gewünschten Zustand meldet
        if (EndschalterZustand(d_, zeile, bit) == soll)
            status |= bit;
        else if (EndschalterZustand(d_, zeile, 0) == soll)
            status = static_cast<uint8_t>(status & ~bit);
    }
    return status;
}

}  // namespace kelvano
