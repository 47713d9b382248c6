// Wechsel zwischen Punkt- und Konturbearbeitung.
#pragma once

#include <array>

#include "core/Befehlskontext.h"

namespace kelvano {

// Menüeinträge, die nur in der Konturbearbeitung frei sind
inline constexpr std::array<const char*, 4> NurKonturEintraege = {
    "ObjektHinten", "ObjektRichtung", "Objekteinvor", "ObjektKonturDrehen"};
// Menüeinträge, die nur in der Punktbearbeitung frei sind
inline constexpr std::array<const char*, 8> NurPunktEintraege = {"M_Punkt_Plus",
                                                                 "M_Punkt_minus",
                                                                 "M_Punkt_trennen",
                                                                 "M_Punkt_verbinden",
                                                                 "M_Punkte_doppelte_loeschen",
                                                                 "OpjeckteSkalieren",
                                                                 "OpjeckteDrehen",
                                                                 "Opjektspiegeln"};

// Schaltet KonturModus um, gibt die Menüeinträge des Modus frei, zeigt den Modus; in der
// Konturbearbeitung werden alle Konturen gerechnet (Sanduhr), sonst wird neu gezeichnet
void ModusWechseln(Befehlskontext& k);

// Gibt die Menüeinträge für den gegebenen Modus frei (0 Punkt-, 1 Konturbearbeitung)
void ModusMenueFreigeben(Bedienung& bedienung, int konturModus);

}  // namespace kelvano
