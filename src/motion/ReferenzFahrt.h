// Referenzfahrt: Z, X und Y der Reihe nach auf ihren Schalter, Schrittverlust messen, den
// Referenzpunkt mit einem zweiten Anfahren bestätigen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "motion/Bewegung.h"

namespace kelvano {

// Wie eine Referenzfahrt endete
enum class Referenzende {
    Fertig,           // alle drei Achsen angefahren und bestätigt
    NichtAktiv,       // "Endschalter sind nicht Aktiv": nichts gefahren
    SchonAngehalten,  // Abbruch stand schon: nichts gefahren
    Angehalten,       // ein Schalter, NOT-AUS oder "Stop" hielt sie an
    Abgelehnt,        // der Benutzer wollte das Anfahren nicht wiederholen
    NichtGefunden,    // ein Schalter schaltete auf dem ganzen Verfahrweg nicht
    NichtBestaetigt,  // das zweite Anfahren erreichte den Schalter nicht
};

struct Referenzergebnis {
    Referenzende ende = Referenzende::NichtAktiv;
    std::array<int32_t, 3> SchrittFehler{0, 0, 0};  // X, Y, Z, Schritte
    bool schrittfehlerGemeldet = false;             // mehr als 3 Schritte: gemeldet, Ref = 0
    int wiederholungen = 0;                         // Anfahrten, die den Schalter verfehlten

    bool gelungen() const { return ende == Referenzende::Fertig; }
};

// Was die Referenzfahrt außerhalb des Bewegungskerns anstößt (im Maschinenfaden); leer: nichts
struct Referenzhaken {
    // Den Zeitgeber der Lampen des Hauptfensters anhalten (vor jedem Zurückfahren vom Schalter)
    std::function<void()> lampenTaktAnhalten;
};

// Die Referenzfahrt. Meldungen und Fragen gehen an ui. Jede Achse fährt erst um |RefPosition|
// zurück zum alten Referenzpunkt, dann im Schleichgang bis zum Schalter (S + 0,5 mm je Versuch,
// S = AbstandEndschalter), um S zurück, ein zweites Mal an den Schalter und wieder um S zurück.
// Ein Schalter, der nicht schaltet, wird höchstens über den Verfahrweg der Achse plus S
// gesucht; ein "Stop" des Benutzers (BenutzerHalt) beendet die ganze Fahrt.
Referenzergebnis ReferenzFahrt(Bewegung& b, const Maschinen_Daten& d, Positionen& pos,
                               Oberflaeche& ui, const Referenzhaken& haken = {});

// Die Meldungen der Referenzfahrt, für Tests und Aufrufer
std::string WiederholungsText(char achse);
std::string SchrittfehlerText(const std::array<int32_t, 3>& fehler);

}  // namespace kelvano
