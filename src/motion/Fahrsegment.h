// Eine geplante Fahrt als Wert (Fahrsegment) und ihre Planung als reine Rechnung: Leitachse,
// Taktmarken, Richtungsbits, Bahnfaktor, Frequenzen der Leitachse; dazu der Spielausgleich und
// Listen, die trocken geplant und später gefahren werden.
#pragma once

#include <cstdint>
#include <vector>

#include "core/MaschinenDaten.h"
#include "motion/Bewegungszustand.h"

namespace kelvano {

// Ein Geschwindigkeitssatz (Eilgang, Schleichgang, Vorschub, Hand): gilt, bis ein anderer
// gewählt wird
struct Geschwindigkeitssatz {
    double FrequenzMaxX = 0, FrequenzMaxY = 0, FrequenzMaxZ = 0;        // Schritte/s
    double FrequenzStartX = 0, FrequenzStartY = 0, FrequenzStartZ = 0;  // Schritte/s
    int16_t VorschubModus = 0;  // 0 Eilgang (Bahnfaktor 1), −1 Schleichgang, Vorschub, Hand
};

// Bahnfaktor aus den Beträgen der Schrittzahlen; im Eilgang 1
double BahnFaktorBerechnen(int16_t vorschubModus, int32_t x, int32_t y, int32_t z);

// Taktmarke einer Achse, genau als Bruch zaehler / nenner mit nenner = 2c (c Schritte der
// Achse): die Marken L(2k+1)/(2c) als Gleitkommazahl ergäben mitunter einen Schritt zu viel
// (9 Schritte auf 10: die zehnte Marke wäre 10,999999999999998 statt 11).
struct Taktmarke {
    uint64_t zaehler = 0;  // Marke × nenner
    uint64_t abstand = 0;  // TaktAbstand × nenner
    uint64_t nenner = 1;
    int64_t naechster = 0;  // ganzzahliger Teil der Marke: Leitschritt des nächsten Schritts

    double TaktMarke() const { return static_cast<double>(zaehler) / static_cast<double>(nenner); }
    double TaktAbstand() const {
        return static_cast<double>(abstand) / static_cast<double>(nenner);
    }
    // Schritt s der Leitachse: true, wenn die Achse hier schreitet; die Marke rückt dann weiter
    bool schreitet(int32_t s) {
        if (naechster != s) return false;
        zaehler += abstand;
        naechster = static_cast<int64_t>(zaehler / nenner);
        return true;
    }
    // Die Leitschritte bis e auf einmal (die Marke steht nicht vor dem ersten davon): Zahl der
    // Schritte der Achse darin; die Marke rückt dahinter
    int32_t schritteBis(int32_t e) {
        if (abstand == 0 || naechster > e) return 0;
        const uint64_t grenze = (static_cast<uint64_t>(e) + 1) * nenner;  // erste Marke danach
        const uint64_t zahl = (grenze - 1 - zaehler) / abstand + 1;
        zaehler += zahl * abstand;
        naechster = static_cast<int64_t>(zaehler / nenner);
        return static_cast<int32_t>(zahl);
    }
};

// Setzt die Marke einer Achse mit c Schritten unter l Leitschritten
Taktmarke TaktmarkeSetzen(int32_t c, int32_t l, bool leitachse);

// Bits der schreitenden Achsen eines Schritts
enum AchsenBit : uint8_t { AchseX = 1, AchseY = 2, AchseZ = 4 };

// Alles, was ein Treiber (und der NC Pilot) von einer Fahrt braucht. Einmal geplant, ändert es
// sich nicht mehr; gefahren wird eine Kopie der Taktmarken.
struct Fahrsegment {
    int32_t SchritteX = 0, SchritteY = 0, SchritteZ = 0;  // Beträge
    // Richtungen beim Planen (+1/−1): in diese Richtung zählen die Positionen
    int16_t FahrRichtungX = 1, FahrRichtungY = 1, FahrRichtungZ = 1;
    // Wirkrichtungen FahrRichtung × Richtung (Drehrichtung des Motors)
    int32_t RichtungX = 1, RichtungY = 1, RichtungZ = 1;
    uint8_t RichtungsBits = 0;  // Richtung / Takt: Bits 0, 2, 4, dazu 6 für W
    char Leitachse = 'X';
    int32_t LeitSchritte = 0;
    Taktmarke X, Y, Z;  // Marken zu Beginn der Fahrt
    double BahnFaktor = 1;
    double LeitFrequenzMax = 0, LeitFrequenzStart = 0;  // Schritte/s der Leitachse
    int16_t BremsenAmEnde = 1;                          // 1: die Fahrt bremst vor ihrem Ende
    // Ausgleichsfahrt: zählt nur in die Referenzposition, die Rampe beginnt davor und danach neu
    bool Spielausgleich = false;

    // Schritte mit Vorzeichen der Motorrichtung (NC Pilot)
    int32_t vorzeichenX() const { return RichtungX * SchritteX; }
    int32_t vorzeichenY() const { return RichtungY * SchritteY; }
    int32_t vorzeichenZ() const { return RichtungZ * SchritteZ; }
};

// Die Marken einer laufenden Fahrt
struct Taktstand {
    explicit Taktstand(const Fahrsegment& s) : X(s.X), Y(s.Y), Z(s.Z) {}
    // Welche Achsen im Leitschritt s schreiten (rückt ihre Marken weiter)
    uint8_t schrittAchsen(int32_t s) {
        uint8_t a = 0;
        if (X.schreitet(s)) a |= AchseX;
        if (Y.schreitet(s)) a |= AchseY;
        if (Z.schreitet(s)) a |= AchseZ;
        return a;
    }
    Taktmarke X, Y, Z;
};

// Plant eine Fahrt um x, y, z Schritte (negative zählen als 0) in den Richtungen r mit dem
// Geschwindigkeitssatz satz. Hängt von nichts sonst ab.
Fahrsegment FahrtPlanen(const Maschinen_Daten& d, FahrRichtungen r,
                        const Geschwindigkeitssatz& satz, int16_t bremsenAmEnde, int32_t x,
                        int32_t y, int32_t z);

// Richtungen der letzten ausgeglichenen Fahrten je Achse (LetzteRichtungX … des Positionssatzes)
struct Spielrichtungen {
    int32_t X = 0, Y = 0, Z = 0;
};
Spielrichtungen SpielrichtungenAus(const Positionen& p);

// Ausgleichsfahrt für die Richtungen r: jede Achse, deren Richtung von letzte abweicht, fährt ihr
// Spiel, und letzte folgt r. Ohne abweichende Achse hat sie 0 Schritte (gefahren rundet sie nur
// die Positionen). Bei NC Pilot gleicht die Steuerung selbst aus: kein Segment.
bool SpielausgleichPlanen(const Maschinen_Daten& d, FahrRichtungen r, Spielrichtungen& letzte,
                          const Geschwindigkeitssatz& satz, int16_t bremsenAmEnde,
                          Fahrsegment& ausgleich);

// Eine Folge von Fahrten, trocken geplant (etwa ein Durchgang des Fräsens mit seinen
// Ausgleichsfahrten) und danach mit Fahren::ListeFahren gefahren. Dieselben Aufrufe wie beim
// Fahren selbst geben dieselben Bytes am Port.
class Fahrliste {
  public:
    // spiel: die Spielrichtungen zu Beginn (die der Maschine, wenn die Liste gefahren wird)
    Fahrliste(const Maschinen_Daten& d, Spielrichtungen spiel) : d_(d), spiel_(spiel) {}

    void Spielausgleich(FahrRichtungen r, const Geschwindigkeitssatz& satz, int16_t bremsenAmEnde);
    void Verfahren(FahrRichtungen r, const Geschwindigkeitssatz& satz, int16_t bremsenAmEnde,
                   int32_t x, int32_t y, int32_t z);

    const std::vector<Fahrsegment>& segmente() const { return segmente_; }
    std::vector<Fahrsegment>& segmente() { return segmente_; }
    // Spielrichtungen nach allen geplanten Fahrten
    Spielrichtungen spiel() const { return spiel_; }

  private:
    const Maschinen_Daten& d_;
    Spielrichtungen spiel_;
    std::vector<Fahrsegment> segmente_;
};

}  // namespace kelvano
