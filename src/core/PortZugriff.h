// Nahtstelle zu den E/A-Ports der Maschine: ein Byte schreiben, ein Byte lesen.
#pragma once

#include <cstdint>

namespace kelvano {

// Jeder Aufruf ist ein eigener Buszugriff, sofort und in Aufrufreihenfolge; keiner meldet Fehler.
// Eine Schrittschleife ruft tausende Male je Sekunde: keine Sperren, kein Zusatzaufwand.
class PortZugriff {
  public:
    virtual ~PortZugriff() = default;
    // Schreibt ein Byte an den Port (Registerwert, wie er im Register stehen soll)
    virtual void PortOut(uint16_t port, uint8_t wert) = 0;
    // Liest den augenblicklichen Pegel der Eingänge des Ports
    virtual uint8_t PortIn(uint16_t port) = 0;
};

}  // namespace kelvano
