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

// ---- Fenster "Endschalter und Sonderfunktionen"

// Zustände der fünf Zeilen X, Y, Z, W, NOT-AUS (1 = aktiv) für ein Statusbyte
std::array<int16_t, 5> EndschalterZustaende(const Maschinen_Daten& d, uint8_t status);
// Anzeige alle 300 ms: liest das Statusregister einmal, setzt die vier Merker und Abbruch nach
// der Tabelle (auch wenn die Auswertung aus ist) und gibt die fünf Zustände zurück
std::array<int16_t, 5> EndschalterAbfragen(const Maschinen_Daten& d, Bewegungszustand& b,
                                           PortZugriff& port);
// "Endschalter- Definition": liest einmal und verwirft es, dann je Zeile (X, Y, Z, W, NOT-AUS)
// frisch; gibt die fünf Pegel zurück
std::array<uint8_t, 5> EndschalterPegelLesen(const Maschinen_Daten& d, PortZugriff& port);
// Stellt jede Zeile so ein, dass ihr Pegel von eben "nicht aktiv" meldet: Bit 1 gibt (0, 1),
// Bit 0 gibt (1, 0)
void EndschalterLernen(Maschinen_Daten& d, const std::array<uint8_t, 5>& pegel);
// "… negieren": eine Zeile mit Spalte 0 = 0 wird (1, 0), jede andere (0, 1)
void EndschalterNegieren(Maschinen_Daten& d, int zeile);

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
