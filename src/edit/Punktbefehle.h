// Punktbefehle: Punkt einfügen, entfernen, trennen, Endpunkte verbinden, Punkt vor und zurück,
// Punkt verschieben.
#pragma once

#include "core/Befehlskontext.h"
#include "core/Verbindungszustand.h"
#include "core/Zeichnung.h"
#include "edit/Ansichtshaken.h"
#include "edit/Objektsuche.h"

namespace kelvano {

// Texte der Meldungen (Zeilen durch "\n" getrennt)
inline constexpr const char* LoeschenTitel = "Löschen";
inline constexpr const char* LoeschenText =
    "Das Objekt besteht nur noch aus zwei Punkten\noder ist der Punkt 1\n"
    "Er kann nicht gelöscht werden!\n\nTipp : Zum Lösen der Restpunkte verbinden Sie\n"
    "das Objekt mit einem anderen Objekt ";
inline constexpr const char* VerbindenFehlerTitel = "Fehler";
inline constexpr const char* VerbindenFehler1 = "Es wurde kein Anfang- oder\nEndpunkt markiert";
inline constexpr const char* VerbindenFehler2 =
    "Es wurde kein Anfang- oder\nEndpunkt markiert im 2 Objeckt";

// ---- Tabellenteil

// Neuer Punkt in der Mitte der Strecke zur gewählten Zeile (abgerundete µm); er wird gewählt.
// false, wenn nichts geschah (Anfangspunkt, Kopf- oder Endezeile gewählt).
bool PunktEinfuegen(Zeichnung zg);
enum class Entfernen { Nichts, Entfernt, Abgelehnt };
// Entfernt die gewählte Zeile, wenn ihr Objekt danach noch zwei Punkte hat und sie nicht Zeile
// 1 oder 2 ist; hält AktuelleZeile danach in 1 .. Zeilenzahl − 2
Entfernen PunktEntfernen(Zeichnung zg);
// Trennt das Objekt an der gewählten Zeile: sie steht doppelt, die zweite beginnt ein Objekt
bool PunktTrennen(Zeichnung zg);
// Hängt an das Objekt 1 einen letzten Punkt gleich seinem Anfang
void ObjektSchliessen(Zeichnung zg, const Verbindungszustand& v);
// Richtet beide Objekte aus, stellt sie hintereinander ans Ende und macht eines daraus
void ObjekteVerbinden(Zeichnung zg, const Verbindungszustand& v, const Konturdienst& kontur);
// Beide Endpunkte bekannt: dasselbe Objekt wird geschlossen, zwei werden eines
void S_Punkte_Fall(Zeichnung zg, Verbindungszustand& v, const Konturdienst& kontur);
// Nächste (vorige) Zeile mit umlaufender Zählung; AktuellesObjekt := ihre NR
bool PunktVor(Zeichnung zg);
bool PunktZurueck(Zeichnung zg);
// Fenster "Punkt verschieben", OK: relativ um (x, y) mm oder absolut auf (x, y) mm vom
// Referenzpunkt, abgerundet auf ganze µm vom genauen Wert; nur für Punktzeilen
void PunktVerschieben(Punkttabelle& t, int zeile, bool absolut, const Genau& xMm, const Genau& yMm);
// Position der Zeile in mm vom Referenzpunkt: XPos der Kopfzeile / 1000 + XPos / 1000
double PunktPositionX(const Punkttabelle& t, int zeile);
double PunktPositionY(const Punkttabelle& t, int zeile);

// ---- Befehle

void PunktEinfuegen(Befehlskontext& k, const Ansichtshaken& ansicht);
void PunktEntfernen(Befehlskontext& k, const Ansichtshaken& ansicht);
void PunktTrennen(Befehlskontext& k, const Ansichtshaken& ansicht);
// "Punkte verbinden": merkt den ersten Endpunkt und wartet auf den zweiten
void EndpunkteVerbinden(Befehlskontext& k, const Ansichtshaken& ansicht);
// Nach der nächsten Wahl durch den Rahmen, solange VerbindenAktiv: der zweite Endpunkt
void EndpunkteVerbindenZweiterSchritt(Befehlskontext& k, const Ansichtshaken& ansicht);
// Verbinden ausführen, Zeiger Kreuz, neu zeichnen
void S_Punkte_Fall(Befehlskontext& k, Verbindungszustand& v, const Ansichtshaken& ansicht);
void PunktVor(Befehlskontext& k);
void PunktZurueck(Befehlskontext& k);
// Im gezoomten Bild das Sichtfenster auf den gewählten Punkt mitten; neu zeichnen
void PunktZeigen(Befehlskontext& k);

}  // namespace kelvano
