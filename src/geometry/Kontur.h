// Werkzeugradiuskorrektur: Bahn des Werkzeugmittelpunkts für jedes Objekt.
#pragma once

#include <vector>

#include "core/Anzeige.h"
#include "core/Befehlskontext.h"
#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"

namespace kelvano {

// Richtung der Fahrt von A nach B in Grad, gegen den Uhrzeigersinn ab +X, im Bereich (0, 360];
// dx = A.x − B.x, dy = A.y − B.y (umgekehrte Differenz). 0 für eine Strecke der Länge 0, 360
// für +X. Abgerundet auf 5 Nachkommastellen.
double RichtungsWinkel(double dx, double dy);

// Eckpunkt zweier versetzter Linien: Linie 1 von (x1, y1) nach (x2, y2), Linie 2 von (x3, y3)
// nach (x4, y4); w1, w2 die gespeicherten Winkel der beiden Strecken. Die Stupser gegen eine
// Division durch 0 ändern die übergebenen Variablen; SchnittpunktY wird danach mit denselben
// (gestupsten) Variablen gerufen. Beide liefern abgerundete µm.
double SchnittpunktX(double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                     double& x4, double& y4, double w1, double w2);
double SchnittpunktY(double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                     double& x4, double& y4, double w1, double w2);

enum class KorrekturSeite { Keine, Rechts, Links };
// Seite aus der Zelle Korektur: 1 rechts, 2 links, jeder andere Wert keine Korrektur
KorrekturSeite SeiteAusKorektur(double korektur);

struct KonturPunkt {
    double x;  // µm
    double y;  // µm
};
struct KonturWert {
    double xKorektur;  // µm, abgerundet
    double yKorektur;  // µm, abgerundet
    double winkel;     // Grad, nur gültig mit winkelGeschrieben
    bool winkelGeschrieben;
};
// Bahn eines Objekts aus mindestens zwei Punkten, Seite rechts oder links, Durchmesser in µm.
// Geschlossen ist es, wenn erster und letzter Punkt gleich sind.
std::vector<KonturWert> KonturRechnen(const std::vector<KonturPunkt>& punkte, KorrekturSeite seite,
                                      double durchmesser);

// Berechnet Winkel, XKorektur und YKorektur des Objekts objekt (0 oder unbekannt: nichts).
// Ein Objekt aus einer Zeile mit Korrekturseite bekommt XKorektur = XPos, YKorektur = YPos
// (Vorgänger und Nachfolger gehören anderen Objekten; eine Ecke hätte keinen Sinn).
// Zellen ohne Zahl gelten als 0: die Rechnung meldet nichts und bricht nie ab.
void KonturBerechnen(Punkttabelle& tabelle, int objekt);
// Dasselbe für die Zeilen erste .. letzte, wie sie ObjektZeilenSuchen liefert
void KonturBerechnenZeilen(Punkttabelle& tabelle, int erste, int letzte);

// Berechnet alle Objekte (Kopfzeile: Korrektur = Position), zeigt dabei jedes Objekt sofort in
// "Auswahl :" und zeichnet am Ende neu; bei leerer Tabelle nur der normale Mauszeiger.
// AktuellesObjekt ist danach wie zuvor. Kosten: linear in den Zeilen.
void AlleKonturenBerechnen(Befehlskontext& k);
void AlleKonturenBerechnen(Programmzustand& z, Oberflaeche& ui, Anzeige& anzeige);

// Belegt k.dienste: konturBerechnen(objekt) rechnet immer, alleKonturenBerechnen() nur, solange
// die Konturbearbeitung an ist (KonturModus 1); alleKonturenBerechnen zeichnet danach neu,
// konturBerechnen überlässt das Neuzeichnen dem Aufrufer
void KonturDiensteBelegen(Befehlskontext& k);

}  // namespace kelvano
