// Logik des Dialogs "Maschinendaten / Einstellungen": Füllen, Sofortwirkungen, Feldregeln, "OK".
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"

namespace kelvano {

// Was der Dialog außerhalb des Einstellungssatzes anstößt; ein leerer Eintrag tut nichts
struct MaschinenDatenHaken {
    // Ausgänge der gewählten Ausgabeform in Ruhe setzen (nach "OK")
    std::function<void()> signaleNullsetzen;
    // Schrittmuster und W-Masken aus UAchseGleichX neu bilden (nach "OK")
    std::function<void()> schrittmusterFuellen;
    // Serielle Verbindung zu NC Pilot oder Beamicon öffnen bzw. schließen
    std::function<void()> verbindungOeffnen;
    std::function<void()> verbindungSchliessen;
    // NC Pilot: Empfangszustand zurücksetzen, Verbindung starten, Status abfragen
    std::function<void()> ncPilotStarten;
    // Rahmen "Empfangspuffer" des Hauptfensters zeigen oder verbergen, Balken auf 0
    std::function<void(bool sichtbar)> empfangspuffer;
};

enum class Achse { X = 0, Y = 1, Z = 2 };

// Was die Felder des Dialogs zeigen und was "OK" übernimmt; Zahlen als Text der Oberfläche
struct MaschinenDatenWerte {
    // "Ausgabe Form"
    int ausgabeForm = RichtungTakt;    // gewählte Option optionAusgabe1 (0 .. 8)
    std::string comPort;               // Text10
    bool xGleichW = false;             // Check7 "X = W Stepper"
    std::array<bool, 4> steuerBits{};  // Check8: 0 Boost 1, 1 Sleep 1, 2 Sleep 2, 3 Boost 2
    // "Endschalter"
    int endschalterForm = 0;         // Option7: 0 oder 1
    std::string sicherheitsabstand;  // Text9, mm
    bool endschalterAus = false;     // Check4 "Endschalter Ausschalten"
    std::string werkzeugschalterX;   // Text6, mm
    std::string werkzeugschalterY;   // Text5, mm
    // "Port Adressen "
    int lptWahl = 0;            // 0 Option1 (378), 1 Option2 (3BC), 2 Option3 (278)
    std::string pcl839Adresse;  // Text8, hexadezimal
    int portzugriff = PortzugriffAutomatisch;
    // "Bewegungsspindeln" und "Schritt Motoren", je X, Y, Z
    std::array<std::string, 3> steigung;  // mm je Umdrehung
    std::array<std::string, 3> spiel;     // mm
    std::array<std::string, 3> steps;     // Schritte je Umdrehung
    std::array<bool, 3> drehrichtung{};   // Check1 .. Check3
    // "Geschwindigkeitsprofil"
    std::string grundXY, grundZ;      // Text1, Text2, mm/min
    std::string eilgangXY, eilgangZ;  // mm/min
    std::string rampenSteps;          // Text7
    int rampenForm = 0;               // 0 COS² (Option4), 1 EXP (Option5), 2 linear (Option6)
    // "Arbeitsbereich"
    std::array<std::string, 3> arbeitsbereich;  // mm
    // "Filtereinstellung Import"
    std::array<std::string, 2> hpglFaktor;  // Text3: Plottereinheiten je Meter X, Y
    // Text4: Kreisauflösung (Grad), Abstand doppelter Punkte (µm), Zusammenfassen (µm)
    std::array<std::string, 3> filter;
    bool toolTexteAus = false;  // Check5
};

// Freigabe der Felder, die von der Ausgabeform abhängen
struct MaschinenDatenFreigaben {
    std::array<bool, 4> steuerBits{};  // Check8 0 .. 3
    bool xGleichW = false;             // Check7
    bool comPort = false;              // Text10
    bool pcl839Adresse = false;        // Text8
};

// Felder mit einer Regel beim Verlassen
enum class MaschinenFeld {
    Steps,                 // xSteper ...
    Steigung,              // xSteigungSpiendel ...
    Arbeitsbereich,        // xArbeitsbereich ...
    Eilgang,               // xyEilgang, zEilgang
    Grundgeschwindigkeit,  // Text1, Text2
    HpglFaktor,            // Text3
    Kreisaufloesung,       // Text4 0
    Loeschabstand,         // Text4 1
    Zusammenfassen,        // Text4 2
    Rampenschritte,        // Text7
    Sicherheitsabstand,    // Text9
};

// Die Seite, die ein Reiter zeigt
struct SeitenWahl {
    int seite = 0;                    // 0 .. 7
    bool ersteSeiteDahinter = false;  // Beamicon: Seite 1 liegt sichtbar hinter der Seite
    bool parameterFenster = false;    // NC Pilot: statt der Seite das Parameterfenster
};

// Die Felder beim Öffnen
MaschinenDatenWerte WerteAusDaten(const Maschinen_Daten& d);
MaschinenDatenFreigaben FreigabenBeimOeffnen(int ausgabeForm);
// Freigaben, nachdem eine Ausgabeform gewählt wurde
MaschinenDatenFreigaben FreigabenNachWahl(int ausgabeForm);

// Sofortwirkungen der Häkchen und Optionen
void ToolTexteGeaendert(Maschinen_Daten& d, bool ausAngehakt);
void EndschalterAusGeaendert(Maschinen_Daten& d, bool angehakt);
void EndschalterFormGeaendert(Maschinen_Daten& d, int option);
// Text10 geändert: setzt ComPortNcPilot; gibt den Ersatztext "3" zurück, wenn der Text keine
// Portnummer 1 .. 16 ist
std::optional<std::string> ComPortGeaendert(Maschinen_Daten& d, const std::string& text);
// Schrittzahl bzw. Steigung einer Achse geändert: übernimmt eine brauchbare Zahl und gibt den
// neuen Text des Spielfelds zurück (die Länge eines Schritts in mm)
std::string StepsGeaendert(Maschinen_Daten& d, Achse achse, const std::string& text);
std::string SteigungGeaendert(Maschinen_Daten& d, Achse achse, const std::string& text);
// Spielfeld verlassen: setzt SpielX (Y, Z) und gibt den Text zurück, den das Feld zeigt
std::string SpielVerlassen(Maschinen_Daten& d, Achse achse, const std::string& text);
// Text8 verlassen: setzt Pcl839Adresse (512 .. 1023) und gibt den Text zurück, den das Feld zeigt
std::string Pcl839Verlassen(Maschinen_Daten& d, const std::string& text);
// Option optionAusgabe1 k geklickt
MaschinenDatenFreigaben AusgabeFormGewaehlt(Maschinen_Daten& d, int k,
                                            const MaschinenDatenHaken& haken);
// Reiter 0 .. 7 geklickt
SeitenWahl ReiterGewaehlt(const Maschinen_Daten& d, int reiter);

// Regel eines Feldes beim Verlassen: gibt den Text zurück, den das Feld danach zeigt
std::string FeldVerlassen(MaschinenFeld feld, const std::string& text);
// Wendet die Regeln beim Verlassen auf alle Felder an
void FeldregelnAnwenden(MaschinenDatenWerte& w);

// "OK": übernimmt die Werte in der Reihenfolge des Dialogs, schreibt die Einstellungsdatei und
// setzt die Signale zurück. Ein Wert, der sich nicht übernehmen lässt, wird gemeldet; dann bleibt
// der Satz, wie er war, und die Rückgabe ist false (der Dialog bleibt offen). w zeigt danach die
// Felder, wie sie übernommen wurden.
bool MaschinenDatenUebernehmen(Maschinen_Daten& d, MaschinenDatenWerte& w,
                               const std::string& einstellungsDatei, Oberflaeche& ui,
                               const MaschinenDatenHaken& haken);

}  // namespace kelvano
