// Direkter Portzugriff auf x86.
#include "platform/DirekterPort.h"

#include <cerrno>

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
// KELVANO_DIREKT is defined only for Linux on x86-64 or i386. On every other build, the fallback
// branch below is compiled instead: its oeffnen always fails with ENOSYS, writes do nothing and
// reads return 0.
#define KELVANO_DIREKT 1
#endif

namespace kelvano {

#ifdef KELVANO_DIREKT

std::unique_ptr<DirekterPort> DirekterPort::oeffnen(
    const std::vector<std::pair<uint16_t, uint16_t>>& bereiche, int& fehler) {
    for (const auto& [anfang, anzahl] : bereiche) {
        // ioperm reicht nur bis 0x3FF; darüber braucht es iopl
        const bool hoch = anfang + anzahl > 0x400;
        if ((hoch ? ::iopl(3) : ::ioperm(anfang, anzahl, 1)) != 0) {
            fehler = errno;
            return nullptr;
        }
    }
    fehler = 0;
    return std::unique_ptr<DirekterPort>(new DirekterPort());
}

void DirekterPort::PortOut(uint16_t port, uint8_t wert) {
    ::outb(wert, port);
}
uint8_t DirekterPort::PortIn(uint16_t port) {
    return ::inb(port);
}

#else

std::unique_ptr<DirekterPort> DirekterPort::oeffnen(
    const std::vector<std::pair<uint16_t, uint16_t>>&, int& fehler) {
    fehler = ENOSYS;
    return nullptr;
}
void DirekterPort::PortOut(uint16_t, uint8_t) {}
uint8_t DirekterPort::PortIn(uint16_t) {
    return 0;
}

#endif

}  // namespace kelvano
