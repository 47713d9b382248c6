// Genaues Rechnen mit Dezimalzahlen in 128 Bit, mit dem double als Ausweg bei Überlauf.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"

namespace kelvano {
namespace {

// Largest number of decimal places an exact value may have; 10^38 still fits the signed 128-bit
// type because 2^127 is about 1.7 × 10^38.
constexpr int MaxStellen = 38;

// 10^0 .. 10^38 (10^38 < 2^127)
struct Zehnerpotenzen {
    Ganz128 p[MaxStellen + 1];
    // The constexpr constructor fills the table at compile time; `p()` zero-initialises the array
    // first, which a constexpr constructor needs before the loop writes it.
    constexpr Zehnerpotenzen() : p() {
        p[0] = 1;
        for (int k = 1; k <= MaxStellen; ++k) p[k] = p[k - 1] * 10;
    }
};
constexpr Zehnerpotenzen Zehn;

// Genau darstellbare double-Zehnerpotenzen 10^0 .. 10^22
constexpr double ZehnD[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Returns true only when the product fits; callers treat false as "no longer exact" and fall back
// to the double.
bool Mal(Ganz128 a, Ganz128 b, Ganz128& ergebnis) {
    return !__builtin_mul_overflow(a, b, &ergebnis);
}

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// floor(z / 10^s) für s in 0 .. 38
Ganz128 Abrunden(Ganz128 z, int s) {
    // C++ integer division truncates toward zero, so a negative value with a remainder is one too
    // high: z = −15, s = 1 gives −15 / 10 = −1, remainder −5, so q becomes −2 = floor(−1.5).
    const Ganz128 p = Zehn.p[s];
    Ganz128 q = z / p;
    if (z % p != 0 && z < 0) --q;
    return q;
}

// Der richtig gerundete double zu z / 10^s
double AlsDouble(Ganz128 z, int s) {
    // When |z| < 2^53 and s ≤ 22, both z and 10^s are exact doubles, so a single division rounds
    // correctly: z = 1001, s = 3 gives 1001 / 1000.
    constexpr Ganz128 Grenze = Ganz128{1} << 53;
    if (z > -Grenze && z < Grenze && s <= 22) return static_cast<double>(z) / ZehnD[s];
    // Lange Ziffernfolgen: als Text "ziffern e-stellen" richtig gerundet lesen
    char puffer[64];
    // Digits are written backwards from the end of the buffer; 39 digits plus a sign fit easily in
    // 64 bytes.
    char* p = puffer + sizeof puffer;
    const bool negativ = z < 0;
    // Negating in the unsigned type keeps the most negative 128-bit value from overflowing.
    Natuerlich128 betrag = negativ ? -static_cast<Natuerlich128>(z) : static_cast<Natuerlich128>(z);
    do {
        *--p = static_cast<char>('0' + static_cast<int>(betrag % 10));
        betrag /= 10;
    } while (betrag != 0);
    if (negativ) *--p = '-';
    std::string text(p, puffer + sizeof puffer);
    text += "e-" + std::to_string(s);
    double wert = 0;
    // `from_chars` in its default general format reads text like "12345e-40" and rounds correctly,
    // which the fast path cannot do for long digit strings.
    std::from_chars(text.data(), text.data() + text.size(), wert);
    return wert;
}

}  // namespace

Genau Genau::Dezimal(int64_t ziffern, int stellen) {
    // `Dezimal` turns the places into a negative power of ten; more than 38 places falls back to a
    // double inside `malZehnHoch`.
    return Genau(ziffern).malZehnHoch(-stellen);
}

Genau Genau::Gleitkomma(double wert) {
    Genau g;
    g.genau_ = false;
    g.d_ = wert;
    return g;
}

Genau Genau::Ganzzahlig(double wert) {
    // NaN fails the `trunc` comparison and infinity fails the 9e18 bound, which also keeps the
    // cast inside the int64 range (about 9.22e18); both become `Gleitkomma`.
    if (wert == std::trunc(wert) && std::fabs(wert) < 9e18)
        return Genau(static_cast<int64_t>(wert));
    return Gleitkomma(wert);
}

std::optional<Genau> Genau::Lesen(std::string_view text) {
    // Was eine Zahl ist und was überläuft, entscheidet dieselbe Lesart wie für double
    const std::optional<double> d = GebietsZahlOptional(text);
    if (!d) return std::nullopt;
    // Die Ziffern selbst: Vorzeichen, ganzer Teil (Tausenderpunkte überspringen), Komma,
    // Nachkommastellen, Exponent
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negativ = false;
    // The sign is remembered and the digits are built up as a positive magnitude, then negated at
    // the end.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativ = text[i++] == '-';
    Ganz128 z = 0;
    int stellen = 0;
    bool komma = false, genau = true;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A "." is only skipped here, anywhere in the digits; `GebietsZahlOptional` above has
        // already accepted the text.
        if (c == '.') continue;
        if (c == ',') {
            komma = true;
            continue;
        }
        if (!IstZiffer(c)) break;
        // After an overflow the loop keeps running so that `i` still reaches the exponent; the
        // result will come from the double.
        if (!Mal(z, 10, z) || __builtin_add_overflow(z, c - '0', &z)) genau = false;
        // Only digits after the comma count as places: "1,001" gives z = 1001, stellen = 3.
        if (komma) ++stellen;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        // Exponent: "E-05", "d+3"
        ++i;
        bool minus = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
        long long e = 0;
        for (; i < text.size() && IstZiffer(text[i]); ++i)
            e = std::min(e * 10 + (text[i] - '0'), 100000LL);
        // A positive exponent removes places: "5E-02" gives z = 5, stellen = 2, that is 0,05.
        stellen -= static_cast<int>(minus ? -e : e);
    }
    // Negative places mean a whole number times a power of ten: "1,5E+03" gives z = 15, stellen =
    // −2, so z becomes 1500 with 0 places.
    if (stellen < 0) {
        if (stellen < -MaxStellen || !Mal(z, Zehn.p[-stellen], z)) genau = false;
        stellen = 0;
    }
    // Nullen am Ende der Nachkommastellen kosten nur Platz
    while (genau && stellen > 0 && z % 10 == 0) {
        z /= 10;
        --stellen;
    }
    // When the value can't be held exactly, the double read above is used.
    if (!genau || stellen > MaxStellen) return Gleitkomma(*d);
    Genau g;
    g.z_ = negativ ? -z : z;
    g.s_ = stellen;
    return g;
}

Genau Genau::AusText(std::string_view text) {
    std::optional<Genau> g = Lesen(text);
    if (!g) throw Laufzeitfehler(Fehler::TypenUnvertraeglich);
    return *g;
}

bool Genau::angleichen(const Genau& a, const Genau& b, Ganz128& za, Ganz128& zb, int& s) {
    za = a.z_;
    zb = b.z_;
    // Both values are scaled to the larger number of places: 1,5 (15, 1) + 0,25 (25, 2) gives 150
    // + 25 = 175 with 2 places, that is 1,75.
    s = std::max(a.s_, b.s_);
    return Mal(za, Zehn.p[s - a.s_], za) && Mal(zb, Zehn.p[s - b.s_], zb);
}

Genau Genau::operator+(const Genau& b) const {
    Ganz128 za, zb;
    int s;
    Genau g;
    if (genau_ && b.genau_ && angleichen(*this, b, za, zb, s) &&
        !__builtin_add_overflow(za, zb, &g.z_)) {
        g.s_ = s;
        return g;
    }
    // If either value is inexact or the sum overflows, the nearest doubles are added.
    return Gleitkomma(wert() + b.wert());
}

Genau Genau::operator-(const Genau& b) const {
    return *this + (-b);
}

Genau Genau::operator-() const {
    // The most negative 128-bit value has no positive counterpart, so it goes to the double.
    if (!genau_ || z_ == std::numeric_limits<Ganz128>::min()) return Gleitkomma(-wert());
    Genau g = *this;
    g.z_ = -z_;
    return g;
}

Genau Genau::operator*(const Genau& b) const {
    Genau g;
    // The places add: 1,5 × 0,25 is 15 × 25 = 375 with 3 places, that is 0,375.
    if (genau_ && b.genau_ && s_ + b.s_ <= MaxStellen && Mal(z_, b.z_, g.z_)) {
        g.s_ = s_ + b.s_;
        return g;
    }
    return Gleitkomma(wert() * b.wert());
}

Genau Genau::malZehnHoch(int k) const {
    if (!genau_) return Gleitkomma(wert() * std::pow(10.0, k));
    Genau g = *this;
    // A k of zero or less only adds places; going past 38 places falls to the double below.
    if (k <= 0) {
        g.s_ = s_ - k;
        if (g.s_ <= MaxStellen) return g;
    } else if (k <= s_) {
        g.s_ = s_ - k;
        return g;
    } else if (k - s_ <= MaxStellen && Mal(z_, Zehn.p[k - s_], g.z_)) {
        g.s_ = 0;
        return g;
    }
    return Gleitkomma(wert() * std::pow(10.0, k));
}

bool Genau::operator<(const Genau& b) const {
    Ganz128 za, zb;
    int s;
    // Values are compared exactly on a common scale; if that overflows, their nearest doubles are
    // compared.
    if (genau_ && b.genau_ && angleichen(*this, b, za, zb, s)) return za < zb;
    return wert() < b.wert();
}

bool Genau::operator==(const Genau& b) const {
    Ganz128 za, zb;
    int s;
    if (genau_ && b.genau_ && angleichen(*this, b, za, zb, s)) return za == zb;
    return wert() == b.wert();
}

double Genau::abgerundet() const {
    if (!genau_) return std::floor(d_);
    // The floor is exact; only converting it to double can round, beyond 2^53.
    return static_cast<double>(Abrunden(z_, s_));
}

double Genau::abgeschnitten() const {
    if (!genau_) return std::trunc(d_);
    // Integer division truncates toward zero, which is exactly `Fix`.
    return static_cast<double>(z_ / Zehn.p[s_]);
}

bool Genau::ziffern(int64_t& ziffern, int& stellen) const {
    if (!genau_ || z_ < std::numeric_limits<int64_t>::min() ||
        z_ > std::numeric_limits<int64_t>::max())
        return false;
    ziffern = static_cast<int64_t>(z_);
    stellen = s_;
    return true;
}

std::optional<int64_t> Genau::ganz(bool abrunden) const {
    if (!genau_) {
        const double g = abrunden ? std::floor(d_) : std::trunc(d_);
        // This bound keeps the cast inside int64; NaN fails the comparison and gives nothing.
        if (!(std::fabs(g) < 9.2e18)) return std::nullopt;
        return static_cast<int64_t>(g);
    }
    const Ganz128 q = abrunden ? Abrunden(z_, s_) : z_ / Zehn.p[s_];
    if (q < std::numeric_limits<int64_t>::min() || q > std::numeric_limits<int64_t>::max())
        return std::nullopt;
    return static_cast<int64_t>(q);
}

double Genau::wert() const {
    return genau_ ? AlsDouble(z_, s_) : d_;
}

double AbgerundetGeteilt(const Genau& a, const Genau& b) {
    // a / b = (za · 10^sb) / (zb · 10^sa)
    Ganz128 zaehler, nenner;
    // Multiplying by the powers clears both scales so that a single integer division remains.
    if (a.genau_ && b.genau_ && b.z_ != 0 && Mal(a.z_, Zehn.p[b.s_], zaehler) &&
        Mal(b.z_, Zehn.p[a.s_], nenner)) {
        // A positive denominator lets the remainder's sign follow the numerator; the most negative
        // numerator can't be negated, so it takes the double path.
        if (nenner < 0) {
            if (zaehler == std::numeric_limits<Ganz128>::min())
                return std::floor(a.wert() / b.wert());
            zaehler = -zaehler;
            nenner = -nenner;
        }
        Ganz128 q = zaehler / nenner;
        // a = −1,5, b = 0,4: zaehler = −15 × 10 = −150, nenner = 4 × 10 = 40, q = −3, remainder
        // −30 ≠ 0, so the result is −4 = floor(−3.75).
        if (zaehler % nenner != 0 && zaehler < 0) --q;
        return static_cast<double>(q);
    }
    // When b is zero, double division gives ±infinity or NaN, and `floor` passes that through.
    return std::floor(a.wert() / b.wert());
}

}  // namespace kelvano
