// Textvorrat der Punkttabelle: Texte einmal halten, Zellen in 32 Bit kodieren.
#include "core/Textvorrat.h"

#include <charconv>
#include <cmath>

#include "core/Laufzeitfehler.h"

namespace kelvano {

// Accepts only the spelling that ansicht writes back for a number cell, so text and cell convert
// both ways without change. For example, "-12" sets negativ and i = 1, reads 12 and becomes -12.
// At most ten digits keeps w far below the int64 limit.
bool UeblicheGanzzahl(std::string_view text, int64_t& wert) {
    size_t i = 0;
    const bool negativ = !text.empty() && text[0] == '-';
    if (negativ) i = 1;
    const size_t ziffern = text.size() - i;
    // "0" ja, "-0", "007", "+5", "" nein; mehr als zehn Ziffern liegen sicher außerhalb
    if (ziffern == 0 || ziffern > 10) return false;
    // A leading 0 is allowed only as the lone "0". "-0" is rejected because it would be written
    // back as "0".
    if (text[i] == '0' && (ziffern > 1 || negativ)) return false;
    int64_t w = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        w = w * 10 + (c - '0');
    }
    if (negativ) w = -w;
    // Ten digits can still exceed 2^30 − 1. Such text then goes on to FormErkennen or the store.
    if (w < ZellZahlMin || w > ZellZahlMax) return false;
    wert = w;
    return true;
}

namespace {

constexpr int32_t ZehnHoch[] = {1, 10, 100, 1000, 10000, 100000};
constexpr int32_t FormGrenze = 1 << 26;  // Betrag der Ziffern einer Dezimal-Formzelle darunter

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// Ziffern ohne Vorzeichen in üblicher Schreibweise ("0", "12", nicht "012"); höchstens zehn
bool UeblicheZiffern(std::string_view t, int64_t& wert) {
    if (t.empty() || t.size() > 10 || (t[0] == '0' && t.size() > 1)) return false;
    wert = 0;
    for (char c : t) {
        if (!IstZiffer(c)) return false;
        wert = wert * 10 + (c - '0');
    }
    return true;
}

// Formzelle der Dezimalzahl ziffern / 10^stellen (|ziffern| < 2^26, stellen 1 .. 5)
Zelle DezimalZelle(int64_t ziffern, int stellen) {
    // Bits 27..29 hold the number of places, and the low 27 bits hold the digits in two's
    // complement. For example, -1225 with 2 places stores 2^27 − 1225. FormWert sees a value of at
    // least 2^26 and subtracts 2^27, giving -1225 again.
    return FormBits | (static_cast<Zelle>(stellen) << 27) |
           (static_cast<Zelle>(ziffern) & ((Zelle{1} << 27) - 1));
}

}  // namespace

double FormZahl(Zelle z) {
    // Both operands are exact (|digits| < 2^26, divisor at most 10^5), so the single division
    // rounds correctly, e.g. -1225 / 100 → -12.25.
    return static_cast<double>(FormWert(z)) / ZehnHoch[FormArt(z)];
}

// Nothing is range-checked here. The caller must keep k below 2^27, as FormErkennen does.
Zelle BeschriftungsZelle(int64_t k) {
    return FormBits | static_cast<Zelle>(k);
}

bool FormErkennen(std::string_view text, Zelle& zelle) {
    int64_t wert;
    // "N120" gives wert 120 and k = 12. "N5" (not a multiple of 10), "N012" (leading zero) and "N"
    // alone (no digits) are all rejected.
    if (!text.empty() && text[0] == 'N') {
        // "N" + ein Vielfaches von 10
        if (!UeblicheZiffern(text.substr(1), wert) || wert % 10 != 0 || wert / 10 >= (1 << 27))
            return false;
        zelle = BeschriftungsZelle(wert / 10);
        return true;
    }
    // [-]ganz,ziffern: ganz in üblicher Schreibweise, 1 bis 5 Nachkommastellen, die letzte nicht 0
    const bool negativ = !text.empty() && text[0] == '-';
    const size_t komma = text.find(',');
    if (komma == std::string_view::npos) return false;
    const std::string_view bruch = text.substr(komma + 1);
    const size_t stellen = bruch.size();
    // A trailing 0 such as "12,250" is rejected because ansicht would write "12,25", so the text
    // would not survive the round trip.
    if (stellen < 1 || stellen > 5 || bruch.back() == '0') return false;
    if (!UeblicheZiffern(text.substr(negativ ? 1 : 0, komma - (negativ ? 1 : 0)), wert) ||
        wert >= FormGrenze)
        return false;
    // Fraction digits are appended to the integer part. For "-12,25", 12 becomes 1225 with stellen
    // 2, and the sign is applied only at the end.
    for (char c : bruch) {
        if (!IstZiffer(c)) return false;
        wert = wert * 10 + (c - '0');
    }
    // The whole digit string must stay below 2^26 so that its negative still fits in the 27-bit
    // field.
    if (wert >= FormGrenze) return false;
    zelle = DezimalZelle(negativ ? -wert : wert, static_cast<int>(stellen));
    return true;
}

bool ZahlTextZelle(double wert, Zelle& zelle) {
    // An integer value maps straight to a number cell, and -0 falls into this branch too.
    if (wert == std::trunc(wert) && wert >= ZellZahlMin && wert <= ZellZahlMax) {
        zelle = ZahlZelle(static_cast<int64_t>(wert));  // auch −0 schreibt ZahlText als "0"
        return true;
    }
    // Ist wert der nächste double zu k / 10^d, schreibt ZahlText mit seinen 15 gültigen Stellen
    // genau die Ziffern von k (zwischen 1E-04 und 1E+15 ohne Exponent)
    const double betrag = std::fabs(wert);
    // Below 1E-04 ZahlText switches to exponent form, which no cell encodes. A NaN fails both
    // comparisons and is rejected here.
    if (!(betrag >= 1e-4 && betrag < FormGrenze)) return false;
    // Trying the fewest places first makes 0.5 match at stellen 1: k = 5, and 5 / 10 == 0.5.
    for (int stellen = 1; stellen <= 5; ++stellen) {
        const double k = std::nearbyint(wert * ZehnHoch[stellen]);
        if (k / ZehnHoch[stellen] != wert) continue;
        const int64_t ziffern = static_cast<int64_t>(k);
        // A digit string ending in 0 is not a spelling FormErkennen accepts, so no form cell is
        // produced.
        if (ziffern % 10 == 0 || ziffern >= FormGrenze || ziffern <= -FormGrenze) return false;
        zelle = DezimalZelle(ziffern, stellen);
        return true;
    }
    return false;
}

// Hash and Gleich carry this pointer and read eintraege_ by index. That is why copies and moves
// rebuild the set instead of taking the other one's.
Textvorrat::Textvorrat() : menge_(16, Hash{this}, Gleich{this}) {
    festeTexteAnlegen();
}

void Textvorrat::festeTexteAnlegen() {
    // The order of this list must match PenKopfZelle .. PenEndeZelle (slots 0..3). The entries are
    // fest and belegt, so abgeben never frees them.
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
    // Resetting the source restores its four pen texts, so it remains usable after the move.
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
    // The new set is built in a local and swapped in, so if an insert throws, menge_ stays as it
    // was. Freed slots (belegt false) stay out of the set.
    Menge neu(eintraege_.size() + 16, Hash{this}, Gleich{this});
    for (uint32_t i = 0; i < eintraege_.size(); ++i)
        if (eintraege_[i].belegt) neu.insert(i);
    menge_.swap(neu);
}

uint32_t Textvorrat::suchenOderAnlegen(std::string_view text) {
    // The transparent lookup by string_view avoids building a std::string for texts that are
    // already stored.
    if (auto it = menge_.find(text); it != menge_.end()) return *it;
    uint32_t i;
    if (!frei_.empty()) {
        i = frei_.back();
        eintraege_[i].text.assign(text);
        // The slot leaves the free list only after assign has succeeded.
        frei_.pop_back();
    } else {
        // Every index must fit under the TextNummern mask.
        if (eintraege_.size() >= static_cast<size_t>(TextNummern)) SpeicherMangelAusloesen();
        eintraege_.push_back({std::string(text), 0, false, false});
        i = static_cast<uint32_t>(eintraege_.size() - 1);
    }
    Eintrag& e = eintraege_[i];
    e.bezuege = 0;
    e.fest = false;
    e.belegt = true;
    try {
        // The insert happens after the text is in place, because Hash reads eintraege_[i].text. If
        // it fails, the slot returns to the free list and the error is passed on.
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
    Zelle form;
    if (FormErkennen(text, form)) return form;
    uint32_t i = suchenOderAnlegen(text);
    // kodieren adds no reference. Setting fest instead keeps the text alive until leeren.
    eintraege_[i].fest = true;
    return i | TextBit;
}

Zelle Textvorrat::kodierenZahl(int64_t wert) {
    if (wert >= ZellZahlMin && wert <= ZellZahlMax) return ZahlZelle(wert);
    // For example, 2^30 becomes "1073741824". That fails the range test and, having no comma, is
    // stored as text.
    return kodieren(std::to_string(wert));
}

Zelle Textvorrat::eintragen(std::string_view text) {
    int64_t wert;
    if (UeblicheGanzzahl(text, wert)) return ZahlZelle(wert);
    Zelle pen;
    // Pen texts are matched before forms and skip reference counting because they are fest.
    if (FesterPen(text, pen)) return pen;  // fest: ohne Bezugszähler
    Zelle form;
    if (FormErkennen(text, form)) return form;
    uint32_t i = suchenOderAnlegen(text);
    ++eintraege_[i].bezuege;
    return i | TextBit;
}

std::string_view Textvorrat::ansicht(Zelle z, Zellpuffer& puffer) const {
    // The view points into the stored string and stays valid only while that entry keeps its text.
    // Views of number and form cells point into puffer instead.
    if (IstTextzelle(z)) return eintraege_[z & TextNummern].text;
    char* anfang = puffer.zeichen;
    char* ende = puffer.zeichen + sizeof puffer.zeichen;
    char* p = anfang;
    if (IstZahlzelle(z)) {
        p = std::to_chars(p, ende, ZellenZahl(z)).ptr;
    } else if (FormArt(z) == 0) {
        *p++ = 'N';
        p = std::to_chars(p, ende, 10 * static_cast<int64_t>(FormWert(z))).ptr;
    } else {
        const int stellen = FormArt(z);
        const int32_t wert = FormWert(z);
        const int32_t betrag = wert < 0 ? -wert : wert;
        if (wert < 0) *p++ = '-';
        // For wert -1205 with stellen 2, this writes '-' and "12", then ',', then 5 and 0 from
        // back to front, giving "-12,05".
        p = std::to_chars(p, ende, betrag / ZehnHoch[stellen]).ptr;
        *p++ = ',';
        int32_t bruch = betrag % ZehnHoch[stellen];
        for (int k = stellen - 1; k >= 0; --k) {
            p[k] = static_cast<char>('0' + bruch % 10);
            bruch /= 10;
        }
        p += stellen;
    }
    return std::string_view(anfang, static_cast<size_t>(p - anfang));
}

std::string Textvorrat::text(Zelle z) const {
    Zellpuffer puffer;
    return std::string(ansicht(z, puffer));
}

bool Textvorrat::gleich(Zelle z, std::string_view text) const {
    Zellpuffer puffer;
    return ansicht(z, puffer) == text;
}

void Textvorrat::belegen(const Zelle* zellen, size_t n) {
    for (size_t k = 0; k < n; ++k) belegen(zellen[k]);
}

void Textvorrat::freigeben(const Zelle* zellen, size_t n) {
    for (size_t k = 0; k < n; ++k) freigeben(zellen[k]);
}

void Textvorrat::abgeben(uint32_t i) {
    Eintrag& e = eintraege_[i];
    // The count stops at 0 rather than wrapping, so a surplus freigeben does nothing harmful.
    if (e.bezuege > 0) --e.bezuege;
    if (e.bezuege > 0 || e.fest) return;
    // Die Freiliste hat nie mehr Einträge als der Vorrat; reserviert wird sie beim Anlegen nicht,
    // darum hier vorsorglich: scheitert das, bleibt der Text eben stehen
    try {
        frei_.push_back(i);
    } catch (...) {
        return;
    }
    // The slot is already on the free list before it leaves the set, so a failed push_back leaves
    // the entry fully in place.
    menge_.erase(i);
    e.belegt = false;
    // Swapping with an empty string releases the heap buffer, which clear would keep.
    std::string().swap(e.text);
}

void Textvorrat::leeren() {
    menge_.clear();
    // Swapping with empty vectors releases their capacity. festeTexteAnlegen then puts the pen
    // texts back at slots 0..3.
    std::vector<Eintrag>().swap(eintraege_);
    std::vector<uint32_t>().swap(frei_);
    festeTexteAnlegen();
}

size_t Textvorrat::speicherBytes() const {
    // This is an estimate: one pointer per bucket, three pointers per node, and heap text counted
    // only above 15 characters.
    size_t bytes = eintraege_.capacity() * sizeof(Eintrag) + frei_.capacity() * sizeof(uint32_t) +
                   menge_.bucket_count() * sizeof(void*) + menge_.size() * 3 * sizeof(void*);
    for (const Eintrag& e : eintraege_)
        if (e.text.capacity() > 15) bytes += e.text.capacity() + 1;
    return bytes;
}

}  // namespace kelvano
