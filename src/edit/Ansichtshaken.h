// Was die Bearbeitungsbefehle von der Ansicht brauchen; die App belegt es, leere Einträge tun
// nichts.
#pragma once

#include <functional>

namespace kelvano {

// Zeiger des Bildes Picture1
enum class Bildzeiger { Kreuz, Verbinden };

struct Ansichtshaken {
    // ZoomObjekt: auf AktuellesObjekt zoomen, ohne neu zu zeichnen
    std::function<void()> zoomObjekt;
    // Zeiger des Bildes: Kreuz oder das Bild des Knopfs PunktzusammenBNT
    std::function<void(Bildzeiger)> bildZeiger;
};

}  // namespace kelvano
