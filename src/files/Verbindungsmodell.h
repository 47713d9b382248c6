// Die Verbindungsschleifen des Zusammenfassens auf einem Arbeitsmodell der Objekte.
#pragma once

#include "core/Programmzustand.h"

namespace kelvano {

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
// nummeriert) auf einem Arbeitsmodell: Paare, die nicht verbinden, werden übersprungen, die
// Tabelle wird einmal am Ende geschrieben; das Ergebnis ist Zelle für Zelle das der
// Paar-für-Paar-Schleife. false (nichts geändert), wenn das Modell die Tabelle nicht abbildet
// (ein "M30" vor der letzten Zeile, Zellen ohne Zahl).
bool ModellZusammenfassen(Programmzustand& z, Verbindungstakt& takt);

}  // namespace kelvano
