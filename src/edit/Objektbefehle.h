// Objektbefehle: Reihenfolge, Fräsrichtung, Anfangspunkt und Konturseite der Objekte, Objekt
// vor und zurück, Objekt kopieren.
#pragma once

#include "core/Befehlskontext.h"
#include "core/Zeichnung.h"
#include "edit/Ansichtshaken.h"
#include "edit/Objektsuche.h"

namespace kelvano {

// ---- Tabellenteil: nur Tabelle und Auswahl

// Verschiebt die Zeilen von AktuellesObjekt vor die Endezeile, ohne neu zu nummerieren.
// Beschriftung der bewegten Zeilen und der Endezeile := ihre NR.
void ObjektAnsEnde(Zeichnung zg);
// Objekt ans Ende, neu nummerieren; AktuellesObjekt := Objektzahl, AktuelleZeile := sein Anfang
void ObjektNachHinten(Zeichnung zg);
// Kehrt die Punktfolge von AktuellesObjekt um (nur XPos und YPos wandern), dann kontur
void FraesrichtungAendern(Zeichnung zg, const Konturdienst& kontur);
// Geschlossenes Objekt: Anfangspunkt einen Punkt in Fräsrichtung weiter, dann kontur.
// false, wenn nichts geschah (offenes Objekt, keine Auswahl).
bool AnfangspunktVor(Zeichnung zg, const Konturdienst& kontur);
// Konturseite keine -> rechts -> links -> keine für alle Zeilen von AktuellesObjekt, dann kontur
bool KonturSeiteWeiter(Zeichnung zg, const Konturdienst& kontur);
// Nächstes (vorheriges) Objekt mit umlaufender Zählung; AktuelleZeile := sein Anfang
bool ObjektVor(Zeichnung zg);
bool ObjektZurueck(Zeichnung zg);
// Hängt eine Kopie des gewählten Objekts ans Ende, wählt sie aus; false: nichts kopiert
bool ObjektKopieren(Zeichnung zg);

// ---- Befehle: mit Zeiger, Konturen, Neuzeichnen und Fenstern

// "Objekt nach &hinten"
void ObjektNachHinten(Befehlskontext& k);
// "Objekt &Fräsrichtung"
void FraesrichtungAendern(Befehlskontext& k);
// "Objekt &Anfangspunkt einen vor"
void AnfangspunktVor(Befehlskontext& k);
// "Objekt &Kontur ändern"; nur im Konturmodus
void OPKonturDrehen(Befehlskontext& k);
// "ein Objekt vor", "ein Objekt zurück": mit "Objekt Nummern" und "Objekt Nummern Zoom" auch
// Zoom auf das Objekt
void ObjektVor(Befehlskontext& k, const Ansichtshaken& ansicht);
void ObjektZurueck(Befehlskontext& k, const Ansichtshaken& ansicht);
// "Objekt kopieren": danach öffnet sich "Objekt verschieben"
void ObjektKopieren(Befehlskontext& k);

}  // namespace kelvano
