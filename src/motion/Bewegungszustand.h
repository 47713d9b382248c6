// Zustand der Fahrten, den das Hauptfenster für die ganze Laufzeit hält, und das Anzeigeabbild.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace kelvano {

struct Bewegungszustand {
    // Vom Aufrufer vor jeder Fahrt gesetzt (+1 oder −1; Z: +1 hoch)
    int16_t FahrRichtungX = 1, FahrRichtungY = 1, FahrRichtungZ = 1;
    int16_t AusgabeAktiv = -1;  // −1 fahren und anzeigen, 0 Trockenlauf
    int16_t SpindelEin = 0;     // 1 Spindel ein (Steuerbit Pin 1 bei Richtung / Takt)
    // 1 = Halt. Darf von jedem Faden gesetzt werden; ein Treiber sieht es im selben Schritt.
    std::atomic<int16_t> Abbruch{0};
    // Endschalter: 1 = betätigt (nur der fahrende Faden schreibt sie während einer Fahrt)
    int16_t EndschalterX = 0, EndschalterY = 0, EndschalterZ = 0, EndschalterW = 0;

    bool abgebrochen() const { return Abbruch.load(std::memory_order_relaxed) == 1; }
    void abbrechen() { Abbruch.store(1, std::memory_order_relaxed); }
};

// Register der Ausgabetreiber, die zwischen den Fahrten bleiben
struct Treiberzustand {
    uint8_t DatenByte = 0;     // zuletzt geschriebenes Datenbyte von Richtung / Takt
    int16_t MotorenAktiv = 0;  // 1 während einer Richtung/Takt-Fahrt
    // Phasen der H-Brücken und des IC 7475 N (bei Programmstart 1)
    int16_t PhaseX = 1, PhaseY = 1, PhaseZ = 1;
    std::array<int16_t, 3> SmcPhase{0, 0, 0};  // X, Y, Z; bei Programmstart 0
};

// Was die Fenster zeigen: Positionen und Lampen, als Ganzes veröffentlicht
struct Anzeigewerte {
    double PositionX = 0, PositionY = 0, PositionZ = 0;            // Schritte vom Materialnullpunkt
    int32_t RefPositionX = 0, RefPositionY = 0, RefPositionZ = 0;  // Schritte vom Referenzpunkt
    // Lampen "X", "Y", "Z", "W", "NA": true = rot (gesetzt)
    std::array<bool, 5> lampen{false, false, false, false, false};
    uint64_t stand = 0;  // wächst mit jeder Veröffentlichung
};

// Ein Fenster fragt es mit seinem Zeitgeber ab, während auf einem anderen Faden gefahren wird
class Anzeigeabbild {
  public:
    Anzeigewerte lesen() const {
        std::lock_guard<std::mutex> sperre(m_);
        return w_;
    }
    template <class F>
    void aendern(F&& f) {
        std::lock_guard<std::mutex> sperre(m_);
        f(w_);
        ++w_.stand;
    }

  private:
    mutable std::mutex m_;
    Anzeigewerte w_;
};

// Was eine Fahrt außerhalb des Bewegungskerns anstößt; ein leerer Eintrag tut nichts
struct Fahrhilfen {
    std::function<void()> mausFreigeben;        // Mauszeiger freigeben, Taskleiste zeigen
    std::function<void()> positionenSpeichern;  // Positionsdatei schreiben
    std::function<void()> anzeigeGeaendert;     // Abbild neu: Fenster dürfen sofort zeichnen
    // Form 4: die drei Schrittzahlen gehen an den NC Pilot
    std::function<void(int32_t, int32_t, int32_t)> ncPilotFahrBefehl;
};

}  // namespace kelvano
