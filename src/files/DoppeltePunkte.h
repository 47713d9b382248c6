// Entfernen von Punkten, die zu nah an ihrem Vorgänger im selben Objekt liegen.
#pragma once

#include <cstdint>

#include "core/Anzeige.h"
#include "core/MaschinenDaten.h"
#include "core/Punkttabelle.h"

namespace kelvano {

// Zeigt "Doppelte Punkte werden gelöscht", entfernt die Punkte, zeichnet neu.
// Ein PunktAbstandLoeschen von 0 wird dabei 20.
void DoppeltePunkteLoeschen(Punkttabelle& tabelle, Maschinen_Daten& daten, Anzeige& fenster);

// Der Abstand, mit dem DoppeltePunkteLoeschen löscht (µm), ohne die Einstellung zu ändern
inline int32_t LoeschAbstand(const Maschinen_Daten& daten) {
    return daten.PunktAbstandLoeschen == 0 ? 20 : daten.PunktAbstandLoeschen;
}

// Hängt Zeilen eines Imports an und lässt dabei die Punkte weg, die DoppeltePunkteLoeschen
// danach ohnehin löschen würde: einen Schnittpunkt, der näher als der Abstand am zuletzt
// behaltenen Punkt liegt, sobald feststeht, dass ihm noch ein Schnittpunkt folgt. Das Ergebnis
// ist dasselbe wie Anhängen und Löschen; das Verschieben auf den Nullpunkt ändert daran
// nichts, weil es alle ganzen Koordinaten um dieselbe ganze Zahl verschiebt.
//
// Die weggelassenen Punkte zählen trotzdem zum Bereich, auf den die Importe schieben: der
// Filter führt ihn über alle durchgereichten Zeilen außer der ersten und der letzten (Kopf- und
// Endezeile), so wie XBereichSuchen und YBereichSuchen ihn über die ungefilterte Tabelle fänden.
class DoppeltFilter {
  public:
    DoppeltFilter(Punkttabelle& tabelle, int32_t abstand) : t_(tabelle), d_(abstand) {}
    void anhaengen(const Punkttabelle::Zellen& zeile);
    // Bereiche aller durchgereichten Zeilen 2 .. n − 1 (n: Zahl der durchgereichten Zeilen)
    const Bereich& xBereich() const { return x_; }
    const Bereich& yBereich() const { return y_; }

  private:
    Punkttabelle& t_;
    double d_;  // µm
    bool endeGesehen_ = false;
    long long durchgereicht_ = 0;
    double letzteX_ = 0, letzteY_ = 0;  // µm, die zuletzt durchgereichte Zeile
    Bereich x_, y_;
};

}  // namespace kelvano
