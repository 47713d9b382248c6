// Was ein Fräslauf aus der Punkttabelle und dem Fenster "Fraesen" braucht, beim Einreihen kopiert:
// Objekte mit Werkzeug und Schrittzielen, die Felder des Fensters, die Wahl der NC-Drive-Datei.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Befehlskontext.h"
#include "core/Dateiauswahl.h"
#include "core/MaschinenDaten.h"
#include "core/Punkttabelle.h"
#include "ncpilot/NcStrom.h"

namespace kelvano {

// Ein Punkt eines Objekts: Schrittziel und Richtung der Strecke dorthin
struct FraesPunkt {
    int32_t X = 0, Y = 0;  // Schritte, "XStepDaten", "YStepDaten" gerundet
    int32_t Winkel = 0;    // Grad, ganzzahliger Teil der Spalte "Winkel"
};

// Ein Objekt des Laufs (eine Zeile mit Pen "G00" und ihre Punkte)
struct FraesObjekt {
    int nr = 0;                            // Spalte "NR"
    int ersteZeile = 0, letzteZeile = 0;   // Tabellenzeilen f und l
    std::string WerkzeugName;              // "Werkzeug_Art" der ersten Zeile
    double WerkzeugDurchmesser = 0;        // µm, "Durchmesser"
    double VorschubXY = 0, VorschubZ = 0;  // mm/min, "XYmin", "Zmin"
    double Zustellung = 0;                 // µm je Durchgang, "Z_Max_Zu"
    double Tiefe = 0;                      // Schritte, "ZStepDaten" der ersten Zeile gerundet
    std::vector<FraesPunkt> punkte;        // Zeilen f … l (Formen der Druckerports)
    NcObjekt nc;                           // dasselbe für den NC Pilot (Form 4)
};

// Felder und Kästchen des Fensters "Fraesen", wie der Lauf sie liest
struct FraesOptionen {
    int abObjekt = 0;        // "fräsen ab Objekt  Nr.:" (ganze Zahl)
    int bisObjekt = 0;       // "fräsen bis Objekt Nr.:"; 0: bis zum Ende
    int Wechselhoehe = 5;    // mm, "Werkzeug Wechselhöhe:"
    double B_B_Winkel = 15;  // Grad, "beschleunigen und bremsen wenn Winkel gröser als :"
    bool StopNachJedemObjekt = false;
    bool RampenAutomatisch = true;  // "NC Pilot Rampen Autonatisch "
    bool StoppsEinlegen = false;    // die drei Endoptionen
    bool AufWechselhoeheFahren = true;
    bool MaterialNullpunktAnfahren = true;
};

// Alles, was ein Lauf fährt; ändert sich nach dem Bau nicht mehr
struct FraesAuftrag {
    int form = RichtungTakt;           // AusgabeForm beim Einreihen
    std::vector<FraesObjekt> objekte;  // je Zeile mit Pen "G00", in Tabellenreihenfolge
    // Formen 7 und 8: der G-Code-Strom liest die Tabelle selbst (eine Kopie)
    std::shared_ptr<const Punkttabelle> tabelle;
    double letzteX = 0, letzteY = 0;  // Schritte der Zeile vor der Endezeile (Form 4)
    FraesOptionen optionen;
};

// "FraesenStarten" ohne Fenster: alle Konturen neu, dann für jede Zeile außer der letzten
// "XStepDaten", "YStepDaten", "ZStepDaten" als ganze Schrittzahlen. false bei leerer Tabelle.
bool FraesenVorbereiten(Befehlskontext& k);

// Kopiert, was der Lauf braucht; nur die Daten der Form (Punkte, NcObjekt oder Tabelle)
FraesAuftrag FraesAuftragBauen(const Punkttabelle& t, int form, const FraesOptionen& o);

// Die Felder beim Verlassen: leer wird die Vorgabe
int ObjektNrAusFeld(const std::string& text);      // "0"; deutsche Zahl, gerundet, nie unter 0
int WechselhoeheAusFeld(const std::string& text);  // "5"; abgeschnitten
// "15"; führende Zahl, über 45 wird 45; das Ergebnis ist der Text, den das Feld zeigt
std::string WinkelFeldText(const std::string& text);
// Der Winkel des Feldes als ganze Gradzahl (nächste ganze Zahl)
int WinkelAusFeld(const std::string& text);

// "NcDateiWaehlen": der Speicherdialog der NC-Drive-Datei. Nichts, wenn er abgebrochen wurde
// oder keinen Namen brachte: dann beginnt der Lauf nicht (keine alte Datei wird überschrieben).
// Sonst der Name mit der Endung ".nc" (Filter 1) oder ".din" (Filter 2) statt seiner eigenen.
std::optional<std::string> NcDateiWaehlen(Dateiauswahl& auswahl, const std::string& letzterPfad);

}  // namespace kelvano
