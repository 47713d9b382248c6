// Fake der seriellen Schnittstelle für die Tests der Beamicon-Ausgabe.
#include "support/FakeSeriellerPort.h"

namespace kelvano::test {

// Fails without changing any state when oeffnenGelingt is false. Otherwise it records the number,
// the settings and the whole Leitung.
bool FakeSeriellerPort::oeffnen(int nummer, const Leitung& l) {
    if (!oeffnenGelingt) return false;
    offen_ = true;
    portNummer = nummer;
    einstellungen = l.einstellungen;
    leitung = l;
    return true;
}

// Bytes are split into lines at CR. An unfinished line stays in teilZeile_ across calls. Each
// finished line takes the next scripted answer, where nullopt means no reply. With an empty script
// and echo on, the line comes back with CR.
void FakeSeriellerPort::senden(std::string_view bytes) {
    gesendet += bytes;
    for (char z : bytes) {
        if (z != '\r') {
            teilZeile_ += z;
            continue;
        }
        zeilen.push_back(teilZeile_);
        std::optional<std::string> antwort;
        if (!antworten.empty()) {
            antwort = antworten.front();
            antworten.pop_front();
        } else if (echo) {
            antwort = teilZeile_ + "\r";
        }
        teilZeile_.clear();
        if (!antwort) continue;
        // The reply either goes straight into the input (and triggers the handler) or is held back
        // until zustellen is called.
        if (zustellenSofort)
            empfangen(*antwort);
        else
            zurueckgehalten_.push_back(*antwort);
    }
}

std::string FakeSeriellerPort::lesen(size_t hoechstens) {
    std::string teil = eingang_.substr(0, hoechstens);
    eingang_.erase(0, teil.size());
    return teil;
}

void FakeSeriellerPort::empfangen(std::string_view bytes) {
    eingang_ += bytes;
    if (behandlung_) behandlung_();
}

void FakeSeriellerPort::zustellen() {
    // The list is moved out before delivery so a handler that sends again collects new held
    // replies separately. clear() resets the moved-from vector to a known empty state.
    auto liste = std::move(zurueckgehalten_);
    zurueckgehalten_.clear();
    for (const auto& a : liste) empfangen(a);
}

}  // namespace kelvano::test
