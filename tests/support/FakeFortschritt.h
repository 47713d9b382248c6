// Fake des Fortschrittsfensters: zeichnet auf und bricht auf Wunsch nach k Werten ab.
#pragma once

#include <climits>

#include "files/Zusammenfassen.h"

namespace kelvano::test {

class FakeFortschritt : public Fortschrittsfenster {
  public:
    void zeigen() override {
        ++gezeigt;
        abbruch = false;
        offen = true;
    }
    void werte(int erstes, int zweites, int n) override {
        letzteWerte[0] = erstes;
        letzteWerte[1] = zweites;
        letzteWerte[2] = n;
        if (++werteAufrufe >= abbrechenNachWerten) abbruch = true;
    }
    bool abgebrochen() const override { return abbruch; }
    void schliessen() override {
        ++geschlossen;
        offen = false;
    }

    long long abbrechenNachWerten = LLONG_MAX;  // "abbrechen" beim k-ten Aufruf von werte
    bool abbruch = false;
    bool offen = false;
    int gezeigt = 0, geschlossen = 0;
    long long werteAufrufe = 0;
    int letzteWerte[3] = {0, 0, 0};
};

}  // namespace kelvano::test
