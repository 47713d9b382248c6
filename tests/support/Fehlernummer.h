// Fehlernummer, die ein Aufruf auslöst (0, wenn er ohne Laufzeitfehler durchläuft).
#pragma once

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

}  // namespace kelvano::test
