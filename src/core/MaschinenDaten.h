// Der Einstellungssatz Maschinen_Daten, der Positionssatz, Umrechnungen und Rampentabellen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvano {

// Ausgabeformen (Index der Option optionAusgabe1)
enum AusgabeFormen : int32_t {
    RichtungTakt = 0,
    HBrueckeHalb = 1,
    IC7475N = 2,
    SMC800 = 3,
    NCPilot = 4,
    PCL839 = 5,
    HBrueckeVoll = 6,
    Beamicon = 7,
    NCDrive = 8,
};

// Wege zum Druckerport ("Portzugriff:" der Einstellungsdatei)
enum PortzugriffArten : int16_t {
    PortzugriffAutomatisch = 0,  // ppdev, sonst direkt, sonst Simulation
    PortzugriffPpdev = 1,
    PortzugriffDirekt = 2,
    PortzugriffSimulation = 3,
};

// COS²-Rampe mit n Schritten: n + 1 Einträge, Eintrag 0 ist 0
std::vector<double> Cos2RampenWerte(int n);

struct Maschinen_Daten {
    // Importe und Anzeige
    int32_t LinieZusammenfassen = 100;  // µm
    int16_t ToolTexteEin = 1;           // −1 aus, 1 ein
    int16_t ComPortNcPilot = 3;
    int16_t AbstandEndschalter = 2000;  // µm
    double HpglFaktorX = 40000;         // Plottereinheiten je Meter
    double HpglFaktorY = 40000;
    int32_t KreisAufloesung = 2;         // Grad
    int32_t PunktAbstandLoeschen = 500;  // µm
    std::string PfadLetzteDatei;
    std::string PfadLetzterImport;
    // Handbetrieb und Fräsfenster
    int32_t ManuellXY = 250;         // mm/min
    int32_t ManuellZ = 250;          // mm/min
    int16_t ObjektWechselHoehe = 5;  // mm
    int16_t ReferenzNachObjekten = 50;
    // Motoren und Spindeln
    int32_t RichtungX = 1, RichtungY = 1, RichtungZ = 1;  // 1 oder −1
    int32_t StepsX = 200, StepsY = 200, StepsZ = 200;     // Schritte je Umdrehung
    double SteigungX = 2, SteigungY = 2, SteigungZ = 2;   // mm je Umdrehung
    int32_t SpielX = 1, SpielY = 1, SpielZ = 1;           // Schritte
    int32_t ArbeitsbereichX = 300, ArbeitsbereichY = 200, ArbeitsbereichZ = 100;  // mm
    // Ausgabe
    int32_t LptAdresse = 888;
    int16_t Pcl839Adresse = 768;
    int32_t AusgabeForm = RichtungTakt;
    int32_t EilgangXY = 500, EilgangZ = 200;  // mm/min
    int32_t GrundXY = 50, GrundZ = 20;        // mm/min
    // Endschalter
    bool EndschalterAuswerten = true;
    int16_t EndschalterForm = -1;
    int16_t EndschalterAus = -1;
    int16_t EndschalterRichtungX = -1, EndschalterRichtungY = -1;
    // Zeilen 1 X, 2 Y, 3 Z, 4 W, 5 NOT AUS (Index 0 bleibt frei); Spalte 0: Zustand bei Bit 1,
    // Spalte 1: Zustand bei Bit 0
    std::array<std::array<int16_t, 2>, 6> EndschalterTabelle{
        {{0, 0}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 0}}};
    int16_t WerkzeugschalterMerkerX = -1, WerkzeugschalterMerkerY = -1;
    int32_t WerkzeugschalterX = 0, WerkzeugschalterY = 0;  // Schritte
    uint8_t UAchseGleichX = 0;
    // Steuerbits: Boost 2, Sleep 2, Boost 1, Sleep 1; je Wert für Zustand 0 und 1
    std::array<std::array<int16_t, 2>, 4> SteuerBitTabelle{{{0, 1}, {0, 1}, {0, 1}, {0, 1}}};
    // Rampen
    int16_t RampenForm = 0;  // 0 COS², 1 EXP, 2 linear
    int16_t RampenSteps = 120;
    std::vector<double> RampenTabelle = Cos2RampenWerte(120);  // Einträge 0 .. RampenSteps
    // Zugang zum Druckerport
    int16_t Portzugriff = PortzugriffAutomatisch;
};

// Indizes der SteuerBitTabelle
enum SteuerBit : int { Boost2 = 0, Sleep2 = 1, Boost1 = 2, Sleep1 = 3 };

// Schrittzähler in 64 Bit: auch eine Referenzposition nahe 2^31 aus einer alten Datei läuft
// beim Weiterzählen nicht über
struct Positionen {
    int64_t RefPositionX = 0, RefPositionY = 0, RefPositionZ = 0;  // Schritte vom Referenzpunkt
    double PositionX = 0, PositionY = 0, PositionZ = 0;            // Schritte vom Materialnullpunkt
    int32_t LetzteRichtungX = 0, LetzteRichtungY = 0, LetzteRichtungZ = 0;
};

// Setzt alle Vorgaben; beide Pfade werden der Programmordner
void StandardwerteSetzen(Maschinen_Daten& d, const std::string& programmOrdner);
// Setzt die Maschinenwerte und baut die COS²-Rampe
void MaschinenStandardwerte(Maschinen_Daten& d);

// Prüft, dass die Maschine mit diesen Werten nicht falsch fährt: Schritte je Umdrehung und
// Spindelsteigung größer als 0, keine negative Geschwindigkeit. Sonst Laufzeitfehler 5 mit einem
// deutschen Text, der den Wert nennt.
void MaschinenDatenPruefen(const Maschinen_Daten& d);
// Setzt jeden Wert, an dem MaschinenDatenPruefen scheitert, auf seine Vorgabe (für eine Datei,
// die nach einem Schaden neu geschrieben wird: sie soll sich danach wieder lesen lassen)
void UngueltigeMaschinenwerteErsetzen(Maschinen_Daten& d);

// Rampentabellen für d.RampenSteps
void RampeCos2(Maschinen_Daten& d);
void RampeExp(Maschinen_Daten& d);
void RampeLinear(Maschinen_Daten& d);

// µm → Schritte (Hälften gerade); Steigung oder Schritte 0: Laufzeitfehler 11
int32_t SchritteAusMikrometerX(const Maschinen_Daten& d, double mikrometer);
int32_t SchritteAusMikrometerY(const Maschinen_Daten& d, double mikrometer);
int32_t SchritteAusMikrometerZ(const Maschinen_Daten& d, double mikrometer);
// Schritte → mm, abgerundet auf 0,00001 mm; Steigung oder Schritte 0 ergibt 0
double MillimeterAusSchrittenX(const Maschinen_Daten& d, double schritte);
double MillimeterAusSchrittenY(const Maschinen_Daten& d, double schritte);
double MillimeterAusSchrittenZ(const Maschinen_Daten& d, double schritte);

// Tastenfilter der Zahlenfelder: gibt den durchgelassenen Zeichencode zurück, 0 verschluckt
int ZahlenTastenFilter(int zeichen);

}  // namespace kelvano
