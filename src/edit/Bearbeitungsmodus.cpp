// Freigaben der Bearbeitungsmodi als Tabellen.
#include "edit/Bearbeitungsmodus.h"

namespace kelvano {
namespace {

constexpr int Immer = -1, Punktmodus = 0, Konturmodus = 1;

constexpr ModusEintrag Menues[] = {
    {"ObjektHinten", Konturmodus},
    {"ObjektRichtung", Konturmodus},
    {"Objekteinvor", Konturmodus},
    {"ObjektKonturDrehen", Konturmodus},
    {"M_Punkt_Plus", Punktmodus},
    {"M_Punkt_minus", Punktmodus},
    {"M_Punkt_trennen", Punktmodus},
    {"M_Punkt_verbinden", Punktmodus},
    {"M_Punkte_doppelte_loeschen", Punktmodus},
    {"OpjeckteSkalieren", Punktmodus},
    {"OpjeckteDrehen", Punktmodus},
    {"Opjektspiegeln", Punktmodus},
    {"PunkteAutomatischVerbinden", Immer},
    {"PunktVor", Immer},
    {"PunktZurueck", Immer},
    {"PunktVerschieben", Immer},
    {"ObjektVor", Immer},
    {"ObjektZurueck", Immer},
    {"ObjektKopieren", Immer},
    {"ObjektVerschieben", Immer},
};

constexpr ModusEintrag Leisten[] = {
    {"toul06", Punktmodus},
    {"toul03", Punktmodus},
    {"toul02", Konturmodus},
};

constexpr KnopfEintrag Knoepfe[] = {
    {"PunktPlusBTN", "M_Punkt_Plus"},       {"PunktMinusBTN", "M_Punkt_minus"},
    {"PunktTrennenBTN", "M_Punkt_trennen"}, {"PunktzusammenBNT", "M_Punkt_verbinden"},
    {"Command4", "ObjektHinten"},           {"Command3", "ObjektRichtung"},
    {"Command5", "Objekteinvor"},           {"Command7", "ObjektKonturDrehen"},
    {"Command12", "OpjeckteSkalieren"},     {"Command13", "OpjeckteDrehen"},
    {"Command14", "Opjektspiegeln"},
};

}  // namespace

std::span<const ModusEintrag> BearbeitungsMenues() {
    return Menues;
}

std::span<const ModusEintrag> BearbeitungsLeisten() {
    return Leisten;
}

std::span<const KnopfEintrag> BearbeitungsKnoepfe() {
    return Knoepfe;
}

bool EintragFrei(std::string_view objektName, int konturModus) {
    for (auto liste : {BearbeitungsMenues(), BearbeitungsLeisten()})
        for (const ModusEintrag& e : liste)
            if (objektName == e.objektName) return e.modus == Immer || e.modus == konturModus;
    return true;
}

}  // namespace kelvano
