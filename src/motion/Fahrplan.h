// Eine geplante Fahrt als reine Werte: Leitschritte, Taktmarken, Richtungsbits, Bahnfaktor.
#pragma once

#include <cstdint>

namespace kelvano {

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
};

// Bits der schreitenden Achsen eines Schritts
enum AchsenBit : uint8_t { AchseX = 1, AchseY = 2, AchseZ = 4 };

struct Fahrplan {
    int32_t SchritteX = 0, SchritteY = 0, SchritteZ = 0;  // Beträge
    int32_t LeitSchritte = 0;
    int32_t SchrittNr = 0;  // 1 … LeitSchritte während der Fahrt; bleibt nach einem Halt stehen
    char Leitachse = 'X';
    Taktmarke X, Y, Z;
    uint8_t RichtungsBits = 0;
    // Wirkrichtungen FahrRichtung × Richtung je Achse
    int32_t RichtungX = 1, RichtungY = 1, RichtungZ = 1;

    // Welche Achsen im Schritt SchrittNr schreiten (rückt ihre Marken weiter)
    uint8_t schrittAchsen() {
        uint8_t a = 0;
        if (X.schreitet(SchrittNr)) a |= AchseX;
        if (Y.schreitet(SchrittNr)) a |= AchseY;
        if (Z.schreitet(SchrittNr)) a |= AchseZ;
        return a;
    }
};

// Setzt die Marke einer Achse mit c Schritten unter l Leitschritten
inline Taktmarke TaktmarkeSetzen(int32_t c, int32_t l, bool leitachse) {
    Taktmarke m;
    if (leitachse) {
        // TaktAbstand 1, TaktMarke 1
        m.nenner = 1;
        m.zaehler = 1;
        m.abstand = 1;
    } else if (c > 0) {
        m.nenner = 2 * static_cast<uint64_t>(c);
        m.abstand = 2 * static_cast<uint64_t>(l);  // L / c
        m.zaehler = static_cast<uint64_t>(l);      // L / (2c)
        // Eine Marke zwischen 0,4 und 1 würde nie erreicht: sie wird 1
        if (5 * m.zaehler > 2 * m.nenner && m.zaehler < m.nenner) m.zaehler = m.nenner;
    }
    m.naechster = static_cast<int64_t>(m.zaehler / m.nenner);
    return m;
}

}  // namespace kelvano
