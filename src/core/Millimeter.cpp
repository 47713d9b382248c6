// Dezimal genaue Umrechnung von mm-Texten in ganze µm.
#include "core/Millimeter.h"

#include <cmath>
#include <cstddef>

#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"

namespace kelvano {
namespace {

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// Der Umweg über Gleitkomma für Schreibweisen, die die Felder nicht erzeugen ("1.234,5", "5E-05")
std::optional<int64_t> UeberGleitkomma(std::string_view text, int stellen, bool abrunden) {
    std::optional<double> wert = GebietsZahlOptional(text);
    if (!wert) return std::nullopt;
    double ganz = *wert * std::pow(10.0, stellen);
    ganz = abrunden ? std::floor(ganz) : std::trunc(ganz);
    if (!(std::fabs(ganz) < 9e18)) throw Laufzeitfehler(6);
    return static_cast<int64_t>(ganz);
}

}  // namespace

std::optional<int64_t> DezimalGanz(std::string_view text, int stellen, bool abrunden) {
    // Form der Felder: Leerzeichen, Vorzeichen, Ziffern, höchstens ein Komma, Ziffern, Leerzeichen
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativ = text[i++] == '-';
    int64_t ganz = 0;
    int ziffern = 0, nachkomma = -1;  // -1: noch kein Komma
    bool rest = false;                // Ziffern ungleich 0 jenseits der verlangten Stellen
    for (; i < text.size() && (IstZiffer(text[i]) || text[i] == ','); ++i) {
        if (text[i] == ',') {
            if (nachkomma >= 0) return UeberGleitkomma(text, stellen, abrunden);
            nachkomma = 0;
            continue;
        }
        ++ziffern;
        if (nachkomma >= 0 && nachkomma++ >= stellen) {
            rest = rest || text[i] != '0';
            continue;
        }
        if (ganz > 900000000000000000LL) return UeberGleitkomma(text, stellen, abrunden);
        ganz = ganz * 10 + (text[i] - '0');
    }
    while (i < text.size() && text[i] == ' ') ++i;
    if (i != text.size() || ziffern == 0) return UeberGleitkomma(text, stellen, abrunden);
    for (int s = nachkomma < 0 ? 0 : nachkomma; s < stellen; ++s) {
        if (ganz > 900000000000000000LL) return UeberGleitkomma(text, stellen, abrunden);
        ganz *= 10;
    }
    if (!negativ) return ganz;
    return -ganz - (abrunden && rest ? 1 : 0);
}

std::string MillimeterText(double mikrometer) {
    return ZahlText(mikrometer / 1000);
}

}  // namespace kelvano
