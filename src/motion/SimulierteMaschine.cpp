// Deutung des Portverkehrs als Bewegung der Motoren, unabhängig von den Treibern geschrieben.
#include "motion/SimulierteMaschine.h"

#include <algorithm>
#include <cmath>

namespace kelvano {
namespace {

// Richtung des Stromvektors aus zwei vorzeichenbehafteten Spulenströmen, in Achteln (0 … 7);
// −1 ohne Strom
int Achtel(int a, int b) {
    if (a == 0 && b == 0) return -1;
    const double w = std::atan2(static_cast<double>(b), static_cast<double>(a));
    int achtel = static_cast<int>(std::lround(w / (M_PI / 4)));
    return ((achtel % 8) + 8) % 8;
}

// Vier Leitungen zweier H-Brücken: Bit 0 Spule A +, Bit 1 A −, Bit 2 B +, Bit 3 B −
int BrueckenAchtel(uint8_t leitungen) {
    const int a = ((leitungen >> 0) & 1) - ((leitungen >> 1) & 1);
    const int b = ((leitungen >> 2) & 1) - ((leitungen >> 3) & 1);
    return Achtel(a, b);
}

}  // namespace

SimulierteMaschine::SimulierteMaschine(const Maschinen_Daten& d)
    : form_(d.AusgabeForm),
      lpt_(static_cast<uint16_t>(d.LptAdresse)),
      pcl_(static_cast<uint16_t>(std::max<int32_t>(512, d.Pcl839Adresse))) {}

// Eine Drehung um teiler Achtel ist ein Schritt; vorzeichen sagt, welche Drehrichtung vorwärts ist
void SimulierteMaschine::feld(int achse, int achtel, int teiler, int vorzeichen) {
    int& alt = winkel_[achse];
    if (achtel < 0) {
        alt = -1;  // stromlos: der Motor steht, wo er stand
        return;
    }
    if (alt >= 0 && achtel != alt) {
        int d = ((achtel - alt) % 8 + 8) % 8;
        if (d > 4) d -= 8;
        if (std::abs(d) != teiler) {
            fehler.push_back("Achse " + std::string(1, "XYZW"[achse]) + ": Sprung um " +
                             std::to_string(d) + " Achtel");
        } else {
            const int richtung = (d > 0 ? 1 : -1) * vorzeichen;
            position[achse] += richtung;
            ++schritte[achse];
        }
    }
    alt = achtel;
}

void SimulierteMaschine::richtungTakt(uint8_t daten) {
    // Steigende Taktflanke: ein Schritt in der Richtung, die in diesem Augenblick anliegt
    static constexpr int taktBit[4] = {1, 3, 5, 7};
    static constexpr int richtungBit[4] = {0, 2, 4, 6};
    for (int a = 0; a < 4; ++a) {
        const bool vorher = taktGelesen_ && ((daten_ >> taktBit[a]) & 1);
        const bool jetzt = (daten >> taktBit[a]) & 1;
        const bool richtungVorher = (daten_ >> richtungBit[a]) & 1;
        const bool richtung = (daten >> richtungBit[a]) & 1;
        if (jetzt && !vorher) {
            position[a] += richtung ? 1 : -1;
            ++schritte[a];
        } else if (jetzt && vorher && richtung != richtungVorher) {
            fehler.push_back("Richtung wechselt bei hohem Takt");
        }
    }
    taktGelesen_ = true;
}

void SimulierteMaschine::pcl839(uint16_t port, uint8_t wert) {
    const int versatz = port - pcl_;
    if (versatz < 0 || versatz >= 12) return;  // Rücksetzport und vierte Achse
    const int achse = versatz / 4, teil = versatz % 4;
    std::vector<uint8_t>& folge = pclFolge_[achse];
    if (teil != 0) {
        pclDaten_[achse][teil - 1] = wert;
        if (!folge.empty() && folge.back() == 128)
            pclDatenSeit128_[achse] |= static_cast<uint8_t>(1 << (teil - 1));
        if (pclBefehl_[achse] == 129 && teil == 2)
            pclFrequenz[achse] = pclDaten_[achse][0] + 256 * pclDaten_[achse][1];
        return;
    }
    pclBefehl_[achse] = wert;
    if (wert == 8) {
        folge.clear();
        pclDatenSeit128_[achse] = 0;
    } else if (wert == 20) {
        // Start: nach 8 genau 232, die Richtung, 128 und dann alle drei Bytes der Pulszahl
        const bool richtung = folge.size() == 3 && (folge[1] == 68 || folge[1] == 76);
        if (!richtung || folge[0] != 232 || folge[2] != 128 || pclDatenSeit128_[achse] != 7)
            fehler.push_back("PCL-839: Start ohne vollständige Befehlsfolge");
        folge.push_back(wert);
    } else {
        folge.push_back(wert);
    }
    if (wert == 68) pclRichtung_[achse] = 1;
    if (wert == 76) pclRichtung_[achse] = -1;
    if (wert == 20) {
        const auto& b = pclDaten_[achse];
        const int64_t pulse = b[0] + 256 * b[1] + 65536 * b[2];
        position[achse] += pclRichtung_[achse] * pulse;
        schritte[achse] += pulse;
    }
}

void SimulierteMaschine::geschrieben(uint16_t port, uint8_t wert) {
    if (form_ == PCL839) {
        pcl839(port, wert);
        return;
    }
    const bool daten = port == lpt_, steuer = port == lpt_ + 2;
    if (!daten && !steuer) return;
    switch (form_) {
        case RichtungTakt:
            if (daten) richtungTakt(wert);
            // Das Steuerbyte kommt zu Beginn jedes Schritts und am Ende: der Takt ist dann unten
            if (steuer && taktGelesen_ && (daten_ & 0xAA))
                fehler.push_back("Richtung / Takt: Takt beim Steuerbyte noch oben");
            break;
        case HBrueckeHalb:
        case HBrueckeVoll: {
            // Halbschritt: 1 Achtel je Schritt; Vollschritt: 2
            const int teiler = form_ == HBrueckeHalb ? 1 : 2;
            if (daten) {
                feld(X, BrueckenAchtel(wert & 15), teiler, 1);
                feld(Y, BrueckenAchtel(wert >> 4), teiler, 1);
            } else {
                // Der Port kehrt die Leitungen der Pins 1, 14 und 17 um (Bits 0, 1, 3)
                feld(Z, BrueckenAchtel((wert ^ 0x0B) & 15), teiler, 1);
            }
            break;
        }
        case IC7475N:
            if (daten) {
                // Ein Latch nach dem anderen, und es schließt bei stehenden Daten
                const uint8_t offenVorher = daten_ >> 4, offenJetzt = wert >> 4;
                if ((offenVorher & ~offenJetzt) && (offenJetzt & ~offenVorher))
                    fehler.push_back("7475: ein Latch öffnet, während ein anderes schließt");
                if ((offenVorher & ~offenJetzt) && (wert & 15) != (daten_ & 15))
                    fehler.push_back("7475: Daten ändern sich beim Schließen");
                // Ein Latch folgt den Daten, solange sein Freigabebit steht; die Motoren sind
                // so verdrahtet, dass vorwärts das Feld rückwärts dreht
                for (int a = 0; a < 4; ++a)
                    if ((wert >> (4 + a)) & 1) {
                        latch_[a] = wert & 15;
                        feld(a, BrueckenAchtel(latch_[a]), 2, -1);
                    }
            }
            break;
        case SMC800:
            if (daten) {
                if (steuer_ & 1) fehler.push_back("SMC: neue Daten, während der Puls steht");
                daten_ = wert;
            } else {
                // Die Karte übernimmt bei der steigenden Flanke von Steuerbit 0
                if ((wert & 1) && !(steuer_ & 1)) {
                    const int achse = daten_ >> 6;
                    if (achse > 2) {
                        fehler.push_back("SMC: Adresse 3");
                    } else {
                        // Ströme: A in Bits 0-1, Vorzeichen Bit 5; B in Bits 3-4, Vorzeichen Bit 2
                        const int a = (daten_ & 3) * ((daten_ & 32) ? -1 : 1);
                        const int b = ((daten_ >> 3) & 3) * ((daten_ & 4) ? -1 : 1);
                        // Vorwärts dreht das Feld rückwärts
                        feld(achse, Achtel(a, b), 1, -1);
                    }
                }
                steuer_ = wert;
            }
            return;
        default:
            break;
    }
    if (daten) daten_ = wert;
    if (steuer) steuer_ = wert;
}

}  // namespace kelvano
