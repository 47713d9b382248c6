// Innerer Aufbau des DXF-Lesers: Gruppenpaare, Register, Objekte, Scheitel und Bögen.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "core/Textdatei.h"
#include "files/DoppeltePunkte.h"
#include "files/DxfImport.h"

namespace kelvano {

// Ein Gruppenpaar aus Code-Zeile und Wert-Zeile
struct DxfPaar {
    int code = -1;
    std::string_view codeZeile;
    std::string_view wert;  // die Wertzeile, wie sie steht
    bool hatWert = false;   // false: die Datei endet nach der Code-Zeile
    int zeilen = 0;         // dafür gelesene Zeilen, übergangene mitgezählt
};

// Liest eine DXF-Datei als Paare aus Gruppencode und Wert. Der Code ist die Zeile ohne
// Leerzeichen am Rand als ganze Zahl, so dass " 10" und "10" gleich gelten. Eine Code-Zeile,
// die keine Zahl ist (etwa eine eingeschobene Leerzeile), wird übergangen, damit die Paare
// wieder in Tritt kommen.
class DxfPaarLeser {
  public:
    explicit DxfPaarLeser(std::string_view text) : zeilen_(text) {}
    // Nächstes Paar; false am Dateiende
    bool naechstes(DxfPaar& paar);
    // Die nächste Zeile, ohne sie zu verbrauchen (leer am Dateiende)
    std::string_view naechsteZeile() const;

  private:
    ZeilenLeser zeilen_;
};

// Ganzzahliger Gruppencode einer Zeile; -1, wenn sie keiner ist
int DxfCode(std::string_view zeile);
// Führende Zahl eines Wertes ("." als Dezimalzeichen); Überlauf: Laufzeitfehler 6
double DxfZahl(std::string_view wert);

// Ein Lauf von DxfLesen über einen Dateiinhalt. Die Register leben einen Import lang, nur
// Farbe und offener Bogen stehen im DxfGedaechtnis und gehen in den nächsten Import über.
class DxfLeser {
  public:
    DxfLeser(Punkttabelle& tabelle, const Maschinen_Daten& daten, double pi,
             DxfGedaechtnis& gedaechtnis, Oberflaeche& ui, Anzeige& fenster,
             int32_t doppeltAbstand);
    void lesen(std::string_view text);

  private:
    // Datei und Abschnitt ENTITIES durchsuchen (DxfImport.cpp)
    void dateiDurchsuchen(DxfPaarLeser& leser);
    void einheitenMelden(DxfPaarLeser& leser);
    void objekteDurchsuchen(DxfPaarLeser& leser);
    void fortschritt(int zeilen);
    void polylinieSchliessen();

    // Gruppen lesen und Objekte behandeln (DxfGruppen.cpp)
    // Liest bis zum Code 0; true mit dem Namen des nächsten Objekts, false am Dateiende
    bool DxfGruppenLesen(DxfPaarLeser& leser, std::string_view& naechsterName);
    void objektBehandeln();
    void polylinieBehandeln();
    void punktRegisterZuruecksetzen();

    // Zeilen, Scheitel und Bögen (DxfBogen.cpp)
    void DxfZeileAnhaengen();
    void DxfScheitel();
    void wulstBogen(double px, double py, double vx, double vy, double winkel);
    void DxfBogen(double cx, double cy, double r, double a, double b);

    Punkttabelle& tabelle_;
    const Maschinen_Daten& daten_;
    double pi_;
    DxfGedaechtnis& gedaechtnis_;
    Oberflaeche& ui_;
    Anzeige& fenster_;
    Punkttabelle::Zellen vorlage_{};  // Zellen, die jede Zeile gleich trägt
    DoppeltFilter filter_;  // lässt weg, was das Löschen doppelter Punkte danach löschte
    // Fortschritt höchstens alle 20 ms zeigen
    std::chrono::steady_clock::time_point letzterTakt_{};
    int zeilenSeitTakt_ = 0;

    // Register
    std::string_view pen_ = PenKopf;
    long long Objektzaehler = 0;
    double x_ = 0, y_ = 0, z_ = 0;                          // µm
    double x2_ = 0, y2_ = 0, z2_ = 0;                       // µm
    double radius_ = 0;                                     // µm
    double wulst_ = 0;                                      // Gruppe 42, Zahl wie sie steht
    double startWinkel_ = 0, endWinkel_ = 0;                // Grad
    int32_t folgen_ = 0;                                    // Gruppe 66
    int32_t flags_ = 0;                                     // Gruppe 70
    int32_t scheitelAnzahl_ = 0, scheitelRest_ = 0;         // Gruppe 90
    std::string_view Unterklasse;                           // letzte Gruppe 100
    std::string_view objektName_;                           // Name, mit dem das Objekt begann
    double schliessX_ = 0, schliessY_ = 0, schliessZ_ = 0;  // Schliesspunkt, µm
    int32_t Schliessmerker = 0;
};

}  // namespace kelvano
