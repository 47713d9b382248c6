// Pfade der drei Einstellungsdateien im Programmordner.
#include "core/Programmzustand.h"

#include "core/Programmordner.h"

namespace kelvano {

// Builds the paths of the settings, position and G-code option files by joining programmOrdner,
// which has no trailing slash, to the fixed file names.
std::string Programmzustand::einstellungsDatei() const {
    return programmOrdner + "/" + EinstellungsDateiName;
}
std::string Programmzustand::positionsDatei() const {
    return programmOrdner + "/" + PositionsDateiName;
}
std::string Programmzustand::gcodeOptionenDatei() const {
    return programmOrdner + "/" + GCodeOptionenDateiName;
}

}  // namespace kelvano
