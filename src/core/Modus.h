// Wechsel zwischen Punkt- und Konturbearbeitung.
#pragma once

#include <span>
#include <string_view>

#include "core/Befehlskontext.h"

namespace kelvano {

// Eintrag (Menü-Objektname oder Werkzeugleiste) und in welchem Modus er frei ist:
// −1 immer, 0 Punkt-, 1 Konturmodus
struct ModusEintrag {
    const char* objektName;
    int modus;
};
// Menüeinträge der Punkt- und Objektbearbeitung
std::span<const ModusEintrag> BearbeitungsMenues();
// Werkzeugleisten toul06, toul03, toul02 und in welchem Modus sie sichtbar sind
std::span<const ModusEintrag> BearbeitungsLeisten();
// Ist der Menüeintrag (oder die Leiste) im Modus KonturModus (0 Punkt, 1 Kontur) frei?
// Unbekannte Namen sind immer frei.
bool EintragFrei(std::string_view objektName, int konturModus);

// Schaltet KonturModus um, gibt die Menüeinträge des Modus frei, zeigt den Modus; in der
// Konturbearbeitung werden alle Konturen gerechnet (Sanduhr), sonst wird neu gezeichnet
void ModusWechseln(Befehlskontext& k);

// Gibt die Menüeinträge für den gegebenen Modus frei (0 Punkt-, 1 Konturbearbeitung)
void ModusMenueFreigeben(Bedienung& bedienung, int konturModus);

}  // namespace kelvano
