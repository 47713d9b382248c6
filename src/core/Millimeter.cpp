// Millimetertexte der Dialoge in ganze µm, über die genauen Zahlen des Zahlenmoduls.
#include "core/Millimeter.h"

#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"

namespace kelvano {

std::optional<int64_t> DezimalGanz(std::string_view text, int stellen, bool abrunden) {
    std::optional<Genau> wert = Genau::Lesen(text);
    if (!wert) return std::nullopt;
    std::optional<int64_t> ganz = wert->malZehnHoch(stellen).ganz(abrunden);
    if (!ganz || *ganz < -9000000000000000000LL || *ganz > 9000000000000000000LL)
        throw Laufzeitfehler(Fehler::Ueberlauf);
    return ganz;
}

std::string MillimeterText(double mikrometer) {
    return ZahlText(mikrometer / 1000);
}

}  // namespace kelvano
