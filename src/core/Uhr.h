// Nahtstelle zum hochauflösenden Zähler: Zählerstand, Zählfrequenz, Schlafen.
#pragma once

#include <cstdint>

namespace kelvano {

class Uhr {
  public:
    virtual ~Uhr() = default;
    // Zählerstand; wächst monoton
    virtual uint64_t zaehler() = 0;
    // Zählschritte je Sekunde; ändert sich nicht
    virtual uint64_t frequenz() const = 0;
    // Schläft die gegebene Zahl Millisekunden
    virtual void schlafen(int millisekunden) = 0;
};

}  // namespace kelvano
