// Bild_Verwaltung: Neuzeichnen der Zeichnung, Umrechnung mm <-> Bild, Zoom und Rollbalken.
#pragma once

#include <string>

#include "core/Anzeige.h"
#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"
#include "view/Zeichenflaeche.h"

namespace kelvano {

// Zelle als deutsche Zahl; ein Text ohne Zahl (oder ein Überlauf) ergibt 0, damit eine
// kaputte Zelle das Zeichnen nicht abbricht
double ZellZahl(const std::string& text) noexcept;

// Paletteneintrag einer Zeile: Farbe − 1; Farben außerhalb 1 .. 16 werden schwarz gezeichnet
int FarbIndex(const std::string& farbe) noexcept;
// Palettenindex zu einer Farbnummer (wie FarbIndex)
int FarbIndex(double farbe) noexcept;

// Bildpunkt eines Punkts in mm vom Materialnullpunkt
Bildpunkt NachBild(const Ansichtszustand& a, double xMm, double yMm);
// Bildpunkt einer Tabellenzeile (XPos, YPos in µm)
Bildpunkt ZeileNachBild(const Ansichtszustand& a, const Punkttabelle& t, int zeile);
// Bildposition in mm von der linken unteren Ecke des Arbeitsbereichs
double MmAusBildX(const Ansichtszustand& a, double x);
double MmAusBildY(const Ansichtszustand& a, double y);
// Auf 0,01 mm abrunden (Treffertests der Maus)
double AufHundertstelAbrunden(double mm);

// Schritt 3 des Neuzeichnens: Maßstab und Größe des Arbeitsbereichs aus der Außengröße des
// Hauptfensters. gueltig ist false, wenn der Arbeitsbereich in den Maschinendaten nicht
// positiv ist (dann bleibt der Maßstab unbestimmt).
struct Bildgeometrie {
    bool gueltig = false;
    double Massstab = 0;     // Bildeinheiten je mm
    int32_t BildBreite = 0;  // Bildeinheiten
    int32_t BildHoehe = 0;   // Bildeinheiten
};
Bildgeometrie GeometrieBerechnen(const Maschinen_Daten& d, const Fensterlage& lage);

// Die Operationen der Zeichnungsansicht über dem Zustand des Hauptfensters
class BildVerwaltung {
  public:
    BildVerwaltung(Programmzustand& z, Oberflaeche& ui, Anzeige& hf, Zeichenflaeche& flaeche,
                   Bildumgebung& umgebung)
        : z_(z), ui_(ui), hf_(hf), flaeche_(flaeche), umgebung_(umgebung) {}

    // Zeichnet die ganze Tabelle neu (nichts, solange ZeichnenGesperrt)
    void BildZeichnen();

    // Sichtfenster := ganze Bildfläche der jetzigen Fenstergröße, Rollbalken verborgen
    void AnsichtZuruecksetzen();
    void ZoomSeite();
    void ZoomPlus();
    void ZoomMinus();
    void ZoomRechteck(double x1, double x2, double y1, double y2);
    // Zoomt auf das gewählte Objekt; zeichnet nicht neu (das tut der Aufrufer)
    void ZoomObjekt();
    void RollbalkenAnpassen();
    // Der Benutzer hat einen Rollbalken verstellt
    void Rollen(bool waagrecht, int32_t wert);

    Programmzustand& zustand() { return z_; }
    Oberflaeche& oberflaeche() { return ui_; }
    Anzeige& hauptfenster() { return hf_; }
    Zeichenflaeche& flaeche() { return flaeche_; }
    Bildumgebung& umgebung() { return umgebung_; }

  private:
    void objekteZeichnen(const Bildpunkt& nullpunkt);
    // Setzt das Sichtfenster auf das Rechteck; false, wenn es zu klein ist
    bool rechteckSetzen(double x1, double x2, double y1, double y2);
    // Sichtfenster auf die Bildfläche, ohne Rollbalken anzufassen
    void seitenfensterSetzen();

    Programmzustand& z_;
    Oberflaeche& ui_;
    Anzeige& hf_;
    Zeichenflaeche& flaeche_;
    Bildumgebung& umgebung_;
};

}  // namespace kelvano
