// Zustand der Fahrten, den der Maschinenfaden für die ganze Laufzeit hält.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include "core/Anzeigeabbild.h"
#include "core/Haltwort.h"

namespace kelvano {

struct Fahrsegment;

// Richtungen der nächsten Fahrt je Achse (+1 oder −1; Z: +1 hoch)
struct FahrRichtungen {
    int16_t X = 1, Y = 1, Z = 1;
};

struct Bewegungszustand {
    // Vom Aufrufer vor jeder Fahrt gesetzt (+1 oder −1; Z: +1 hoch)
    int16_t FahrRichtungX = 1, FahrRichtungY = 1, FahrRichtungZ = 1;
    int16_t AusgabeAktiv = -1;  // −1 fahren und anzeigen, 0 Trockenlauf
    int16_t SpindelEin = 0;     // 1 Spindel ein (Steuerbit Pin 1 bei Richtung / Takt)
    // Das eine Haltwort (1 = Halt). Jeder Faden darf es setzen; ein Treiber sieht es im selben
    // Schritt, jedes Warten sofort. Die serielle Ausgabe und der Lauf teilen es.
    Haltwort Abbruch;
    // "Stop" des Benutzers (Knopf oder Esc), vor dem Haltwort gesetzt: die Referenzfahrt löscht
    // Abbruch zwischen ihren Fahrten, einen Halt des Benutzers aber nie
    std::atomic<bool> BenutzerHalt{false};
    // Endschalter und NOT-AUS werden während der Fahrten ausgewertet. Kopie der Einstellung, beim
    // Start des Bewegungskerns und jedes Laufs genommen; die Referenzfahrt schaltet sie aus und
    // wieder ein, ohne die Einstellung anzufassen.
    bool EndschalterAuswerten = true;
    // Endschalter: 1 = betätigt (nur der Maschinenfaden schreibt sie)
    int16_t EndschalterX = 0, EndschalterY = 0, EndschalterZ = 0, EndschalterW = 0;
    // Schritt der laufenden Fahrt, 1 … LeitSchritte; bleibt nach einem Halt stehen
    int32_t SchrittNr = 0;
    // Die Referenzfahrt ist seit dem Programmstart gelungen: RefPositionX … zählen vom
    // Referenzpunkt, die Grenzen des Arbeitsbereichs gelten
    bool ReferenzBekannt = false;

    bool abgebrochen() const { return Abbruch.gesetzt(); }
    void abbrechen() { Abbruch.setzen(); }
    FahrRichtungen richtungen() const { return {FahrRichtungX, FahrRichtungY, FahrRichtungZ}; }
};

// Register der Ausgabetreiber, die zwischen den Fahrten bleiben
struct Treiberzustand {
    uint8_t DatenByte = 0;     // zuletzt geschriebenes Datenbyte von Richtung / Takt
    int16_t MotorenAktiv = 0;  // 1 während einer Richtung/Takt-Fahrt
    // Phasen der H-Brücken und des IC 7475 N (bei Programmstart 1)
    int16_t PhaseX = 1, PhaseY = 1, PhaseZ = 1;
    std::array<int16_t, 3> SmcPhase{0, 0, 0};  // X, Y, Z; bei Programmstart 0
};

// Was eine Fahrt außerhalb des Bewegungskerns anstößt; ein leerer Eintrag tut nichts. Die
// Einträge laufen im Maschinenfaden: was ein Fenster berührt, reichen sie an dessen Faden weiter.
struct Fahrhilfen {
    std::function<void()> mausFreigeben;        // Mauszeiger freigeben, Taskleiste zeigen
    std::function<void()> positionenSpeichern;  // Positionsdatei schreiben
    std::function<void()> anzeigeGeaendert;     // Abbild neu: Fenster dürfen sofort zeichnen
    // Form 4: die geplante Fahrt geht an den NC Pilot (Schritte mit Vorzeichen, Frequenz, Bremsen)
    std::function<void(const Fahrsegment&)> ncPilotFahrBefehl;
};

}  // namespace kelvano
