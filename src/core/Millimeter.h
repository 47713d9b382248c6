// Millimetertexte der Dialoge und ganze Mikrometer der Tabelle, dezimal genau umgerechnet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvano {

// Ganze Zahl aus wert × 10^stellen eines deutschen Zahltextes ("12,5", "-0,0005", " 3"),
// gerechnet auf den Dezimalziffern selbst: 1,001 mm werden genau 1001 µm, nicht 1000 wie bei
// 1,001 × 1000 in Gleitkomma. abrunden: zur minus Unendlichkeit, sonst zur Null hin.
// Kein Zahltext: nichts; außerhalb von ±9E18: Laufzeitfehler 6.
std::optional<int64_t> DezimalGanz(std::string_view text, int stellen, bool abrunden);

// Speicherform der Materialdaten: floor(mm × 1000)
inline std::optional<int64_t> MikrometerAbgerundet(std::string_view mm) {
    return DezimalGanz(mm, 3, true);
}
// Speicherform der Höhen, Durchmesser und Zustellungen: ganzer Teil von mm × 1000
inline std::optional<int64_t> MikrometerAbgeschnitten(std::string_view mm) {
    return DezimalGanz(mm, 3, false);
}

// µm als mm-Text der Dialoge: Dezimalkomma, ohne Tausenderpunkt und Nullen am Ende
// (12500 → "12,5", 5000 → "5")
std::string MillimeterText(double mikrometer);

}  // namespace kelvano
