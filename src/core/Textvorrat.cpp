// Textvorrat der Punkttabelle: Texte einmal halten, Zellen in 32 Bit kodieren.
#include "core/Textvorrat.h"

#include <charconv>

#include "core/Laufzeitfehler.h"

namespace kelvano {

bool UeblicheGanzzahl(std::string_view text, int64_t& wert) {
    size_t i = 0;
    const bool negativ = !text.empty() && text[0] == '-';
    if (negativ) i = 1;
    const size_t ziffern = text.size() - i;
    // "0" ja, "-0", "007", "+5", "" nein; mehr als zehn Ziffern liegen sicher außerhalb
    if (ziffern == 0 || ziffern > 10) return false;
    if (text[i] == '0' && (ziffern > 1 || negativ)) return false;
    int64_t w = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        w = w * 10 + (c - '0');
    }
    if (negativ) w = -w;
    if (w < ZellZahlMin || w > ZellZahlMax) return false;
    wert = w;
    return true;
}

Textvorrat::Textvorrat() : menge_(16, Hash{this}, Gleich{this}) {
    festeTexteAnlegen();
}

void Textvorrat::festeTexteAnlegen() {
    for (const char* pen : {"%100", "G00", "G01", "M30"}) {
        eintraege_.push_back({pen, 0, true, true});
        menge_.insert(static_cast<uint32_t>(eintraege_.size() - 1));
    }
}

Textvorrat::Textvorrat(const Textvorrat& anderer)
    : eintraege_(anderer.eintraege_), frei_(anderer.frei_), menge_(16, Hash{this}, Gleich{this}) {
    mengeNeuBauen();
}

Textvorrat& Textvorrat::operator=(const Textvorrat& anderer) {
    if (this != &anderer) {
        eintraege_ = anderer.eintraege_;
        frei_ = anderer.frei_;
        mengeNeuBauen();
    }
    return *this;
}

Textvorrat::Textvorrat(Textvorrat&& anderer) noexcept
    : eintraege_(std::move(anderer.eintraege_)),
      frei_(std::move(anderer.frei_)),
      menge_(16, Hash{this}, Gleich{this}) {
    // Die Menge hängt an ihrem Vorrat; sie wird neu gebaut statt bewegt
    try {
        mengeNeuBauen();
    } catch (...) {
        eintraege_.clear();
        frei_.clear();
    }
    anderer.leeren();
}

Textvorrat& Textvorrat::operator=(Textvorrat&& anderer) noexcept {
    if (this != &anderer) {
        eintraege_ = std::move(anderer.eintraege_);
        frei_ = std::move(anderer.frei_);
        try {
            mengeNeuBauen();
        } catch (...) {
            eintraege_.clear();
            frei_.clear();
            menge_.clear();
        }
        anderer.leeren();
    }
    return *this;
}

Textvorrat::~Textvorrat() = default;

void Textvorrat::mengeNeuBauen() {
    Menge neu(eintraege_.size() + 16, Hash{this}, Gleich{this});
    for (uint32_t i = 0; i < eintraege_.size(); ++i)
        if (eintraege_[i].belegt) neu.insert(i);
    menge_.swap(neu);
}

uint32_t Textvorrat::suchenOderAnlegen(std::string_view text) {
    if (auto it = menge_.find(text); it != menge_.end()) return *it;
    uint32_t i;
    if (!frei_.empty()) {
        i = frei_.back();
        eintraege_[i].text.assign(text);
        frei_.pop_back();
    } else {
        if (eintraege_.size() >= static_cast<size_t>(TextBit - 1)) SpeicherMangelAusloesen();
        eintraege_.push_back({std::string(text), 0, false, false});
        i = static_cast<uint32_t>(eintraege_.size() - 1);
    }
    Eintrag& e = eintraege_[i];
    e.bezuege = 0;
    e.fest = false;
    e.belegt = true;
    try {
        menge_.insert(i);
    } catch (...) {
        e.belegt = false;
        e.text.clear();
        frei_.push_back(i);
        throw;
    }
    return i;
}

Zelle Textvorrat::kodieren(std::string_view text) {
    int64_t wert;
    if (UeblicheGanzzahl(text, wert)) return ZahlZelle(wert);
    uint32_t i = suchenOderAnlegen(text);
    eintraege_[i].fest = true;
    return i | TextBit;
}

Zelle Textvorrat::kodierenZahl(int64_t wert) {
    if (wert >= ZellZahlMin && wert <= ZellZahlMax) return ZahlZelle(wert);
    return kodieren(std::to_string(wert));
}

Zelle Textvorrat::eintragen(std::string_view text) {
    int64_t wert;
    if (UeblicheGanzzahl(text, wert)) return ZahlZelle(wert);
    uint32_t i = suchenOderAnlegen(text);
    ++eintraege_[i].bezuege;
    return i | TextBit;
}

namespace {

// Die übliche Schreibweise einer Zahlzelle, im Puffer
std::string_view ZahlzellenText(Zelle z, char (&puffer)[16]) {
    auto ende = std::to_chars(puffer, puffer + sizeof puffer, ZellenZahl(z)).ptr;
    return std::string_view(puffer, static_cast<size_t>(ende - puffer));
}

}  // namespace

std::string Textvorrat::text(Zelle z) const {
    if (!IstZahlzelle(z)) return eintraege_[z & ~TextBit].text;
    char puffer[16];
    return std::string(ZahlzellenText(z, puffer));
}

bool Textvorrat::gleich(Zelle z, std::string_view text) const {
    if (!IstZahlzelle(z)) return eintraege_[z & ~TextBit].text == text;
    char puffer[16];
    return ZahlzellenText(z, puffer) == text;
}

void Textvorrat::belegen(const Zelle* zellen, size_t n) {
    for (size_t k = 0; k < n; ++k) belegen(zellen[k]);
}

void Textvorrat::freigeben(const Zelle* zellen, size_t n) {
    for (size_t k = 0; k < n; ++k) freigeben(zellen[k]);
}

void Textvorrat::abgeben(uint32_t i) {
    Eintrag& e = eintraege_[i];
    if (e.bezuege > 0) --e.bezuege;
    if (e.bezuege > 0 || e.fest) return;
    // Die Freiliste hat nie mehr Einträge als der Vorrat; reserviert wird sie beim Anlegen nicht,
    // darum hier vorsorglich: scheitert das, bleibt der Text eben stehen
    try {
        frei_.push_back(i);
    } catch (...) {
        return;
    }
    menge_.erase(i);
    e.belegt = false;
    std::string().swap(e.text);
}

void Textvorrat::leeren() {
    menge_.clear();
    std::vector<Eintrag>().swap(eintraege_);
    std::vector<uint32_t>().swap(frei_);
    festeTexteAnlegen();
}

size_t Textvorrat::speicherBytes() const {
    size_t bytes = eintraege_.capacity() * sizeof(Eintrag) + frei_.capacity() * sizeof(uint32_t) +
                   menge_.bucket_count() * sizeof(void*) + menge_.size() * 3 * sizeof(void*);
    for (const Eintrag& e : eintraege_)
        if (e.text.capacity() > 15) bytes += e.text.capacity() + 1;
    return bytes;
}

}  // namespace kelvano
