// Planung als reine Rechnung: eine Fahrt, ein Spielausgleich, eine Liste von Fahrten.
#include "motion/Fahrsegment.h"

#include <algorithm>
#include <cmath>

#include "core/Zahlen.h"

namespace kelvano {

// Mode 0 gives 1. Otherwise r is Int(1000·sin(atan(l/s)))/1000, the longer axis's share of the XY
// diagonal, and it stays 1 when x or y is 0. The diagonal a and z are then ordered so that a is
// the larger, and the same share is applied unless one of them is 0. With x = y = 100 and z = 0,
// the sine is about 0,7071 and only r is returned.
double BahnFaktorBerechnen(int16_t vorschubModus, int32_t x, int32_t y, int32_t z) {
    if (vorschubModus == 0) return 1;
    const double dx = x, dy = y;
    double a = Int(std::sqrt(dx * dx + dy * dy));
    const double l = std::max(dx, dy), s = std::min(dx, dy);
    double r = 1;
    if (l != 0 && s != 0) r = Int(1000 * std::sin(std::atan(l / s))) / 1000;
    double zz = z;
    if (a < zz) std::swap(a, zz);
    if (a == 0 || zz == 0) return r;
    return Int(1000 * std::sin(std::atan(a / zz))) / 1000 * r;
}

// For a following axis, the marks l(2k+1)/(2c) are kept as exact fractions. With c = 9 and l = 10:
// nenner 18, abstand 20, zaehler 10. Since 10/18 is above 0,4, zaehler becomes 18, and the marks
// 18, 38, … 178 fall on leader steps 1 to 9. With c = 0 the mark stays 0, which no step number of
// 1 or more matches, so that axis never steps.
Taktmarke TaktmarkeSetzen(int32_t c, int32_t l, bool leitachse) {
    Taktmarke m;
    if (leitachse) {
        // TaktAbstand 1, TaktMarke 1
        m.nenner = 1;
        m.zaehler = 1;
        m.abstand = 1;
    } else if (c > 0) {
        m.nenner = 2 * static_cast<uint64_t>(c);
        m.abstand = 2 * static_cast<uint64_t>(l);  // L / c
        m.zaehler = static_cast<uint64_t>(l);      // L / (2c)
        // Eine Marke zwischen 0,4 und 1 würde nie erreicht: sie wird 1
        if (5 * m.zaehler > 2 * m.nenner && m.zaehler < m.nenner) m.zaehler = m.nenner;
    }
    m.naechster = static_cast<int64_t>(m.zaehler / m.nenner);
    return m;
}

Fahrsegment FahrtPlanen(const Maschinen_Daten& d, FahrRichtungen r,
                        const Geschwindigkeitssatz& satz, int16_t bremsenAmEnde, int32_t x,
                        int32_t y, int32_t z) {
    Fahrsegment p;
    // Schrittzahlen sind Beträge; eine negative Zahl fährt nicht
    p.SchritteX = x = std::max(0, x);
    p.SchritteY = y = std::max(0, y);
    p.SchritteZ = z = std::max(0, z);
    p.FahrRichtungX = r.X;
    p.FahrRichtungY = r.Y;
    p.FahrRichtungZ = r.Z;
    // 1. Wirkrichtungen und Richtungsbits
    p.RichtungX = r.X * d.RichtungX;
    p.RichtungY = r.Y * d.RichtungY;
    p.RichtungZ = r.Z * d.RichtungZ;
    // Bit 1 is X, 4 is Y and 16 is Z, each set unless the effective direction is −1. Bit 64
    // repeats the X bit when UAchseGleichX is set. With FahrRichtungX +1 and d.RichtungX −1,
    // RichtungX is −1 and neither 1 nor 64 is set.
    p.RichtungsBits = static_cast<uint8_t>(
        (p.RichtungX != -1 ? 1 : 0) + (p.RichtungY != -1 ? 4 : 0) + (p.RichtungZ != -1 ? 16 : 0) +
        (p.RichtungX != -1 && d.UAchseGleichX != 0 ? 64 : 0));
    // 2. Bahnfaktor
    p.BahnFaktor = BahnFaktorBerechnen(satz.VorschubModus, x, y, z);
    // 3. Leitachse: bei Gleichstand X vor Y vor Z
    if (x >= y && x >= z)
        p.Leitachse = 'X';
    else if (y >= x && y >= z)
        p.Leitachse = 'Y';
    else
        p.Leitachse = 'Z';
    // 4./5. Taktmarken
    const int32_t l = p.Leitachse == 'X' ? x : (p.Leitachse == 'Y' ? y : z);
    // With all three counts 0, X leads with 0 leader steps.
    p.LeitSchritte = l;
    p.X = TaktmarkeSetzen(x, l, p.Leitachse == 'X');
    p.Y = TaktmarkeSetzen(y, l, p.Leitachse == 'Y');
    p.Z = TaktmarkeSetzen(z, l, p.Leitachse == 'Z');
    // 6. Frequenzen der Leitachse
    if (p.Leitachse == 'X') {
        p.LeitFrequenzMax = satz.FrequenzMaxX;
        p.LeitFrequenzStart = satz.FrequenzStartX;
    } else if (p.Leitachse == 'Y') {
        p.LeitFrequenzMax = satz.FrequenzMaxY;
        p.LeitFrequenzStart = satz.FrequenzStartY;
    } else {
        p.LeitFrequenzMax = satz.FrequenzMaxZ;
        p.LeitFrequenzStart = satz.FrequenzStartZ;
    }
    p.BremsenAmEnde = bremsenAmEnde;
    return p;
}

Spielrichtungen SpielrichtungenAus(const Positionen& p) {
    return {p.LetzteRichtungX, p.LetzteRichtungY, p.LetzteRichtungZ};
}

bool SpielausgleichPlanen(const Maschinen_Daten& d, FahrRichtungen r, Spielrichtungen& letzte,
                          const Geschwindigkeitssatz& satz, int16_t bremsenAmEnde,
                          Fahrsegment& ausgleich) {
    if (d.AusgabeForm == NCPilot) return false;  // der NC Pilot gleicht selbst aus
    int32_t sx = 0, sy = 0, sz = 0;
    // Only axes whose direction changed get their backlash. Because letzte is updated by
    // reference, the same direction next time adds nothing.
    if (r.X != letzte.X) {
        sx = d.SpielX;
        letzte.X = r.X;
    }
    if (r.Y != letzte.Y) {
        sy = d.SpielY;
        letzte.Y = r.Y;
    }
    if (r.Z != letzte.Z) {
        sz = d.SpielZ;
        letzte.Z = r.Z;
    }
    // True is returned even when no direction changed; the result is then a zero-step segment that
    // still carries the directions to record.
    ausgleich = FahrtPlanen(d, r, satz, bremsenAmEnde, sx, sy, sz);
    ausgleich.Spielausgleich = true;
    return true;
}

void Fahrliste::Spielausgleich(FahrRichtungen r, const Geschwindigkeitssatz& satz,
                               int16_t bremsenAmEnde) {
    Fahrsegment s;
    // Directions are tracked in spiel_ across calls, so only changes between successive planned
    // moves are compensated.
    if (SpielausgleichPlanen(d_, r, spiel_, satz, bremsenAmEnde, s)) segmente_.push_back(s);
}

void Fahrliste::Verfahren(FahrRichtungen r, const Geschwindigkeitssatz& satz, int16_t bremsenAmEnde,
                          int32_t x, int32_t y, int32_t z) {
    // Planning ignores the halt word; the halt is checked only when ListeFahren runs the list.
    segmente_.push_back(FahrtPlanen(d_, r, satz, bremsenAmEnde, x, y, z));
}

}  // namespace kelvano
