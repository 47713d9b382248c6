// Was im Punkt- und im Konturmodus bedienbar ist: Menüeinträge, Werkzeugleisten, Knöpfe der
// Punkt- und Objektbearbeitung.
#pragma once

#include <span>
#include <string_view>

namespace kelvano {

// Eintrag (Menü-Objektname) und in welchem Modus er frei ist: −1 immer, 0 Punkt-, 1 Konturmodus
struct ModusEintrag {
    const char* objektName;
    int modus;
};
// Menüeinträge der Punkt- und Objektbearbeitung
std::span<const ModusEintrag> BearbeitungsMenues();
// Werkzeugleisten toul06, toul03, toul02 und in welchem Modus sie sichtbar sind
std::span<const ModusEintrag> BearbeitungsLeisten();

// Knopf der Werkzeugleiste und der Menüeintrag, für den er steht
struct KnopfEintrag {
    const char* knopf;
    const char* menue;
};
std::span<const KnopfEintrag> BearbeitungsKnoepfe();

// Ist der Menüeintrag (oder die Leiste) im Modus KonturModus (0 Punkt, 1 Kontur) frei?
// Unbekannte Namen sind immer frei.
bool EintragFrei(std::string_view objektName, int konturModus);

}  // namespace kelvano
