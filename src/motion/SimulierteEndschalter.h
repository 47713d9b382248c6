// Drei Referenzschalter an einer simulierten Maschine: jeder schaltet, solange seine Achse weit
// genug zu ihm hin steht, und meldet das am Statusport so, wie ein echter Schalter es täte.
#pragma once

#include <array>
#include <cstdint>

#include "core/MaschinenDaten.h"
#include "motion/SimulierteMaschine.h"
#include "motion/SimulierterPort.h"

namespace kelvano {

class SimulierteEndschalter {
  public:
    // abstand: Schritte D je Achse (X, Y, Z) vom Stand der Maschine jetzt bis zu ihrem Schalter;
    // richtung: Seite des Schalters als FahrRichtung (+1/−1). Ein Schalter ist aktiv, solange
    // seine Achse D oder mehr Schritte zu ihm hin steht.
    SimulierteEndschalter(const Maschinen_Daten& d, const SimulierteMaschine& maschine,
                          std::array<int64_t, 3> abstand, std::array<int, 3> richtung);
    // Die Seiten, auf denen die Referenzfahrt die Schalter sucht: EndschalterRichtungX, -Y, Z oben
    static std::array<int, 3> Richtungen(const Maschinen_Daten& d);

    // Vor jedem Lesen des Statusports (LptAdresse + 1) stellt der Port status() ein. Die Maschine
    // muss am selben Port hängen (SimulierteMaschine::anschliessen).
    void anschliessen(SimulierterPort& port);

    bool aktiv(int achse) const;  // 0 X, 1 Y, 2 Z
    // Statusbyte nach EndschalterTabelle: die drei Achsschalter wie eben, W und NOT-AUS ruhig
    uint8_t status() const;

  private:
    const Maschinen_Daten& d_;
    const SimulierteMaschine& maschine_;
    std::array<int64_t, 3> start_{};  // Motorschritte beim Anlegen
    std::array<int64_t, 3> abstand_;
    std::array<int, 3> richtung_;
};

}  // namespace kelvano
