// Befehlskontext mit Fakes für die Tests der Bearbeitung: zählt Neuzeichnen, Sperren, Konturen,
// geöffnete Fenster und die Zeiger des Bildes.
#pragma once

#include <vector>

#include "core/Befehlskontext.h"
#include "edit/Ansichtshaken.h"
#include "geometry/Kontur.h"
#include "support/Fakes.h"

namespace kelvano::test {

// Der Kontext aus Fakes, dazu die Haken der Ansicht und Zähler der Haken
struct Bearbeitungsumgebung : TestKontext {
    Ansichtshaken ansicht;

    std::vector<int> konturen;  // Objekte, deren Kontur gerechnet wurde
    int alleKonturen = 0;
    int verschiebenGeoeffnet = 0, punkteGeoeffnet = 0, zoomObjekt = 0;
    std::vector<Bildzeiger> zeiger;

    Bearbeitungsumgebung() {
        // Die echte Kontur, damit Winkel und Bahn in den Zellen geprüft werden können
        dienste.konturBerechnen = [this](int o) {
            konturen.push_back(o);
            KonturBerechnen(z.tabelle, o);
        };
        dienste.alleKonturenBerechnen = [this] { ++alleKonturen; };
        fenster.verschieben = [this] { ++verschiebenGeoeffnet; };
        fenster.punkte = [this] { ++punkteGeoeffnet; };
        ansicht.zoomObjekt = [this] { ++zoomObjekt; };
        ansicht.bildZeiger = [this](Bildzeiger b) { zeiger.push_back(b); };
    }
};

}  // namespace kelvano::test
