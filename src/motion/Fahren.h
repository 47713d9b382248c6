// Der Fahrtplaner: plant Fahrten als Werte und fährt sie, gleicht das Spiel aus, zeigt die
// Positionen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/MaschinenDaten.h"
#include "motion/Bewegungszustand.h"
#include "motion/Fahrsegment.h"
#include "motion/Geschwindigkeiten.h"
#include "motion/Treiber.h"

namespace kelvano {

// Die Aufrufe der Teile wie gehabt: Geschwindigkeitssatz wählen, FahrRichtungX … setzen,
// Spielausgleich, Verfahren. Dieselben Fahrten lassen sich auch erst planen (Fahrliste) und
// dann mit ListeFahren fahren; das gibt dieselben Bytes am Port.
class Fahren {
  public:
    Fahren(const Maschinen_Daten& d, Positionen& pos, Bewegungszustand& b, Geschwindigkeiten& g,
           Treiber& treiber, Anzeigeabbild& abbild, Fahrhilfen& hilfen)
        : d_(d), pos_(pos), b_(b), g_(g), treiber_(treiber), abbild_(abbild), hilfen_(hilfen) {}

    // Fährt x, y, z Schritte (Beträge) in den gesetzten FahrRichtungen und zeigt die Positionen
    void Verfahren(int32_t x, int32_t y, int32_t z);
    // Plant die Fahrt mit dem Zustand von jetzt und ruft den Treiber; nichts bei Abbruch
    void FahrtPlanen(int32_t x, int32_t y, int32_t z);
    // Fährt die Fahrt f (SchrittNr = 1; im Trockenlauf nichts; Form 4 an den NC Pilot)
    void TreiberAufrufen(const Fahrsegment& f);
    // Spielausgleich für die eben gesetzten Richtungen
    void Spielausgleich();
    // Veröffentlicht die Positionen im Anzeigeabbild (nur wenn AusgabeAktiv = −1)
    void PositionAnzeigen();

    // Fährt eine geplante Fahrt wie Verfahren, eine Ausgleichsfahrt wie Spielausgleich
    void SegmentFahren(const Fahrsegment& f);
    // Fährt die Liste der Reihe nach; nach einem Halt geschieht nichts mehr
    void ListeFahren(const Fahrliste& liste);

    // Die zuletzt mit FahrtPlanen geplante Fahrt
    const Fahrsegment& plan() const { return letzte_; }

  private:
    void ausgleichFahren(const Fahrsegment& f);

    const Maschinen_Daten& d_;
    Positionen& pos_;
    Bewegungszustand& b_;
    Geschwindigkeiten& g_;
    Treiber& treiber_;
    Anzeigeabbild& abbild_;
    Fahrhilfen& hilfen_;
    Fahrsegment letzte_;
};

// Die sechs Anzeigefelder in mm, "##,##0.000": X_Pos, Y_Pos, Z_Pos, X_Ref_Punkt, Y_Ref_Punkt,
// Z_Ref_Punkt
std::array<std::string, 6> PositionsTexte(const Maschinen_Daten& d, const Anzeigewerte& w);

}  // namespace kelvano
