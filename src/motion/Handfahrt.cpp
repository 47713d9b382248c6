// Fahrten von Hand auf dem Planer.
#include "motion/Handfahrt.h"

#include <cmath>

namespace kelvano {

// Millimetres become micrometres. The sign sets the direction and the magnitude sets the steps.
// RampenIndex 1 restarts the ramp from the start frequency, and backlash compensation runs before
// the move so it sees the new directions.
void StreckeVerfahren(Bewegung& b, const Maschinen_Daten& d, const Streckenfahrt& f) {
    b.zustand.SpindelEin = f.spindel ? 1 : 0;
    b.geschwindigkeiten.HandGeschwindigkeitSetzen(f.tempoXY, f.tempoZ);
    const double ux = f.xMillimeter * 1000, uy = f.yMillimeter * 1000, uz = f.zMillimeter * 1000;
    // Eine Achse mit Strecke 0 behält ihre Richtung
    if (ux != 0) b.zustand.FahrRichtungX = ux < 0 ? -1 : 1;
    if (uy != 0) b.zustand.FahrRichtungY = uy < 0 ? -1 : 1;
    if (uz != 0) b.zustand.FahrRichtungZ = uz < 0 ? -1 : 1;
    const int32_t sx = SchritteAusMikrometerX(d, std::fabs(ux));
    const int32_t sy = SchritteAusMikrometerY(d, std::fabs(uy));
    const int32_t sz = SchritteAusMikrometerZ(d, std::fabs(uz));
    b.geschwindigkeiten.RampenIndex = 1;
    b.fahren.Spielausgleich();
    b.fahren.Verfahren(sx, sy, sz);
    if (b.hilfen.mausFreigeben) b.hilfen.mausFreigeben();
}

}  // namespace kelvano
