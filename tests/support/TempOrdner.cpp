// Temporäre Ordner und rohe Dateizugriffe für Tests.
#include "support/TempOrdner.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kelvano::test {

// mkdtemp fills the XXXXXX in place and creates the folder. If it fails, pfad_ keeps the unfilled
// template text.
TempOrdner::TempOrdner() {
    std::string vorlage = (std::filesystem::temp_directory_path() / "kelvano-test-XXXXXX").string();
    char* ergebnis = ::mkdtemp(vorlage.data());
    pfad_ = ergebnis ? ergebnis : vorlage;
}

// Owner rights are added back on the folder first, so a test that took them away does not block
// remove_all. Errors land in fehler, so nothing is thrown from the destructor.
TempOrdner::~TempOrdner() {
    std::error_code fehler;
    std::filesystem::permissions(pfad_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, fehler);
    std::filesystem::remove_all(pfad_, fehler);
}

// Sorting gives tests a fixed order, since directory_iterator yields entries in no set order.
std::vector<std::string> Eintraege(const std::string& ordner) {
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(ordner))
        namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// lstat reports on a symbolic link itself, not on its target. If the call fails, the
// zero-initialised info gives 0.
unsigned DateiRechte(const std::string& pfad) {
    struct stat info {};
    ::lstat(pfad.c_str(), &info);
    return info.st_mode & 07777;
}

std::string BytesLesen(const std::string& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

void BytesSchreiben(const std::string& pfad, const std::string& bytes) {
    // trunc drops any earlier content, so the file holds exactly these bytes afterwards.
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    datei << bytes;
}

}  // namespace kelvano::test
