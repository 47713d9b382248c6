// Die gemeinsame Fehlermeldung der Datei- und Importbefehle.
#pragma once

#include <string>

#include "core/Laufzeitfehler.h"
#include "core/Oberflaeche.h"

namespace kelvano {

// Text der Meldung für einen Fehler ("Fehler # 53 wurde ausgelöst von Kelvano XP 2006" ...)
std::string FehlerText(const Laufzeitfehler& fehler);
// Zeigt die Meldung "Fehler" mit OK
void FehlerMelden(Oberflaeche& ui, const Laufzeitfehler& fehler);

}  // namespace kelvano
