// Zahlenform der NC-Programme und Zeilenpuffer.
#include "output/NcZeile.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kelvano {
namespace {

// The buffer holds 24 characters, and a long long needs at most 20 including the sign, so to_chars
// always fits and ptr marks the end.
void GanzAnhaengen(std::string& s, long long wert) {
    char puffer[24];
    auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
    s.append(puffer, ende);
}

}  // namespace

void NcZahlAnhaengen(std::string& s, double wert) {
    // −0 compares equal to 0 and lands here, so it prints as "0" like 0; NaN and infinities also
    // become "0".
    if (wert == 0 || !std::isfinite(wert)) {
        s += '0';
        return;
    }
    // Whole values under 1e15 convert exactly to long long and print without a fraction, e.g. -3.0
    // → "-3".
    if (std::fabs(wert) < 1e15 && wert == std::trunc(wert)) {
        GanzAnhaengen(s, static_cast<long long>(wert));
        return;
    }
    // 15 gültige Stellen: d.dddddddddddddde±x
    char puffer[40];
    // Precision 14 in scientific form gives 15 significant digits, e.g. 12.5 →
    // "1.25000000000000e+01".
    auto ergebnis =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 14);
    const char* p = puffer;
    if (*p == '-') {
        s += '-';
        ++p;
    }
    char ziffern[16];
    int n = 0;
    // Copies the mantissa digits without the point; at most 15 digits, so ziffern[16] suffices.
    while (*p != 'e') {
        if (*p != '.') ziffern[n++] = *p;
        ++p;
    }
    // atoi reads the signed exponent after 'e', e.g. "+01" → 1 or "-03" → -3.
    int exponent = std::atoi(p + 1);
    (void)ergebnis;
    while (n > 1 && ziffern[n - 1] == '0') --n;
    // The first exponent+1 digits go before the point, padded with '0'. For 12.5, "125" with
    // exponent 1 gives "12" and ".5"; for 1e16, "1" gets 16 zeros.
    if (exponent >= 0) {
        const int ganz = exponent + 1;
        for (int i = 0; i < ganz; ++i) s += i < n ? ziffern[i] : '0';
        if (n > ganz) {
            s += '.';
            s.append(ziffern + ganz, static_cast<size_t>(n - ganz));
        }
    } else {
        // 0.001 has digits "1" and exponent -3: "0." plus two zeros plus "1" gives "0.001".
        s += "0.";
        s.append(static_cast<size_t>(-exponent - 1), '0');
        s.append(ziffern, static_cast<size_t>(n));
    }
}

void NcMikrometerAnhaengen(std::string& s, int64_t mikrometer) {
    // From ±1e15 µm on, the value goes through the double form.
    if (mikrometer >= 1000000000000000 || mikrometer <= -1000000000000000) {
        NcZahlAnhaengen(s, static_cast<double>(mikrometer) / 1000);
        return;
    }
    if (mikrometer < 0) s += '-';
    const uint64_t betrag =
        mikrometer < 0 ? 0 - static_cast<uint64_t>(mikrometer) : static_cast<uint64_t>(mikrometer);
    GanzAnhaengen(s, static_cast<long long>(betrag / 1000));
    // For 1500 µm the integer part is "1" and the rest is 500, written as "500" and trimmed to
    // "5", giving "1.5". For -250 the result is "-0.25".
    unsigned rest = static_cast<unsigned>(betrag % 1000);
    if (rest == 0) return;
    char nachkomma[4] = {static_cast<char>('0' + rest / 100),
                         static_cast<char>('0' + rest / 10 % 10),
                         static_cast<char>('0' + rest % 10), 0};
    size_t stellen = 3;
    while (nachkomma[stellen - 1] == '0') --stellen;
    s += '.';
    s.append(nachkomma, stellen);
}

std::string NcZahlText(double wert) {
    std::string s;
    NcZahlAnhaengen(s, wert);
    return s;
}

NcZeile& NcZeile::satz(int64_t nummer) {
    text_ += 'N';
    GanzAnhaengen(text_, static_cast<long long>(nummer));
    return *this;
}

// Only the newly appended part is scanned, so text already in the line stays unchanged.
NcZeile& NcZeile::zelle(std::string_view t) {
    const size_t von = text_.size();
    text_ += t;
    for (size_t i = von; i < text_.size(); ++i)
        if (text_[i] == '\r' || text_[i] == '\n') text_[i] = ' ';
    return *this;
}

void NcZeile::kommaZuPunkt(size_t von) {
    for (size_t i = von; i < text_.size(); ++i)
        if (text_[i] == ',') text_[i] = '.';
}

}  // namespace kelvano
