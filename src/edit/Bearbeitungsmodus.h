// Was im Punkt- und im Konturmodus bedienbar ist: Menüeinträge, Werkzeugleisten, Knöpfe der
// Punkt- und Objektbearbeitung.
#pragma once

#include <span>

#include "core/Modus.h"

namespace kelvano {

// Knopf der Werkzeugleiste und der Menüeintrag, für den er steht
struct KnopfEintrag {
    const char* knopf;
    const char* menue;
};
std::span<const KnopfEintrag> BearbeitungsKnoepfe();

}  // namespace kelvano
