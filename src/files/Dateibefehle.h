// Die Menübefehle "Ö&ffnen", "&Speichern" und "Speichern &unter" der Zeichnungsdatei.
#pragma once

#include <string>
#include <string_view>

#include "core/Befehlskontext.h"

namespace kelvano {

// Dateiname, der im Öffnen-Dialog den Eintrag "Daten ein / aus" sichtbar macht (verglichen
// mit dem Namensteil des gewählten Pfads, Groß- und Kleinschreibung gleich)
inline constexpr const char* ServiceDateiName = "KELVANO-DATEN.KLW";

// Ersetzt die letzten drei Zeichen durch "KLW"; kürzer als drei Zeichen: Laufzeitfehler 5
std::string MitEndungKLW(std::string_view pfad);

// Jeder Befehl meldet seine Fehler (auch den Abbruch des Dialogs, 32755) mit FehlerMelden
// und lässt den erreichten Zustand stehen; nichts dringt nach außen. Rückgabe false, wenn ein
// Fehler gemeldet wurde oder ein anderer Befehl noch läuft (dann geschieht nichts).
bool BefehlOeffnen(Befehlskontext& k);
bool BefehlSpeichern(Befehlskontext& k);
bool BefehlSpeichernUnter(Befehlskontext& k);

}  // namespace kelvano
