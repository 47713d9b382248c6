// Zusammenfassen von Objekten, deren Enden sich berühren.
#pragma once

#include "core/Anzeige.h"
#include "core/Befehlskontext.h"
#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"
#include "files/Verbindungsmodell.h"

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
void DXF_Daten_zusammenfassen(Befehlskontext& k, Fortschrittsfenster& fortschritt);

// Die beiden Verbindungsschleifen über der ganzen Tabelle: auf dem Arbeitsmodell, und wo es die
// Tabelle nicht abbildet, Paar für Paar
void ObjekteZusammenfassen(Programmzustand& z, Verbindungstakt& takt, Oberflaeche& ui,
                           Anzeige& fenster);
// Dieselben Schleifen Paar für Paar auf der Tabelle mit ObjektZeilenSuchen und S_Punkte_Fall;
// jeder Schritt durchsucht die Tabelle, die Laufzeit wächst mit dem Quadrat der Objektzahl
void ObjekteZusammenfassenZeilenweise(Programmzustand& z, Verbindungstakt& takt, Oberflaeche& ui,
                                      Anzeige& fenster);

}  // namespace kelvano
