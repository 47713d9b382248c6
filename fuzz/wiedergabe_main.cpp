// Spielt die Korpusdateien eines Fuzz-Ziels ohne libFuzzer ab, damit jeder Testlauf sie prüft.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// Defined by whichever fuzz target is linked with this file; each call gets the bytes of one
// corpus file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse);

namespace {

namespace fs = std::filesystem;

// Eine Datei oder alle Dateien eines Ordners (sortiert, damit jeder Lauf gleich abläuft)
bool Sammeln(const fs::path& pfad, std::vector<fs::path>& dateien) {
    // With an error_code the filesystem calls report failure instead of throwing; a path that is
    // neither a directory nor a regular file returns false.
    std::error_code fehler;
    if (fs::is_directory(pfad, fehler)) {
        std::vector<fs::path> inhalt;
        for (const auto& eintrag : fs::directory_iterator(pfad, fehler))
            if (eintrag.is_regular_file()) inhalt.push_back(eintrag.path());
        // Sorting by path fixes the order, so every run feeds the target the same sequence.
        std::sort(inhalt.begin(), inhalt.end());
        dateien.insert(dateien.end(), inhalt.begin(), inhalt.end());
        return !fehler;
    }
    if (fs::is_regular_file(pfad, fehler)) {
        dateien.push_back(pfad);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> dateien;
    std::vector<fs::path> quellen;
#ifdef KELVANO_KORPUS
    // The built-in corpus comes first, then each path from the command line.
    quellen.emplace_back(KELVANO_KORPUS);
#endif
    for (int i = 1; i < argc; ++i) quellen.emplace_back(argv[i]);
    for (const auto& quelle : quellen) {
        if (!Sammeln(quelle, dateien)) {
            std::fprintf(stderr, "Nicht lesbar: %s\n", quelle.c_str());
            return 2;
        }
    }
    // Ein leerer Korpus wäre ein Test, der nichts prüft
    if (dateien.empty()) {
        std::fputs("Keine Eingaben gefunden\n", stderr);
        return 2;
    }
    for (const auto& datei : dateien) {
        std::ifstream ein(datei, std::ios::binary);
        // Binary mode passes line endings and zero bytes to the target unchanged; an empty file is
        // still a valid input of zero bytes.
        std::vector<char> bytes((std::istreambuf_iterator<char>(ein)),
                                std::istreambuf_iterator<char>());
        if (ein.bad()) {
            std::fprintf(stderr, "Nicht lesbar: %s\n", datei.c_str());
            return 2;
        }
        std::printf("%s (%zu Bytes)\n", datei.c_str(), bytes.size());
        // Flushing first means the file name is already printed if the target aborts on this
        // input.
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu Eingaben ohne Fehler abgespielt\n", dateien.size());
    return 0;
}
