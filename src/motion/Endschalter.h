// Endschalter und NOT-AUS am Statusregister des Druckerports: lesen, auswerten, Lampen.
#pragma once

#include <array>
#include <cstdint>

#include "core/MaschinenDaten.h"
#include "core/PortZugriff.h"
#include "motion/Bewegungszustand.h"

namespace kelvano {

// Zeilen der EndschalterTabelle und ihre Bits im Statusregister
enum EndschalterZeile : int {
    SchalterX = 1,
    SchalterY = 2,
    SchalterZ = 3,
    SchalterW = 4,
    NotAus = 5
};
inline constexpr std::array<uint8_t, 6> EndschalterBit{0, 16, 32, 64, 8, 128};

// Zustand einer Zeile (1 = aktiv) für ein gelesenes Statusbyte
int16_t EndschalterZustand(const Maschinen_Daten& d, int zeile, uint8_t status);
// Ein Statusbyte, unter dem nach Tabelle kein Schalter und kein NOT-AUS aktiv ist (die Ruhe der
// Simulation); eine Zeile, die bei beiden Pegeln aktiv meldet, bleibt aktiv
uint8_t RuhigerStatus(const Maschinen_Daten& d);

// Lampen "X", "Y", "Z", "W", "NA": true = rot
std::array<bool, 5> EndschalterLampen(const Bewegungszustand& b);

class Endschalter {
  public:
    Endschalter(const Maschinen_Daten& d, Bewegungszustand& b, PortZugriff& port,
                Anzeigeabbild& abbild, Fahrhilfen& hilfen)
        : d_(d), b_(b), port_(port), abbild_(abbild), hilfen_(hilfen) {}

    // Einmal je Schritt aus jedem Treiber
    void EndschalterPruefen() {
        if (d_.EndschalterForm == -1)
            EndschalterLesen();
        else
            NotAusLesen();
    }
    void EndschalterLesen();
    void NotAusLesen();
    // Lampen ins Anzeigeabbild
    void EndschalterAnzeige();

  private:
    const Maschinen_Daten& d_;
    Bewegungszustand& b_;
    PortZugriff& port_;
    Anzeigeabbild& abbild_;
    Fahrhilfen& hilfen_;
};

}  // namespace kelvano
