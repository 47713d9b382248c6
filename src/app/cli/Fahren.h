// "kelvano-cli fahren": Strecken wie im Handfenster fahren, ohne Fenster.
#pragma once

#include <string>
#include <vector>

namespace kelvano {

// Argumente nach "fahren"; Rückgabe 0 gut, 1 Fahrt angehalten, 2 falscher Aufruf
int CliFahren(const std::vector<std::string>& args);

}  // namespace kelvano
