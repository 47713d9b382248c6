// Der Fahrtplaner: Leitachse, Taktmarken, Spielausgleich, Schrittzählung und Positionsanzeige.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/MaschinenDaten.h"
#include "motion/Bewegungszustand.h"
#include "motion/Fahrplan.h"
#include "motion/Geschwindigkeiten.h"
#include "motion/Treiber.h"

namespace kelvano {

class Fahren {
  public:
    Fahren(const Maschinen_Daten& d, Positionen& pos, Bewegungszustand& b, Geschwindigkeiten& g,
           Treiber& treiber, Anzeigeabbild& abbild, Fahrhilfen& hilfen)
        : d_(d), pos_(pos), b_(b), g_(g), treiber_(treiber), abbild_(abbild), hilfen_(hilfen) {}

    // Fährt x, y, z Schritte (Beträge) in den gesetzten FahrRichtungen und zeigt die Positionen
    void Verfahren(int32_t x, int32_t y, int32_t z);
    // Plant die Fahrt und ruft den Treiber; nichts bei Abbruch
    void FahrtPlanen(int32_t x, int32_t y, int32_t z);
    void TreiberAufrufen();
    // Spielausgleich für die eben gesetzten Richtungen
    void Spielausgleich();
    // Veröffentlicht die Positionen im Anzeigeabbild (nur wenn AusgabeAktiv = −1)
    void PositionAnzeigen();

    const Fahrplan& plan() const { return plan_; }

  private:
    const Maschinen_Daten& d_;
    Positionen& pos_;
    Bewegungszustand& b_;
    Geschwindigkeiten& g_;
    Treiber& treiber_;
    Anzeigeabbild& abbild_;
    Fahrhilfen& hilfen_;
    Fahrplan plan_;
};

// Die sechs Anzeigefelder in mm, "##,##0.000": X_Pos, Y_Pos, Z_Pos, X_Ref_Punkt, Y_Ref_Punkt,
// Z_Ref_Punkt
std::array<std::string, 6> PositionsTexte(const Maschinen_Daten& d, const Anzeigewerte& w);

}  // namespace kelvano
