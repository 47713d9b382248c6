// Haltwort: Setzen weckt jeden Wartenden.
#include "core/Haltwort.h"

#include <chrono>

namespace kelvano {

void Haltwort::setzen() {
    {
        // Unter der Sperre, damit ein Wartender zwischen Prüfen und Einschlafen nichts verpasst
        std::lock_guard<std::mutex> sperre(m_);
        wort_.store(1, std::memory_order_relaxed);
        anzahl_.fetch_add(1, std::memory_order_relaxed);
    }
    weck_.notify_all();
}

void Haltwort::loeschenSeit(uint32_t anzahl) {
    std::lock_guard<std::mutex> sperre(m_);
    if (anzahl_.load(std::memory_order_relaxed) == anzahl)
        wort_.store(0, std::memory_order_relaxed);
}

bool Haltwort::warten(int millisekunden) {
    if (millisekunden <= 0 || gesetzt()) return gesetzt();
    std::unique_lock<std::mutex> sperre(m_);
    weck_.wait_for(sperre, std::chrono::milliseconds(millisekunden), [this] { return gesetzt(); });
    return gesetzt();
}

}  // namespace kelvano
