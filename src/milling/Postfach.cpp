// Postfach: zustellen aus jedem Faden, abarbeiten im eigenen.
#include "milling/Postfach.h"

#include <chrono>

namespace kelvano {

void Postfach::zustellen(std::function<void()> aufgabe) {
    {
        std::lock_guard<std::mutex> sperre(m_);
        aufgaben_.push_back(std::move(aufgabe));
    }
    neu_.notify_all();
}

int Postfach::abarbeiten() {
    int anzahl = 0;
    for (;;) {
        std::function<void()> aufgabe;
        {
            std::lock_guard<std::mutex> sperre(m_);
            if (aufgaben_.empty()) return anzahl;
            aufgabe = std::move(aufgaben_.front());
            aufgaben_.pop_front();
        }
        aufgabe();
        ++anzahl;
    }
}

void Postfach::abarbeitenBis(const std::function<bool()>& fertig) {
    while (!fertig()) {
        if (abarbeiten() > 0) continue;
        std::unique_lock<std::mutex> sperre(m_);
        // Mit Grenze, damit eine Bedingung, die ohne Zustellung wahr wird, auch gesehen wird
        neu_.wait_for(sperre, std::chrono::milliseconds(20), [this] { return !aufgaben_.empty(); });
    }
}

}  // namespace kelvano
