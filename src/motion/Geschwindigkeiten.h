// Vorschub in Schrittfrequenz, die drei Geschwindigkeitssätze, Bremspunkt, Rampenschritt,
// Bahnfaktor.
#pragma once

#include <array>
#include <cstdint>

#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"
#include "motion/Bewegungszustand.h"

namespace kelvano {

// Frequenzen, die ein Rampenschritt setzte (für die PCL-839-Karte, die jede bekommt)
struct GesetzteFrequenzen {
    int anzahl = 0;
    std::array<double, 3> werte{};  // Schritte/s
};

class Geschwindigkeiten {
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

    // Bahnfaktor aus den Beträgen der Schrittzahlen
    double BahnFaktorBerechnen(int32_t x, int32_t y, int32_t z) const;
    // Bremspunkt einer Fahrt mit l Leitschritten, aus dem RampenIndex bei Fahrtbeginn
    int32_t BremspunktBerechnen(int32_t l) const;
    // Ein Rampenschritt bei Schritt s; setzt Frequenz, RampenIndex, RampeAktiv, TaktPeriode
    GesetzteFrequenzen RampenSchritt(int32_t bremspunkt, int32_t s);

    // Geschwindigkeitssatz (Schritte/s)
    double FrequenzMaxX = 0, FrequenzMaxY = 0, FrequenzMaxZ = 0;
    double FrequenzStartX = 0, FrequenzStartY = 0, FrequenzStartZ = 0;
    int16_t VorschubModus = 0;  // 0 Eilgang, −1 Schleichgang, Vorschub oder Hand
    // Laufende Fahrt
    double LeitFrequenzMax = 0, LeitFrequenzStart = 0;  // Schritte/s
    double Frequenz = 0;                                // Schritte/s
    double BahnFaktor = 1;
    int32_t RampenIndex = 0;     // 1 … RampenSteps; bleibt über Fahrten hinweg
    int16_t RampenRichtung = 0;  // +1 beschleunigen, −1 bremsen, 0 Zielgeschwindigkeit
    int16_t RampeAktiv = 0;      // 1 während beschleunigt oder gebremst wird
    int16_t BremsenAmEnde = 1;   // 1 die Fahrt bremst vor ihrem Ende
    double TaktPeriode = 1000;   // ms

  private:
    double schrittFrequenz(double f, double steigung, int32_t steps, const char* meldung);
    double rampenFrequenz() const;
    int32_t rampenSteps() const;

    const Maschinen_Daten& d_;
    Bewegungszustand& b_;
    Oberflaeche& ui_;
};

}  // namespace kelvano
