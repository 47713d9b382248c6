// Zeichnung: die Punkttabelle und die Auswahl daneben, worauf die Bearbeitung arbeitet.
#pragma once

#include "core/Punkttabelle.h"

namespace kelvano {

struct Zeichnung {
    Punkttabelle& tabelle;
    Auswahl& auswahl;
};

}  // namespace kelvano
