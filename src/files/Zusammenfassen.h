// Zusammenfassen von Objekten, deren Enden sich berühren.
#pragma once

#include "core/Hauptfenster.h"
#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"

namespace kelvano {

// Das Fortschrittsfenster "Vortschritt" des Zusammenfassens
class Fortschrittsfenster {
public:
    virtual ~Fortschrittsfenster() = default;
    // Zeigt das Fenster (Knopf "abbrechen" zurückgesetzt) und lässt es sich zeichnen
    virtual void zeigen() = 0;
    // Werte für den 300-ms-Takt: ErstesObjekt, ZweitesObjekt und die Objektzahl n
    virtual void werte(int erstesObjekt, int zweitesObjekt, int n) = 0;
    // true, nachdem "abbrechen" gedrückt wurde
    virtual bool abgebrochen() const = 0;
    virtual void schliessen() = 0;
};

// Macht Objektanfänge, die den Punkt davor fortsetzen, zu Schnitten; nummeriert neu
void DXF_Daten_zusammenfassen_PU(Programmzustand& z);
// Fasst die Objekte zusammen, deren Enden näher als LinieZusammenfassen liegen
void DXF_Daten_zusammenfassen(Programmzustand& z, Oberflaeche& ui, Hauptfenster& fenster,
                              Fortschrittsfenster& fortschritt);

}  // namespace kelvano
