// Die Ausgabetreiber: eine geplante Fahrt wird Byte für Byte Portverkehr, Schritt für Schritt
// getaktet.
#pragma once

#include <array>
#include <cstdint>

#include "core/MaschinenDaten.h"
#include "core/PortZugriff.h"
#include "core/Uhr.h"
#include "motion/Bewegungszustand.h"
#include "motion/Endschalter.h"
#include "motion/Fahrsegment.h"
#include "motion/Geschwindigkeiten.h"
#include "motion/xTimer.h"

namespace kelvano {

// Phasenmuster je Zustand
inline constexpr std::array<uint8_t, 8> HalbschrittX{1, 5, 4, 6, 2, 10, 8, 9};
inline constexpr std::array<uint8_t, 8> HalbschrittY{16, 80, 64, 96, 32, 160, 128, 144};
inline constexpr std::array<uint8_t, 8> HalbschrittZ{10, 14, 15, 13, 9, 1, 3, 2};
inline constexpr std::array<uint8_t, 4> VollschrittX{5, 6, 10, 9};
inline constexpr std::array<uint8_t, 4> VollschrittY{80, 96, 160, 144};
inline constexpr std::array<uint8_t, 4> VollschrittZ{14, 13, 1, 2};
inline constexpr std::array<uint8_t, 5> Muster7475{0, 5, 9, 10, 6};          // Zustände 1 … 4
inline constexpr std::array<uint8_t, 8> SmcA{24, 9, 3, 9, 24, 9, 3, 9};      // fahrend
inline constexpr std::array<uint8_t, 8> SmcB{16, 18, 2, 18, 16, 18, 2, 18};  // ruhend
inline constexpr std::array<uint8_t, 8> SmcC{0, 0, 0, 4, 36, 36, 36, 32};

class Treiber {
  public:
    Treiber(const Maschinen_Daten& d, Positionen& pos, Bewegungszustand& b, Treiberzustand& t,
            Geschwindigkeiten& g, Endschalter& schalter, PortZugriff& port, Uhr& uhr,
            Anzeigeabbild& abbild)
        : d_(d),
          pos_(pos),
          b_(b),
          t_(t),
          g_(g),
          schalter_(schalter),
          port_(port),
          timer_(uhr),
          abbild_(abbild) {}

    // Fährt die Fahrt mit dem Treiber der AusgabeForm (0, 1, 2, 3, 5, 6; andere tun nichts).
    // Zählt jeden Schritt in die Positionen und ins Abbild; SchrittNr bleibt nach einem Halt
    // stehen.
    void fahren(const Fahrsegment& f);

    void AusgabeRichtungTakt(const Fahrsegment& f);
    void AusgabeHalbschritt(const Fahrsegment& f);
    void AusgabeVollschritt(const Fahrsegment& f);
    void Ausgabe7475(const Fahrsegment& f);
    void AusgabeSmc(const Fahrsegment& f);
    void AusgabePcl839(const Fahrsegment& f);

    // "Init": Ausgänge der gewählten Form in Ruhe
    void SignaleNullsetzen();
    // Sendet f (auf 1 … 8191 begrenzt) an alle drei Achsen der Karte
    void Pcl839Frequenz(int32_t f);
    // Restzähler der Achse n (1 X, 2 Y, 3 Z)
    int32_t Pcl839Restzaehler(int n);

    // Steuerbyte von Richtung / Takt für die augenblicklichen Zustände
    uint8_t steuerByte() const;
    uint16_t pcl839Basis() const;

    // Nur rechnen (Schätzung der Dauer): kein Port, keine Schalter, kein Warten auf die Uhr;
    // die Zeit, die die Schritte bräuchten, zählt in gerechneteZeit
    bool nurRechnen = false;
    double gerechneteZeit = 0;  // ms

  private:
    void start(const Fahrsegment& f, int32_t& bremspunkt);
    void warten();
    void rechnen(const Fahrsegment& f);
    void zaehlen(uint8_t achsen, const Fahrsegment& f);
    void hBruecke(const Fahrsegment& f, bool halb);
    void puls();
    void out(uint16_t port, uint8_t wert) { port_.PortOut(port, wert); }
    uint16_t lpt(int versatz) const { return static_cast<uint16_t>(d_.LptAdresse + versatz); }

    const Maschinen_Daten& d_;
    Positionen& pos_;
    Bewegungszustand& b_;
    Treiberzustand& t_;
    Geschwindigkeiten& g_;
    Endschalter& schalter_;
    PortZugriff& port_;
    xTimer timer_;
    Anzeigeabbild& abbild_;
    // Zeit der laufenden Fahrt, ms
    double Laufzeit = 0;
    double NaechsterTakt = 0;
};

}  // namespace kelvano
