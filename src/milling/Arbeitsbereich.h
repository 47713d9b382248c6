// Grenzen des Arbeitsbereichs nach einer gelungenen Referenzfahrt: eine Fahrt von Hand, die aus
// dem Verfahrweg führte, wird vor ihrem Beginn verweigert.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/MaschinenDaten.h"
#include "milling/Maschinenraum.h"
#include "motion/Bewegungszustand.h"

namespace kelvano {

// Die Grenzen gelten, wenn die Referenzfahrt seit dem Start gelang und die Endschalter an sind
// und ausgewertet werden. Sonst fährt alles wie ohne Grenzen.
bool ArbeitsbereichGilt(const Maschinen_Daten& d, const Bewegungszustand& b);

// Der Verfahrweg einer Achse in Schritten vom Referenzpunkt: von 0 bis Arbeitsbereich, auf der
// Seite vom Schalter weg (X, Y: −EndschalterRichtung; Z: nach unten)
struct Verfahrweg {
    int64_t unten = 0, oben = 0;  // Schritte, RefPosition
};
std::array<Verfahrweg, 3> Verfahrwege(const Maschinen_Daten& d);

// Eine Fahrt um schritte (X, Y, Z; Vorzeichen der FahrRichtung) von pos aus: der Text der
// Meldung, wenn ihr Ende außerhalb des Verfahrwegs läge und weiter draußen als ihr Anfang. Der
// Spielausgleich zählt nicht mit (er bewegt den Schlitten nicht).
std::optional<std::string> ArbeitsbereichVerletzt(const Maschinen_Daten& d, const Positionen& pos,
                                                  const std::array<int64_t, 3>& schritte);

// Im Maschinenfaden vor einer Fahrt: true, wenn sie fahren darf; sonst gemeldet
bool ArbeitsbereichPruefen(Maschine& m, const std::array<int64_t, 3>& schritte);

// Hinweis der Handsteuerung, ob die Grenzen gelten
std::string ReferenzHinweis(const Maschinen_Daten& d, bool referenzBekannt);

}  // namespace kelvano
