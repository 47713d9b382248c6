// Freigaben der Bearbeitungsmodi als Tabellen.
#include "edit/Bearbeitungsmodus.h"

namespace kelvano {
namespace {

// Pairs each toolbar button name with the menu entry it stands for, eleven pairs in all; being
// constexpr at namespace scope, the array lives for the whole program.
constexpr KnopfEintrag Knoepfe[] = {
    {"PunktPlusBTN", "M_Punkt_Plus"},       {"PunktMinusBTN", "M_Punkt_minus"},
    {"PunktTrennenBTN", "M_Punkt_trennen"}, {"PunktzusammenBNT", "M_Punkt_verbinden"},
    {"Command4", "ObjektHinten"},           {"Command3", "ObjektRichtung"},
    {"Command5", "Objekteinvor"},           {"Command7", "ObjektKonturDrehen"},
    {"Command12", "OpjeckteSkalieren"},     {"Command13", "OpjeckteDrehen"},
    {"Command14", "Opjektspiegeln"},
};

}  // namespace

// The returned span views the static array directly, so it stays valid indefinitely and its
// entries are read-only.
std::span<const KnopfEintrag> BearbeitungsKnoepfe() {
    return Knoepfe;
}

}  // namespace kelvano
