// Leitung zu einem simulierten Gerät und der Aufbau eines NC Pilot für die Tests.
#include "support/SimulierteLeitung.h"

namespace kelvano::test {

// Reopening an open line returns true without counting again, so oeffnungen counts only changes
// from closed to open.
bool SimulierteLeitung::oeffnen(int nummer, const Leitung& l) {
    if (!oeffnenGelingt) return false;
    if (offen_) return true;
    offen_ = true;
    ++oeffnungen;
    portNummer = nummer;
    leitung = l;
    return true;
}

// Every send is recorded, even while closed. Only an open line passes the bytes to the device with
// the current time in ms, and its reply arrives at once in the same thread.
void SimulierteLeitung::senden(std::string_view bytes) {
    sendungen.emplace_back(bytes);
    if (!offen_) return;
    empfangen(geraet_(bytes, jetztMs()));
}

void SimulierteLeitung::empfangen(std::string_view bytes) {
    // An empty reply is dropped, so the handler runs only when bytes actually arrive.
    if (bytes.empty()) return;
    eingang.append(bytes);
    if (behandlung_) behandlung_();
}

std::string SimulierteLeitung::lesen(size_t hoechstens) {
    std::string teil = eingang.substr(0, hoechstens);
    eingang.erase(0, teil.size());
    return teil;
}

// If too little input is waiting, it advances the simulated clock by the whole wait, lets the
// device tick once, and checks one more time without looping.
bool SimulierteLeitung::wartenAuf(size_t anzahl, int millisekunden) {
    if (eingang.size() >= anzahl) return true;
    uhr_.schlafen(millisekunden);
    if (takt_) takt_(jetztMs());
    return eingang.size() >= anzahl;
}

PilotAufbau::PilotAufbau(int form) {
    d.AusgabeForm = form;
    // The LPT input at LptAdresse + 1 must be set before Bewegung is built.
    lpt.eingangSetzen(static_cast<uint16_t>(d.LptAdresse + 1), 0x78);
    b = std::make_unique<Bewegung>(d, pos, lpt, uhr, ui);
    nc = std::make_unique<NcPilot>(leitung, d, pos, *b, ui, uhr);
}

void PilotAufbau::oeffnen() {
    nc->link.PortOeffnen();
}

// Filters the device's frames by the command byte at index 1. A befehl of 0 returns them all.
std::vector<Senderahmen> PilotAufbau::rahmen(uint8_t befehl) const {
    std::vector<Senderahmen> r;
    for (const Senderahmen& s : geraet.rahmen)
        if (befehl == 0 || s[1] == befehl) r.push_back(s);
    return r;
}

// Starts from a zeroed frame and sets only the listed bytes. A later pair for the same index
// overwrites an earlier one.
Statusrahmen Status(std::initializer_list<std::pair<int, int>> bytes) {
    Statusrahmen s{};
    for (auto [i, w] : bytes) s[static_cast<size_t>(i)] = static_cast<uint8_t>(w);
    return s;
}

// Copies every byte of the frame, including zeros.
std::string StatusBytes(const Statusrahmen& s) {
    return std::string(s.begin(), s.end());
}

}  // namespace kelvano::test
