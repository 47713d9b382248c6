// Der Maschinenfaden: Warteschlange, eine Arbeit zur Zeit, Ende mit Grenze.
#include "milling/Maschinenarbeiter.h"

namespace kelvano {

Maschinenarbeiter::Maschinenarbeiter() : faden_([this] { schleife(); }) {}

Maschinenarbeiter::~Maschinenarbeiter() {
    {
        std::lock_guard<std::mutex> sperre(m_);
        ende_ = true;
        warteschlange_.clear();
    }
    neu_.notify_all();
    if (faden_.joinable()) faden_.join();
}

void Maschinenarbeiter::einreihen(Arbeit arbeit) {
    {
        std::lock_guard<std::mutex> sperre(m_);
        if (ende_) return;
        warteschlange_.push_back(std::move(arbeit));
    }
    neu_.notify_one();
}

bool Maschinenarbeiter::beenden(std::chrono::milliseconds grenze) {
    std::unique_lock<std::mutex> sperre(m_);
    ende_ = true;
    warteschlange_.clear();
    neu_.notify_all();
    if (!fertig_.wait_for(sperre, grenze, [this] { return beendet_; })) return false;
    sperre.unlock();
    if (faden_.joinable()) faden_.join();
    return true;
}

void Maschinenarbeiter::schleife() {
    std::unique_lock<std::mutex> sperre(m_);
    for (;;) {
        neu_.wait(sperre, [this] { return ende_ || !warteschlange_.empty(); });
        if (warteschlange_.empty()) break;  // Ende und nichts mehr zu tun
        Arbeit arbeit = std::move(warteschlange_.front());
        warteschlange_.pop_front();
        sperre.unlock();
        // Die Arbeit fängt ihre Fehler selbst (der Maschinenraum hüllt jede ein)
        arbeit();
        arbeit = nullptr;
        sperre.lock();
    }
    beendet_ = true;
    fertig_.notify_all();
}

}  // namespace kelvano
