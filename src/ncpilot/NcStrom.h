// Der Fräsdatenstrom zum NC Pilot: jede geplante Fahrt wird ein Eintrag eines Fahrrahmens
// (bis sechs XY-Fahrten je Rahmen, Rampenbits), Objekte in Z-Durchgängen, das Ende eines Laufs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Punkttabelle.h"
#include "ncpilot/AUSGABE_Pilotwerk.h"

namespace kelvano {

// Eine Zeile eines Objekts, wie der Strom sie braucht; beim Einreihen aus der Tabelle kopiert
struct NcPunkt {
    double XStepDaten = 0, YStepDaten = 0, ZStepDaten = 0;  // Schritte
    int Winkel = 0;  // ganzzahliger Teil der Spalte "Winkel", Grad
};

// Ein Objekt mit dem, was der Lauf für es gesetzt hat
struct NcObjekt {
    std::vector<NcPunkt> zeilen;           // erste Zeile (Pen "G00") bis letzte
    double Zustellung = 0;                 // µm je Durchgang ("Z_Max_Zu")
    double VorschubXY = 0, VorschubZ = 0;  // mm/min ("XYmin", "Zmin")
};

// Die Zeilen f … l der Tabelle als NcObjekt (Schrittspalten gerundet, Winkel ganzzahlig);
// Zustellung und Vorschübe aus der ersten Zeile
NcObjekt NcObjektAusTabelle(const Punkttabelle& t, int f, int l);

// Felder und Kästchen des Fensters "Fraesen", die der Strom liest
struct NcLaufOptionen {
    double WerkzeugWechselhoehe = 5;  // mm, "Werkzeug Wechselhöhe:"
    double B_B_Winkel = 15;           // Grad, "beschleunigen und bremsen wenn Winkel gröser als :"
    bool RampenAutomatisch = true;    // Check5 "NC Pilot Rampen Autonatisch "
    bool StoppsEinlegen = false;      // "Stopps einlegen"
    bool AufWechselhoeheFahren = true;      // "Auf WerzeugWeckselhöhe Fahren"
    bool MaterialNullpunktAnfahren = true;  // "Material-Nullpunkt anfahren"
    bool WerkzeugWechselOffen = false;
};

class NcStrom {
  public:
    NcStrom(AUSGABE_Pilotwerk& link, Bewegung& b, const Maschinen_Daten& d, Positionen& pos,
            Oberflaeche& ui)
        : link_(link), b_(b), d_(d), pos_(pos), ui_(ui) {}

    std::string RampenMuster = "00000000";  // Rampenmarken des offenen XY-Rahmens
    bool RampeGesetzt = false;  // die erste Fahrt der laufenden Folge ohne Bremsen ist markiert
    int32_t LetzteSchritteX = 0, LetzteSchritteY = 0;  // Schrittziel des letzten Punkts

    // Der Treiber der Form 4: eine geplante Fahrt kommt in den Strom
    void FahrBefehl(const Fahrsegment& f);
    // Byte 56 zum Muster ('0'/'1' je Slot); ohne "NC Pilot Rampen Autonatisch " 127
    uint8_t RampenByte(std::string_view muster) const;
    // Die nächste Fahrt geht sofort als eigener Rahmen hinaus (BewegungsAnzahl 5), auch eine mit
    // Z und X/Y (erst der Z-Rahmen, dann der XY-Rahmen); das Kästchen der Rampen gilt als gesetzt
    void EinzelFahrt();
    // Beim Start und bei der Wahl der Form 4
    void RampenZuruecksetzen() { RampenMuster = "00000000"; }
    // Zu Beginn eines Laufs: Positionen der Steuerung 0 und der letzte Punkt 0
    void LaufBeginnen();
    // Ein Objekt in Z-Durchgängen (Fensterfelder aus o)
    void NcObjektFraesen(const NcObjekt& objekt, const NcLaufOptionen& o);
    // Ende eines Laufs: offenen Rahmen senden, warten, bis die Steuerung fertig ist, dann die
    // Endoptionen. bx, by: Schritte des letzten Punkts der Zeichnung (Zeile vor der Endezeile).
    void NcLaufEnde(const NcLaufOptionen& o, double bx, double by);
    // Sendet einen offenen Rahmen, der Fahrten hält
    void OffenenRahmenSenden();

  private:
    void zFahrt(const Fahrsegment& f);
    void xyFahrt(const Fahrsegment& f);
    int32_t hoeheSchritte(const NcLaufOptionen& o) const;
    void stopp(const NcLaufOptionen& o);

    AUSGABE_Pilotwerk& link_;
    Bewegung& b_;
    const Maschinen_Daten& d_;
    Positionen& pos_;
    Oberflaeche& ui_;
    bool rampenAutomatisch_ = true;
    bool einzeln_ = false;  // EinzelFahrt: auch der XY-Teil einer Z-Fahrt geht sofort hinaus
};

}  // namespace kelvano
