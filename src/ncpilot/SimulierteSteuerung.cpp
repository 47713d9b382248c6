// Simulierter NC Pilot und simulierte Beamicon: Bytes hinein, Bytes hinaus.
#include "ncpilot/SimulierteSteuerung.h"

#include <algorithm>
#include <cmath>

namespace kelvano {
namespace {

// Puts up to four int32 values into consecutive four-byte slots at offsets 0, 4, 8 and 12. Passing
// them through double into ZahlSchreiben is exact for every int32.
std::array<uint8_t, 16> Ganz4(int32_t a, int32_t b = 0, int32_t c = 0, int32_t d = 0) {
    std::array<uint8_t, 16> w{};
    ZahlSchreiben(&w[0], a);
    ZahlSchreiben(&w[4], b);
    ZahlSchreiben(&w[8], c);
    ZahlSchreiben(&w[12], d);
    return w;
}
// Only the first four bytes carry the float; the other twelve stay zero.
std::array<uint8_t, 16> Gleit(float f) {
    std::array<uint8_t, 16> w{};
    GleitzahlSchreiben(&w[0], f);
    return w;
}
// Used to pick the leading axis, which is the largest absolute step count of a move.
int64_t Betrag(int64_t v) {
    return v < 0 ? -v : v;
}

}  // namespace

// Default values keyed by (group, index). A key missing here is answered by rahmenBehandeln with
// all value bytes zero, because the status frame starts zeroed.
std::map<std::pair<int, int>, std::array<uint8_t, 16>> NcPilotParameterVorgabe() {
    std::map<std::pair<int, int>, std::array<uint8_t, 16>> p;
    p[{0, 0}] = Ganz4(1000);
    p[{0, 1}] = Ganz4(100);
    p[{0, 2}] = Ganz4(20);
    p[{0, 3}] = Ganz4(100);
    const float geschwindigkeiten[] = {2.5f, 10, 25, 2, 10, 5, 1};
    for (int i = 0; i < 7; ++i) p[{1, i}] = Gleit(geschwindigkeiten[i]);
    p[{1, 7}] = Ganz4(50);
    p[{2, 0}] = Ganz4(1);
    p[{2, 1}] = Ganz4(2);
    p[{2, 2}] = Ganz4(3);
    p[{2, 3}] = Ganz4(3);
    // Referenzfahrt: Z, X, Y, C, alle positiv
    std::array<uint8_t, 16> folge{};
    // Bytes 4 to 7 carry one value per axis, and bytes 0 to 3 stay zero.
    folge[4] = 2;
    folge[5] = 0;
    folge[6] = 1;
    folge[7] = 3;
    p[{3, 4}] = folge;
    for (int i = 0; i < 4; ++i) p[{4, i}] = Gleit(80);
    p[{4, 4}] = Ganz4(2);
    p[{4, 5}] = Ganz4(2);
    p[{4, 6}] = Ganz4(1);
    p[{4, 7}] = Ganz4(0);
    p[{4, 8}] = Ganz4(0, 0, 0, 0);
    p[{4, 9}] = Ganz4(0, 0, -50, 0);
    p[{4, 10}] = Ganz4(300, 200, 0, 0);
    p[{4, 11}] = Ganz4(0, 0, 0, 0);
    p[{4, 12}] = Ganz4(0, 0, 0, 0);
    p[{4, 13}] = Ganz4(2);
    p[{5, 0}] = Ganz4(1);
    p[{5, 1}] = Ganz4(1);
    p[{5, 2}] = Ganz4(1000);
    p[{5, 3}] = Ganz4(500);
    p[{5, 4}] = Ganz4(3);
    return p;
}

SimulierterNcPilot::SimulierterNcPilot(double t) : parameter(NcPilotParameterVorgabe()), tempo(t) {}

// Interpolates inside the running move. The fraction is the elapsed ms times tempo over the
// leading axis, capped at 1. For example, at tempo 20000 with x=4000 and y=-1000, 100 ms in gives
// 0.5, so X reaches +2000 and Y reaches -500. Truncation rounds toward zero. C never moves, and a
// reference move reports its start until it completes.
std::array<int64_t, 4> SimulierterNcPilot::position() const {
    std::array<int64_t, 4> p = pos_;
    if (puffer_.empty() || zugNr_ >= puffer_.front().size()) return p;
    const Zug& z = puffer_.front()[zugNr_];
    if (z.referenz) return p;
    const int64_t leit = std::max({Betrag(z.x), Betrag(z.y), Betrag(z.z)});
    // A move with no steps, or a zero tempo, would divide by zero, so the start position is
    // returned.
    if (leit == 0 || tempo <= 0) return p;
    const double anteil = std::min(
        1.0, static_cast<double>(jetzt_ - zugBeginn_) / 1000.0 * tempo / static_cast<double>(leit));
    p[0] += static_cast<int64_t>(std::trunc(static_cast<double>(z.x) * anteil));
    p[1] += static_cast<int64_t>(std::trunc(static_cast<double>(z.y) * anteil));
    p[2] += static_cast<int64_t>(std::trunc(static_cast<double>(z.z) * anteil));
    return p;
}

// Time never runs backwards: an earlier jetztMs is raised to the last one seen. When a fault or
// switch bit is set, the buffer is dropped and pos_ stays at the start of the interrupted move.
void SimulierterNcPilot::zeit(uint64_t jetztMs) {
    if (jetztMs < jetzt_) jetztMs = jetzt_;
    // Bei Fehler oder Schalter steht die Maschine
    if (stoerung.fehler != 0 || stoerung.schalter != 0) {
        puffer_.clear();
        zugNr_ = 0;
    }
    while (!puffer_.empty()) {
        std::vector<Zug>& rahmen = puffer_.front();
        if (zugNr_ >= rahmen.size()) {
            puffer_.pop_front();
            zugNr_ = 0;
            continue;
        }
        const Zug& z = rahmen[zugNr_];
        // A reference move always takes as long as 2000 steps. The duration in ms is
        // leit*1000/tempo, for example 4000 steps at 20000 per second gives 200 ms. A tempo of 0
        // or less completes every move at once.
        const int64_t leit = z.referenz ? 2000 : std::max({Betrag(z.x), Betrag(z.y), Betrag(z.z)});
        const uint64_t dauer =
            tempo > 0 ? static_cast<uint64_t>(static_cast<double>(leit) * 1000.0 / tempo) : 0;
        // The current move has not ended by jetztMs, so it and everything behind it keep running.
        if (zugBeginn_ + dauer > jetztMs) break;
        if (z.referenz) {
            pos_ = {0, 0, 0, 0};
        } else {
            pos_[0] += z.x;
            pos_[1] += z.y;
            pos_[2] += z.z;
        }
        // The next move starts where this one ended, not at jetztMs, so time past the end carries
        // over into the following move.
        zugBeginn_ += dauer;
        ++zugNr_;
    }
    // With nothing queued, the start time follows the clock, so the next queued frame starts now.
    if (puffer_.empty()) zugBeginn_ = jetztMs;
    jetzt_ = jetztMs;
}

// Input may arrive split anywhere. Only whole 64-byte frames are handled, and the rest waits in
// eingang_. For example, 100 bytes give one frame and leave 36. When the controller is mute,
// frames are still processed and only the answer is dropped.
std::string SimulierterNcPilot::empfangen(std::string_view bytes, uint64_t jetztMs) {
    zeit(jetztMs);
    eingang_.append(bytes);
    std::string antwort;
    size_t beginn = 0;
    while (eingang_.size() - beginn >= SendeRahmenLaenge) {
        Senderahmen r;
        for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<uint8_t>(eingang_[beginn + i]);
        beginn += SendeRahmenLaenge;
        antwort += rahmenBehandeln(r);
    }
    eingang_.erase(0, beginn);
    return stoerung.stumm ? std::string() : antwort;
}

// An all-zero frame is a status query and is not recorded in rahmen. Otherwise byte 0 selects the
// class: 0 is transfer, 1 is parameter and 2 is motion. For a transfer, byte 2 equal to 1 enters
// parameter mode and any other value leaves it.
std::string SimulierterNcPilot::rahmenBehandeln(const Senderahmen& r) {
    if (beimRahmen) beimRahmen(r);
    if (std::all_of(r.begin(), r.end(), [](uint8_t b) { return b == 0; })) {
        ++statusAbfragen;
        return stoerung.muell ? muell() : status();
    }
    rahmen.push_back(r);
    if (r[0] == 0 && r[1] == BefehlTransfer) {
        parameterModus_ = r[2] == 1;
        return {};
    }
    if (r[0] == 1) {
        const std::pair<int, int> schluessel{r[2], r[3]};
        if (r[1] == BefehlParameterSchreiben) {
            std::array<uint8_t, 16> w{};
            // Bytes 4 to 19 become the stored value, and no reply is sent.
            std::copy(r.begin() + 4, r.begin() + 20, w.begin());
            parameter[schluessel] = w;
            return {};
        }
        // In garbage mode, every non-write parameter frame is answered with garbage. Unknown
        // parameter commands get no reply.
        if (r[1] != BefehlParameterLesen || stoerung.muell) return stoerung.muell ? muell() : "";
        Statusrahmen s{};
        s[StatusModus] = ModusParameter;
        // Group and index are echoed so the reader can match the answer to its request. The 16
        // value bytes land at status bytes 4 to 19.
        s[StatusGruppe] = r[2];
        s[StatusIndex] = r[3];
        auto it = parameter.find(schluessel);
        if (it != parameter.end()) std::copy(it->second.begin(), it->second.end(), s.begin() + 4);
        s[StatusQuittBefehl] = BefehlTransfer;
        return std::string(s.begin(), s.end());
    }
    if (r[0] != 2) return {};
    // Catches the moves up to the last known time, then shifts pos_ so that the interpolated
    // position equals the new one. For example, if position() gives 1500 over pos_ 1000 and the
    // new value is 0, pos_ becomes -500 and the running move's +1500 adds back up to 0.
    if (r[1] == BefehlPositionSetzen) {
        zeit(jetzt_);
        // Der laufende Zug zählt ab hier weiter: die neue Position gilt als sein Anfang
        const std::array<int64_t, 4> jetzt = position();
        const int64_t neu[] = {ZahlLesen(&r[8]), ZahlLesen(&r[12]), ZahlLesen(&r[16]),
                               ZahlLesen(&r[20])};
        for (int i = 0; i < 4; ++i)
            pos_[static_cast<size_t>(i)] += neu[i] - jetzt[static_cast<size_t>(i)];
        sofortBefehl_ = BefehlPositionSetzen;
        return {};
    }
    if (r[1] == BefehlRefFahren) {
        if (puffer_.empty()) zugBeginn_ = jetzt_;
        // A reference move is queued without the buffer-full check, and on completion it also
        // zeroes C.
        puffer_.push_back({Zug{0, 0, 0, true}});
        sofortBefehl_ = BefehlRefFahren;
        return {};
    }
    if (r[1] != BefehlXYFahren && r[1] != BefehlZCFahren) return {};
    std::vector<Zug> zuege;
    // For a ZC frame, only Z is read from byte 8. For XY, byte 6 gives 0 to 6 pairs at offsets 8k
    // and 8k+4, the last ending at byte 55. A count of 0 queues an empty frame that zeit discards.
    if (r[1] == BefehlZCFahren) {
        zuege.push_back(Zug{0, 0, ZahlLesen(&r[8]), false});
    } else {
        const int n = std::clamp<int>(r[6], 0, 6);
        for (int k = 1; k <= n; ++k)
            zuege.push_back(Zug{ZahlLesen(&r[static_cast<size_t>(8 * k)]),
                                ZahlLesen(&r[static_cast<size_t>(8 * k + 4)]), 0, false});
    }
    // At 90 queued frames the frame is lost and error 3 is set. That error then clears the buffer
    // at the next zeit.
    if (puffer_.size() >= PufferRahmen) {
        stoerung.fehler = 3;  // Pufferüberlauf: der Rahmen geht verloren
        return {};
    }
    if (puffer_.empty()) zugBeginn_ = jetzt_;
    puffer_.push_back(std::move(zuege));
    fahrBefehl_ = r[1];
    return {};
}

std::string SimulierterNcPilot::status() {
    Statusrahmen s{};
    const bool arbeitet = beschaeftigt();
    // Parameter mode takes precedence over automatic mode, and automatic mode over the plain
    // status.
    s[StatusModus] = parameterModus_ ? ModusParameter : arbeitet ? ModusAutomatik : ModusStatus;
    s[StatusSchalter] = stoerung.schalter;
    const std::array<int64_t, 4> p = position();
    ZahlSchreiben(&s[StatusX], static_cast<double>(p[0]));
    ZahlSchreiben(&s[StatusY], static_cast<double>(p[1]));
    ZahlSchreiben(&s[StatusZ], static_cast<double>(p[2]));
    ZahlSchreiben(&s[StatusC], static_cast<double>(p[3]));
    // The fill level is capped at 255 so it fits its byte.
    s[StatusFuellstand] = static_cast<uint8_t>(std::min(fuellstand(), 255));
    // Quittung: solange gepufferte Fahrten laufen, die des letzten Fahrbefehls; ein Sofortbefehl
    // wird einmal quittiert; in der Parameterübertragung "Übertragung" (0, 1)
    if (parameterModus_) {
        s[StatusQuittBefehl] = BefehlTransfer;
    } else if (arbeitet) {
        s[StatusQuittung] = 2;
        s[StatusQuittBefehl] = fahrBefehl_;
    } else if (sofortBefehl_ != 0) {
        s[StatusQuittung] = 2;
        s[StatusQuittBefehl] = sofortBefehl_;
        // Cleared here so a one-shot command is acknowledged in exactly one status.
        sofortBefehl_ = 0;
    }
    s[StatusBeschaeftigt] = arbeitet ? 1 : 0;
    s[StatusFehler] = static_cast<uint8_t>(stoerung.fehler);
    return std::string(s.begin(), s.end());
}

// A linear congruential generator with a fixed seed, so the garbage repeats from run to run. Byte
// 0 is then forced to a value outside the mode range.
std::string SimulierterNcPilot::muell() {
    std::string m(StatusRahmenLaenge, '\0');
    for (char& c : m) {
        zufall_ = zufall_ * 1103515245u + 12345u;
        c = static_cast<char>(zufall_ >> 16);
    }
    m[0] = static_cast<char>(0xA5);  // keine gültige Betriebsart
    return m;
}

// Splits at CR, and a partial line waits in teil_ for the next call.
std::string SimulierteBeamicon::empfangen(std::string_view bytes) {
    std::string antwort;
    for (char c : bytes) {
        if (c != '\r') {
            teil_ += c;
            continue;
        }
        zeilen.push_back(teil_);
        // Beschäftigt: das Echo trägt "CNC" (leere Zeilen zählen nicht)
        if (!teil_.empty() && cncJeZeilen > 0 && ++zaehler_ % cncJeZeilen == 0)
            antwort += "CNC " + teil_ + "\r";
        else
            antwort += teil_ + "\r";
        teil_.clear();
    }
    return stumm ? std::string() : antwort;
}

}  // namespace kelvano
