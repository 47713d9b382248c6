// Findet und legt den Programmordner nach der XDG-Regel an.
#include "core/Programmordner.h"

#include <cstdlib>
#include <filesystem>

namespace kelvano {

std::string ProgrammOrdner() {
    std::string basis;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        basis = xdg;
    } else if (const char* heim = std::getenv("HOME"); heim && *heim) {
        basis = std::string(heim) + "/.config";
    } else {
        basis = "/tmp";
    }
    while (basis.size() > 1 && basis.back() == '/') basis.pop_back();
    return basis + "/kelvano";
}

bool ProgrammOrdnerAnlegen(const std::string& ordner) {
    std::error_code fehler;
    std::filesystem::create_directories(ordner, fehler);
    return std::filesystem::is_directory(ordner, fehler);
}

}  // namespace kelvano
