// Ausgabedatei der NC-Programme: sicher geschrieben, nie über die Zeichnung oder die Einstellungen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Textdatei.h"

namespace kelvano {

// Eine Datei, die ein NC-Programm nie ersetzen darf, und was sie ist ("die offene Zeichnung")
struct GeschuetzteDatei {
    std::string pfad;
    std::string was;
};
using Schutzliste = std::vector<GeschuetzteDatei>;

// Ist ziel eine der Dateien (dieselbe Datei, nicht derselbe Text: Verweise und harte Verweise
// zählen mit), gibt es Laufzeitfehler 70 mit dem Text "Das Programm würde … überschreiben".
void ZielPruefen(const std::string& ziel, const Schutzliste& schutz);

// Schreibt Zeilen (UTF-8 im Programm) als Windows-1252 mit CR LF über TextDateiStrom: erst
// fertig() ersetzt das Ziel. Wird sie vorher zerstört oder scheitert ein Schreiben, verschwindet
// die temporäre Datei, eine alte Datei unter dem Namen bleibt unberührt und weitere Zeilen werden
// abgewiesen. Fehler wie SichereDatei; ein Ziel aus der Schutzliste: 70, bevor etwas entsteht.
class NcDatei {
  public:
    explicit NcDatei(const std::string& pfad, const Schutzliste& schutz = {});

    void zeile(std::string_view text) { strom_.zeile(text); }
    // Schreibt den Rest, sichert und benennt um; danach nimmt die Datei keine Zeilen mehr
    void fertig() { strom_.abschliessen(); }
    bool offen() const { return strom_.offen(); }
    const std::string& pfad() const { return pfad_; }

  private:
    std::string pfad_;
    TextDateiStrom strom_;
};

}  // namespace kelvano
