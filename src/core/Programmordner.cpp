// Findet und legt den Programmordner nach der XDG-Regel an; findet die mitgelieferten Daten.
#include "core/Programmordner.h"

#include <cstdlib>
#include <filesystem>

namespace kelvano {

// Finds where the program keeps its settings and its bundled data. ProgrammOrdner takes
// XDG_CONFIG_HOME only when it is absolute, otherwise HOME/.config, otherwise /tmp; it strips
// trailing slashes and appends /kelvano. ProgrammOrdnerAnlegen creates that folder. DatenOrdner
// prefers share/kelvano two levels above the executable and then the build folder.
// LaufendesProgramm reads /proc/self/exe.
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
    // Checked even if creation reported an error, so an existing folder still counts as success.
    return std::filesystem::is_directory(ordner, fehler);
}

std::string DatenOrdner(const std::string& programmDatei, const std::string& bauOrdner) {
    namespace fs = std::filesystem;
    std::error_code fehler;
    if (!programmDatei.empty()) {
        const fs::path neben =
            fs::path(programmDatei).parent_path().parent_path() / "share" / "kelvano";
        if (fs::is_directory(neben, fehler)) return neben.lexically_normal().string();
    }
    if (!bauOrdner.empty() && fs::is_directory(bauOrdner, fehler)) return bauOrdner;
    return "";
}

std::string LaufendesProgramm() {
    std::error_code fehler;
    const auto pfad = std::filesystem::read_symlink("/proc/self/exe", fehler);
    return fehler ? std::string() : pfad.string();
}

}  // namespace kelvano
