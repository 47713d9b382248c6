// Zusammenfassen von Objekten, deren Enden sich berühren.
#pragma once

#include "core/Anzeige.h"
#include "core/Befehlskontext.h"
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
void DXF_Daten_zusammenfassen(Befehlskontext& k, Fortschrittsfenster& fortschritt);

// Rückmeldungen der Verbindungsschleifen an die Oberfläche
class Verbindungstakt {
  public:
    virtual ~Verbindungstakt() = default;
    // Anfang einer Runde der äußeren Schleife (ErstesObjekt, Objektzahl n)
    virtual void runde(int erstesObjekt, int n) = 0;
    // Halt der inneren Schleife, nachdem insgesamt paare Paare untersucht sind
    virtual void schritt(int erstesObjekt, int zweitesObjekt, int n, long long paare) = 0;
    // Nach jedem Halt und am Ende jeder Runde gefragt: Schleifen beenden?
    virtual bool abgebrochen() = 0;
};

// Die beiden Verbindungsschleifen über der ganzen Tabelle (Kopfzeile bis Endezeile, frisch
// nummeriert). Rechnet auf einem Arbeitsmodell der Objekte und schreibt die Tabelle einmal am
// Ende; das Ergebnis ist Zelle für Zelle das der Paar-für-Paar-Schleife. Tabellen, die das
// Modell nicht abbildet (ein "M30" vor der letzten Zeile, Zellen ohne Zahl), gehen an diese.
void ObjekteZusammenfassen(Programmzustand& z, Verbindungstakt& takt, Oberflaeche& ui,
                           Anzeige& fenster);
// Dieselben Schleifen Paar für Paar auf der Tabelle mit ObjektZeilenSuchen und S_Punkte_Fall;
// jeder Schritt durchsucht die Tabelle, die Laufzeit wächst mit dem Quadrat der Objektzahl
void ObjekteZusammenfassenZeilenweise(Programmzustand& z, Verbindungstakt& takt, Oberflaeche& ui,
                                      Anzeige& fenster);

}  // namespace kelvano
