// Geräte der seriellen Portnummern.
#include "core/SeriellerPort.h"

namespace kelvano {

// Each range subtracts its own first number, so COM1 gives /dev/ttyS0, COM5 gives /dev/ttyUSB0 and
// COM12 gives /dev/ttyACM3.
std::string GeraetZuComPort(int portNummer) {
    if (portNummer >= 1 && portNummer <= 4) return "/dev/ttyS" + std::to_string(portNummer - 1);
    if (portNummer >= 5 && portNummer <= 8) return "/dev/ttyUSB" + std::to_string(portNummer - 5);
    if (portNummer >= 9 && portNummer <= 16) return "/dev/ttyACM" + std::to_string(portNummer - 9);
    // Port numbers below 1 or above 16 yield an empty string.
    return {};
}

}  // namespace kelvano
