// Wechsel zwischen Punkt- und Konturbearbeitung.
#include "core/Modus.h"

namespace kelvano {
namespace {

// Ties editing menu entries and toolbars to a mode and switches between the modes. Immer (-1) is
// free in both modes, Punktmodus is 0 and Konturmodus is 1. EintragFrei looks a name up in these
// tables. ModusMenueFreigeben touches only mode-bound menu entries. ModusWechseln flips
// KonturModus, shows it and updates the menus, then either computes all contours or redraws.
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

}  // namespace

std::span<const ModusEintrag> BearbeitungsMenues() {
    return Menues;
}

std::span<const ModusEintrag> BearbeitungsLeisten() {
    return Leisten;
}

// The first matching entry decides, and menus are searched before toolbars; a name found in
// neither list returns true.
bool EintragFrei(std::string_view objektName, int konturModus) {
    for (auto liste : {BearbeitungsMenues(), BearbeitungsLeisten()})
        for (const ModusEintrag& e : liste)
            if (objektName == e.objektName) return e.modus == Immer || e.modus == konturModus;
    return true;
}

void ModusMenueFreigeben(Bedienung& bedienung, int konturModus) {
    // Nur die Einträge, die an einem Modus hängen; die übrigen bleiben, wie sie sind
    for (const ModusEintrag& e : BearbeitungsMenues())
        if (e.modus != Immer) bedienung.menueFreigeben(e.objektName, e.modus == konturModus);
}

void ModusWechseln(Befehlskontext& k) {
    // kontur is true when the current mode is point (0), so the switch goes to contour mode 1.
    const bool kontur = k.z.ansicht.KonturModus == 0;
    k.z.ansicht.KonturModus = kontur ? 1 : 0;
    k.anzeige.modusZeigen(k.z.ansicht.KonturModus);
    ModusMenueFreigeben(k.bedienung, k.z.ansicht.KonturModus);
    if (kontur) {
        // The hourglass is reset when this block ends, even on an exception; an unset
        // alleKonturenBerechnen is skipped.
        Sanduhr sanduhr(k.ui);
        if (k.dienste.alleKonturenBerechnen) k.dienste.alleKonturenBerechnen();
    } else {
        k.anzeige.neuZeichnen();
    }
}

}  // namespace kelvano
