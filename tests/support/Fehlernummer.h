// Fehlernummer (und Text), die ein Aufruf auslöst (0, wenn er ohne Laufzeitfehler durchläuft).
#pragma once

#include <string>
#include <utility>

#include "core/Laufzeitfehler.h"

namespace kelvano::test {

int FehlerNummer(auto&& aufruf) {
    try {
        aufruf();
    } catch (const Laufzeitfehler& f) {
        return f.nummer();
    }
    return 0;
}

// Nummer und Text des Laufzeitfehlers eines Aufrufs ({0, ""} ohne Fehler)
std::pair<int, std::string> FehlerMitText(auto&& aufruf) {
    try {
        aufruf();
    } catch (const Laufzeitfehler& f) {
        return {f.nummer(), f.beschreibung()};
    }
    return {0, ""};
}

}  // namespace kelvano::test
