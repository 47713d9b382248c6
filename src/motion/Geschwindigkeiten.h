// Vorschub in Schrittfrequenz, die Geschwindigkeitssätze, Bremspunkt und Rampenschritt.
#pragma once

#include <array>
#include <cstdint>

#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"
#include "motion/Bewegungszustand.h"
#include "motion/Fahrsegment.h"

namespace kelvano {

// Schrittfrequenz (Schritte/s, auf zwei Stellen abgeschnitten, mindestens 1) für den Vorschub f
// (mm/min > 0) einer Achse mit dieser Steigung (mm) und Schrittzahl je Umdrehung
double SchrittFrequenzFuer(double f, double steigung, int32_t steps);

// Frequenzen, die ein Rampenschritt setzte (für die PCL-839-Karte, die jede bekommt)
struct GesetzteFrequenzen {
    int anzahl = 0;
    std::array<double, 3> werte{};  // Schritte/s
};

// Stand der Rampe; läuft über die Fahrten hinweg
struct Rampenzustand {
    double Frequenz = 0;         // Schritte/s der Leitachse
    int32_t RampenIndex = 0;     // 1 … RampenSteps; bleibt über Fahrten hinweg
    int16_t RampenRichtung = 0;  // +1 beschleunigen, −1 bremsen, 0 Zielgeschwindigkeit
    int16_t RampeAktiv = 0;      // 1 während beschleunigt oder gebremst wird
    double TaktPeriode = 1000;   // ms
};

// Der Satz in Kraft und der Stand der Rampe; was je Fahrt gilt (Frequenzen der Leitachse,
// Bahnfaktor, Bremsen), steht im Fahrsegment
class Geschwindigkeiten : public Geschwindigkeitssatz, public Rampenzustand {
  public:
    Geschwindigkeiten(const Maschinen_Daten& d, Bewegungszustand& b, Oberflaeche& ui)
        : d_(d), b_(b), ui_(ui) {}

    // Frequenz für den Vorschub f (mm/min); 0 und Meldung "… Vorschub fehlt" bei f = 0
    double SchrittFrequenzX(double f);
    double SchrittFrequenzY(double f);
    double SchrittFrequenzZ(double f);

    void EilgangSetzen();
    void SchleichgangSetzen();
    // Vorschub eines Objekts (mm/min); Höchstfrequenzen auf ganze Zahlen abgeschnitten
    void VorschubSetzen(double vorschubXY, double vorschubZ);
    // Handgeschwindigkeit (mm/min) wie die Felder "X/Y" und "Z" des Handfensters
    void HandGeschwindigkeitSetzen(double xy, double z);
    void StartFrequenzBegrenzen();

    // Der Satz in Kraft, als Wert für die Planung
    const Geschwindigkeitssatz& satz() const { return *this; }

    // Bremspunkt einer Fahrt mit l Leitschritten, aus dem RampenIndex bei Fahrtbeginn
    int32_t BremspunktBerechnen(int32_t l) const;
    // Ein Rampenschritt der Fahrt f bei Schritt s; setzt Frequenz, RampenIndex, RampeAktiv,
    // TaktPeriode
    GesetzteFrequenzen RampenSchritt(const Fahrsegment& f, int32_t bremspunkt, int32_t s);
    // Letzter Schritt ab s, bis zu dem RampenSchritt nichts mehr ändert (oben auf der Rampe, vor
    // dem Bremspunkt, die Periode schon die der Höchstfrequenz); s − 1, wenn schon s etwas ändert
    int32_t GleichlaufBis(const Fahrsegment& f, int32_t bremspunkt, int32_t s) const;

    // Ob die nächsten geplanten Fahrten vor ihrem Ende bremsen (1) oder mit Tempo enden (0)
    int16_t BremsenAmEnde = 1;

  private:
    double schrittFrequenz(double f, double steigung, int32_t steps, const char* meldung);
    double rampenFrequenz(const Fahrsegment& f) const;
    int32_t rampenSteps() const;

    const Maschinen_Daten& d_;
    Bewegungszustand& b_;
    Oberflaeche& ui_;
};

}  // namespace kelvano
