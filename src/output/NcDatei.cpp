// Prüfung des Ziels gegen die Schutzliste und der Strom der NC-Dateien.
#include "output/NcDatei.h"

#include "core/Laufzeitfehler.h"

namespace kelvano {
namespace {

const std::string& Geprueft(const std::string& ziel, const Schutzliste& schutz) {
    ZielPruefen(ziel, schutz);
    return ziel;
}

}  // namespace

void ZielPruefen(const std::string& ziel, const Schutzliste& schutz) {
    for (const GeschuetzteDatei& d : schutz)
        if (DieselbeDatei(ziel, d.pfad))
            throw Laufzeitfehler(Fehler::ZugriffVerweigert,
                                 "Das Programm würde " + d.was + " überschreiben:\n" + ziel);
}

NcDatei::NcDatei(const std::string& pfad, const Schutzliste& schutz)
    : pfad_(Geprueft(pfad, schutz)), strom_(pfad_) {}

}  // namespace kelvano
