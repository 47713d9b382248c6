// Die gemeinsame Fehlermeldung der Datei- und Importbefehle.
#pragma once

#include <exception>
#include <new>
#include <string>

#include "core/Laufzeitfehler.h"
#include "core/Oberflaeche.h"

namespace kelvano {

// Text der Meldung für einen Fehler ("Fehler # 53 wurde ausgelöst von Kelvano XP 2006" ...)
std::string FehlerText(const Laufzeitfehler& fehler);
// Zeigt die Meldung "Fehler" mit OK
void FehlerMelden(Oberflaeche& ui, const Laufzeitfehler& fehler);

// Führt einen Befehl aus; jeder Fehler, auch Speichermangel (7) oder ein anderer innerer Fehler
// (51), kommt als Laufzeitfehler zu beiFehler. Nichts dringt nach außen; false nach einem Fehler.
template <typename Befehl, typename BeiFehler>
bool Abgefangen(Befehl&& befehl, BeiFehler&& beiFehler) {
    try {
        befehl();
        return true;
    } catch (const Laufzeitfehler& f) {
        beiFehler(f);
    } catch (const std::bad_alloc&) {
        beiFehler(SpeicherMangelFehler());  // vorbereitet: braucht keinen Speicher
    } catch (const std::exception&) {
        beiFehler(Laufzeitfehler(51, "Interner Fehler"));
    }
    return false;
}

}  // namespace kelvano
