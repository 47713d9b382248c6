// Druckerport über ppdev.
#include "platform/PpdevPort.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#if defined(__linux__)
#include <linux/parport.h>
#include <linux/ppdev.h>
#endif

namespace kelvano {

// The lookup is a fixed table. Any other address, including 0, gives an empty string, which
// PortzugriffOeffnen treats as ENODEV.
std::string PpdevGeraet(int32_t lptAdresse) {
    switch (lptAdresse) {
        case 888:
            return "/dev/parport0";
        case 956:
            return "/dev/parport1";
        case 632:
            return "/dev/parport2";
        default:
            return "";
    }
}

#if defined(__linux__)

std::unique_ptr<PpdevPort> PpdevPort::oeffnen(const std::string& geraet, uint16_t basis,
                                              int& fehler) {
    // O_CLOEXEC keeps the descriptor from being inherited by programs started with exec.
    const int fd = ::open(geraet.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        fehler = errno;
        return nullptr;
    }
    // Den Port für uns allein beanspruchen; der Druckertreiber kommt nicht dazwischen
    if (::ioctl(fd, PPEXCL) < 0 || ::ioctl(fd, PPCLAIM) < 0) {
        // If either ioctl fails, the descriptor is closed before returning, so a failed open holds
        // nothing. PPEXCL comes first so exclusive use is asked for before the port is claimed.
        fehler = errno;
        ::close(fd);
        return nullptr;
    }
    fehler = 0;
    return std::unique_ptr<PpdevPort>(new PpdevPort(fd, basis));
}

// Gives the claim back before the descriptor is closed.
PpdevPort::~PpdevPort() {
    ::ioctl(fd_, PPRELEASE);
    ::close(fd_);
}

void PpdevPort::PortOut(uint16_t port, uint8_t wert) {
    unsigned char b = wert;
    // Only data (basis) and control (basis+2) can be written. With basis 888, a write to 889
    // (status) or to any other port is silently dropped.
    if (port == basis_)
        ::ioctl(fd_, PPWDATA, &b);
    else if (port == basis_ + 2)
        ::ioctl(fd_, PPWCONTROL, &b);
}

uint8_t PpdevPort::PortIn(uint16_t port) {
    unsigned char b = 0;
    if (port == basis_)
        ::ioctl(fd_, PPRDATA, &b);
    else if (port == basis_ + 1)
        ::ioctl(fd_, PPRSTATUS, &b);
    else if (port == basis_ + 2)
        ::ioctl(fd_, PPRCONTROL, &b);
    // Unmapped ports, and any ioctl that fails, leave b at 0.
    return b;
}

#else

std::unique_ptr<PpdevPort> PpdevPort::oeffnen(const std::string&, uint16_t, int& fehler) {
    fehler = ENOSYS;
    return nullptr;
}
PpdevPort::~PpdevPort() = default;
void PpdevPort::PortOut(uint16_t, uint8_t) {}
uint8_t PpdevPort::PortIn(uint16_t) {
    return 0;
}

#endif

}  // namespace kelvano
