// Vorläufige Umrechnung Schritte -> mm, bis die Umrechnungen der Maschinendaten dazukommen.
#include <cmath>

#include "core/MaschinenDaten.h"

namespace kelvano {

namespace {

// Converts steps to millimetres as steps × (lead ÷ steps per revolution), floored to five
// decimals, and gives 0 when either the lead or the steps per revolution is zero. The X, Y and Z
// functions pass in that axis's fields. Example: lead 5, 200 steps per revolution and 40 steps
// give 1.
double MillimeterAusSchritten(double steigung, int32_t schritteJeUmdrehung, double schritte) {
    if (steigung == 0 || schritteJeUmdrehung == 0) return 0;
    return std::floor(schritte * (steigung / schritteJeUmdrehung) * 100000) / 100000;
}

}  // namespace

double MillimeterAusSchrittenX(const Maschinen_Daten& d, double schritte) {
    return MillimeterAusSchritten(d.SteigungX, d.StepsX, schritte);
}
double MillimeterAusSchrittenY(const Maschinen_Daten& d, double schritte) {
    return MillimeterAusSchritten(d.SteigungY, d.StepsY, schritte);
}
double MillimeterAusSchrittenZ(const Maschinen_Daten& d, double schritte) {
    return MillimeterAusSchritten(d.SteigungZ, d.StepsZ, schritte);
}

}  // namespace kelvano
