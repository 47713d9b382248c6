// Abbild der Maschine: Lesen als Ganzes, Positionen ohne Sperre.
#include "core/Anzeigeabbild.h"

namespace kelvano {

// The locked fields are copied as a whole under the mutex; the positions are read afterwards
// without it. Each axis is read separately, so X and RefPositionX may come from different steps
// and be newer than stand.
Anzeigewerte Anzeigeabbild::lesen() const {
    Anzeigewerte w;
    {
        std::lock_guard<std::mutex> sperre(m_);
        w = w_;
    }
    w.PositionX = x_.load(std::memory_order_relaxed);
    w.PositionY = y_.load(std::memory_order_relaxed);
    w.PositionZ = z_.load(std::memory_order_relaxed);
    w.RefPositionX = refX_.load(std::memory_order_relaxed);
    w.RefPositionY = refY_.load(std::memory_order_relaxed);
    w.RefPositionZ = refZ_.load(std::memory_order_relaxed);
    w.AktuellesObjekt = AktuellesObjekt.load(std::memory_order_relaxed);
    return w;
}

void Anzeigeabbild::positionenZeigen(const Positionen& p) {
    // The positions are stored before stand is counted under the lock, so a reader that sees the
    // new stand reads these positions or newer ones.
    positionenLaufend(p);
    std::lock_guard<std::mutex> sperre(m_);
    ++w_.stand;
}

}  // namespace kelvano
