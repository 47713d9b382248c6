// Eine Maschine hinter dem Port: macht aus dem Portverkehr jeder Ausgabeform Schritte je Achse.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MaschinenDaten.h"
#include "motion/SimulierterPort.h"

namespace kelvano {

// Sieht nur Bytes an Ports und deutet sie so, wie die Elektronik sie deutet: Taktflanken mit
// Richtungspegel, das Drehfeld der Spulenströme (H-Brücken, 7475-Latches, SMC), die Befehle der
// PCL-839-Karte. Zählt in Motorrichtung (FahrRichtung × Richtung); Verstöße landen in fehler.
// Auch die Reihenfolge der Übernahmesignale zählt: Takt wieder unten, bevor das Steuerbyte kommt
// (Richtung / Takt); ein Latch nach dem anderen, geschlossen bei stehenden Daten (7475); keine
// neuen Daten, solange der Puls steht (SMC); Startbefehl erst nach Befehlsfolge und Pulszahl
// (PCL-839).
class SimulierteMaschine {
  public:
    enum Achse { X = 0, Y = 1, Z = 2, W = 3 };

    explicit SimulierteMaschine(const Maschinen_Daten& d);

    void geschrieben(uint16_t port, uint8_t wert);
    void auswerten(const std::vector<PortEintrag>& protokoll) {
        for (const auto& e : protokoll) geschrieben(e.port, e.wert);
    }
    // An einen Port hängen: jedes Schreiben wird sofort gedeutet
    void anschliessen(SimulierterPort& port) {
        port.beimSchreiben = [this](const PortEintrag& e) { geschrieben(e.port, e.wert); };
    }
    // Zähler auf 0; die Stellung der Motoren bleibt
    void zaehlerNullen() {
        position.fill(0);
        schritte.fill(0);
    }

    std::array<int64_t, 4> position{};  // Schritte in Motorrichtung
    std::array<int64_t, 4> schritte{};  // Zahl der Schritte ohne Richtung
    std::vector<std::string> fehler;
    // Form 5: zuletzt eingestellte Frequenz je Achse (Befehl 129)
    std::array<int32_t, 3> pclFrequenz{0, 0, 0};

  private:
    // Drehfeld einer Achse in Achteln einer elektrischen Umdrehung; −1 ohne Strom
    void feld(int achse, int achtel, int teiler, int vorzeichen);
    void richtungTakt(uint8_t daten);
    void pcl839(uint16_t port, uint8_t wert);

    int form_;
    uint16_t lpt_;
    uint16_t pcl_;
    std::array<int, 4> winkel_{-1, -1, -1, -1};  // Achtel, −1 unbekannt
    uint8_t daten_ = 0;                          // Datenregister
    uint8_t steuer_ = 0;                         // Steuerregister
    bool taktGelesen_ = false;
    std::array<uint8_t, 4> latch_{0, 0, 0, 0};  // Ausgänge der 7475-Latches
    // PCL-839 je Achse
    std::array<uint8_t, 3> pclBefehl_{0, 0, 0};
    std::array<int, 3> pclRichtung_{1, 1, 1};
    std::array<std::array<uint8_t, 3>, 3> pclDaten_{};
    std::array<std::vector<uint8_t>, 3> pclFolge_;     // Befehle seit dem letzten 8
    std::array<uint8_t, 3> pclDatenSeit128_{0, 0, 0};  // Bits der Datenports nach Befehl 128
};

}  // namespace kelvano
