// Zahlen in den Rahmen des NC Pilot.
#include "ncpilot/Rahmen.h"

#include <bit>
#include <cmath>
#include <limits>

#include "core/Zahlen.h"

namespace kelvano {

// Rounds the value with GeradeRunden and checks it against the int32_t limits. A NaN fails both
// comparisons, so it counts as not fitting.
bool ZahlPasst(double wert) {
    const double r = GeradeRunden(wert);
    return r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max();
}

// The value is clamped into the int32_t range before the cast, because converting an out-of-range
// double to an integer is undefined. NaN is written as 0. Bytes go out low byte first, for example
// 258 gives 02 01 00 00 and -1 gives FF FF FF FF.
void ZahlSchreiben(uint8_t* ziel, double wert) {
    double r = GeradeRunden(wert);
    if (std::isnan(r)) r = 0;
    if (r < std::numeric_limits<int32_t>::min()) r = std::numeric_limits<int32_t>::min();
    if (r > std::numeric_limits<int32_t>::max()) r = std::numeric_limits<int32_t>::max();
    const auto u = static_cast<uint32_t>(static_cast<int32_t>(r));
    for (int i = 0; i < 4; ++i) ziel[i] = static_cast<uint8_t>(u >> (8 * i));
}

// Assembles the four bytes low byte first. The unsigned-to-signed cast wraps, so FF FF FF FF reads
// as -1.
int32_t ZahlLesen(const uint8_t* q) {
    const uint32_t u = static_cast<uint32_t>(q[0]) | (static_cast<uint32_t>(q[1]) << 8) |
                       (static_cast<uint32_t>(q[2]) << 16) | (static_cast<uint32_t>(q[3]) << 24);
    return static_cast<int32_t>(u);
}

void GleitzahlSchreiben(uint8_t* ziel, float wert) {
    const auto u = std::bit_cast<uint32_t>(wert);
    for (int i = 0; i < 4; ++i) ziel[i] = static_cast<uint8_t>(u >> (8 * i));
}

// Reuses the byte assembly of ZahlLesen and casts back to uint32_t, so the float's bit pattern
// comes through unchanged.
float GleitzahlLesen(const uint8_t* q) {
    return std::bit_cast<float>(static_cast<uint32_t>(ZahlLesen(q)));
}

}  // namespace kelvano
