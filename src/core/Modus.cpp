// Wechsel zwischen Punkt- und Konturbearbeitung.
#include "core/Modus.h"

namespace kelvano {

void ModusMenueFreigeben(Bedienung& bedienung, int konturModus) {
    const bool kontur = konturModus == 1;
    for (const char* n : NurKonturEintraege) bedienung.menueFreigeben(n, kontur);
    for (const char* n : NurPunktEintraege) bedienung.menueFreigeben(n, !kontur);
}

void ModusWechseln(Befehlskontext& k) {
    const bool kontur = k.z.ansicht.KonturModus == 0;
    k.z.ansicht.KonturModus = kontur ? 1 : 0;
    k.anzeige.modusZeigen(k.z.ansicht.KonturModus);
    ModusMenueFreigeben(k.bedienung, k.z.ansicht.KonturModus);
    if (kontur) {
        Sanduhr sanduhr(k.ui);
        if (k.dienste.alleKonturenBerechnen) k.dienste.alleKonturenBerechnen();
    } else {
        k.anzeige.neuZeichnen();
    }
}

}  // namespace kelvano
