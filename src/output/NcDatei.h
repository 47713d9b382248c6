// Ausgabedatei der NC-Programme: Zeile für Zeile in eine temporäre Datei, erst am Ende umbenannt.
#pragma once

#include <string>
#include <string_view>

namespace kelvano {

// Schreibt Zeilen (UTF-8 im Programm) als Windows-1252 mit CR LF in eine temporäre Datei im
// Ordner des Ziels; fertig() benennt sie über das Ziel um. Wird sie vorher zerstört, verschwindet
// die temporäre Datei und eine alte Datei unter dem Namen bleibt unberührt.
// Fehler: Ordner fehlt 76, schreibgeschützt oder kein Zugriff 75, Datenträger voll 61.
class NcDatei {
  public:
    explicit NcDatei(std::string pfad);
    ~NcDatei();
    NcDatei(const NcDatei&) = delete;
    NcDatei& operator=(const NcDatei&) = delete;

    void zeile(std::string_view text);
    // Schreibt den Rest, schließt und benennt um; danach nimmt die Datei keine Zeilen mehr
    void fertig();
    bool offen() const { return fd_ >= 0; }
    const std::string& pfad() const { return pfad_; }

  private:
    void leeren();
    void verwerfen();

    std::string pfad_;
    std::string temp_;
    std::string puffer_;
    int fd_ = -1;
    unsigned modus_ = 0;
};

}  // namespace kelvano
