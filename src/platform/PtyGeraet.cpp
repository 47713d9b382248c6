// Pseudoterminal mit einem Gerät dahinter: lesen, antworten, Zeit vergehen lassen.
#include "platform/PtyGeraet.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace kelvano {

PtyGeraet::PtyGeraet(Antwort antwort, Takt takt)
    : antwort_(std::move(antwort)), takt_(std::move(takt)) {
    char name[128] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        fehler_ = std::string("Kein Pseudoterminal: ") + std::strerror(errno);
        master_ = slave_ = -1;
        return;
    }
    name_ = name;
    // Roh: kein Echo, keine Zeilenbearbeitung, auch solange das Programm den Port nicht offen hat
    termios t{};
    if (tcgetattr(slave_, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(slave_, TCSANOW, &t);
    }
    // Was das Programm nicht abholt, darf den Faden nicht aufhalten
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    faden_ = std::thread([this] { schleife(); });
}

PtyGeraet::~PtyGeraet() {
    ende_ = true;
    if (faden_.joinable()) faden_.join();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
}

void PtyGeraet::schreiben(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n <= 0) return;  // voll oder zu: der Rest geht verloren wie auf einer Leitung
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void PtyGeraet::senden(std::string_view bytes) {
    std::lock_guard<std::mutex> sperre(sperre_);
    schreiben(bytes);
}

void PtyGeraet::schleife() {
    const auto beginn = std::chrono::steady_clock::now();
    auto jetztMs = [&] {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - beginn)
                                         .count());
    };
    char puffer[4096];
    while (!ende_) {
        pollfd p{master_, POLLIN, 0};
        const int bereit = poll(&p, 1, 5);
        std::string empfangen;
        if (bereit > 0 && (p.revents & POLLIN)) {
            const ssize_t n = read(master_, puffer, sizeof puffer);
            if (n > 0) empfangen.assign(puffer, static_cast<size_t>(n));
        }
        std::lock_guard<std::mutex> sperre(sperre_);
        const uint64_t t = jetztMs();
        if (takt_) takt_(t);
        if (!empfangen.empty() && antwort_) schreiben(antwort_(empfangen, t));
    }
}

}  // namespace kelvano
