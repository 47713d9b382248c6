// Was Handfenster, Fräslauf, Start und Maschinendaten mit NC Pilot (Form 4) und Beamicon (Form 7)
// tun: jede Funktion ist der Inhalt einer Arbeit im Maschinenfaden (Maschine&), außer
// NcPufferBereit, das im Fensterfaden das Abbild liest.
#pragma once

#include <string>

#include "milling/Maschinenraum.h"
#include "motion/Handfahrt.h"
#include "ncpilot/NcStrom.h"

namespace kelvano {

// ---- Verbindung: Start, Wahl der Ausgabeform, Ende

// Öffnet die Verbindung für die Ausgabeform der Arbeit: 4 (NC Pilot) mit zurückgesetztem Empfang,
// Rampenmuster "00000000" und einer Statusabfrage, 7 (Beamicon) mit "K"; jede andere Form
// schließt sie. Ist der Port noch für die andere der beiden Formen offen, wird er erst
// geschlossen, damit die Leitungseinstellungen der neuen gelten.
void SerielleVerbindungWaehlen(Maschine& m);
void SerielleVerbindungSchliessen(Maschine& m);

// ---- Handfenster "manuell verfahren"

// Ein Tick des 330-ms-Zeitgebers (Form 4): Status abfragen, auf die Antwort warten (höchstens
// 300 ms), auswerten; Positionen und Lampen stehen danach im Abbild
void NcStatusTakt(Maschine& m);
// "X ,Y, Z = 0", "X = 0", "Y = 0", "Z = 0" (Form 4): PositionSetzen mit 0 für die gewählten Achsen
// und den Positionen der anderen, dann die Positionsregister der gewählten Achsen 0. false, wenn
// ein Wert nicht in den Rahmen passte (gemeldet; dann bleibt alles)
bool NcNullpunktSetzen(Maschine& m, bool x, bool y, bool z);
// "Referenz-Punkt anfahren" (Form 4)
void NcReferenzPunktAnfahren(Maschine& m);
// "verfahten" (Form 4): eine Fahrt wie StreckeVerfahren, als eigener Rahmen sofort gesendet
// (auch eine Fahrt mit Z und X/Y: erst Z, dann X/Y)
void NcStreckeVerfahren(Maschine& m, const Streckenfahrt& f);
// Vor jeder weiteren einzelnen Handfahrt der Form 4 (etwa "Material-Nullpunkt anfahren": erst
// X/Y, dann Z, vor jeder Verfahren-Anweisung): BewegungsAnzahl 5
inline void NcEinzelFahrt(Maschine& m) {
    m.nc.strom.EinzelFahrt();
}
// "Zurücksetzen NOT-AUS" (Formen 4 und 7): fünf Merker 0, Lampen, Port zu, 200 ms, Port auf
void SeriellNotAusZuruecksetzen(Maschine& m);

// "verfahten" (Form 7): die Zeile "# G01 X… Y… Z… F…" mit CR; x, y, z die neuen Positionen
// (gezeigte plus getippte, mm), vorschub der Text des Feldes X/Y
std::string BeamiconHandZeile(double x, double y, double z, const std::string& vorschub);
// Sendet die Zeile mit Echo; bei geschlossenem Port die Meldung "Port ist nicht geöfnet" und
// false
bool BeamiconHandfahrt(Maschine& m, const std::string& zeile);

// ---- Fräslauf "Fraesen" (Form 4)

// "Starten": Verbindung neu starten und Status lesen, dann die Position der Steuerung als
// Materialnullpunkt (PositionSetzen 0, 0, 0, 0) und der letzte Punkt 0
void NcLaufStarten(Maschine& m);
// Ein Objekt (mit NcObjektAusTabelle im Fensterfaden kopiert)
void NcObjektFraesenArbeit(Maschine& m, const NcObjekt& objekt, const NcLaufOptionen& o);
// Ende eines Laufs nach "Starten"; bx, by: XStepDaten, YStepDaten der Zeile vor der Endezeile
void NcLaufEndeArbeit(Maschine& m, const NcLaufOptionen& o, double bx, double by);
// "Weiter" und "Ende" tun nichts, solange die Steuerung noch mehr als einen Rahmen abzuarbeiten
// hat (PufferFrei unter 89). Im Fensterfaden, aus dem Abbild; eine Arbeit NcStatusTakt
// frischt den Wert auf.
inline bool NcPufferBereit(const Anzeigewerte& w) {
    return w.PufferFrei >= 89;
}

}  // namespace kelvano
