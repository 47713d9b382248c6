// Ein temporärer Ordner für Tests, der mit seinem Inhalt wieder verschwindet.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelvano::test {

class TempOrdner {
  public:
    TempOrdner();
    ~TempOrdner();
    TempOrdner(const TempOrdner&) = delete;
    TempOrdner& operator=(const TempOrdner&) = delete;
    const std::string& pfad() const { return pfad_; }
    std::string datei(const std::string& name) const { return pfad_ + "/" + name; }

  private:
    std::string pfad_;
};

// Namen der Einträge eines Ordners, sortiert
std::vector<std::string> Eintraege(const std::string& ordner);

// Rechte einer Datei (die Bits 07777), ohne einem Verweis zu folgen
unsigned DateiRechte(const std::string& pfad);

// Bytes einer Datei lesen und schreiben (ohne Umwandlung)
std::string BytesLesen(const std::string& pfad);
void BytesSchreiben(const std::string& pfad, const std::string& bytes);

}  // namespace kelvano::test
