// Nahtstelle zu den Dialogen zum Öffnen und Speichern von Dateien.
#pragma once

#include <optional>
#include <string>

namespace kelvano {

struct DateiDialog {
    std::string titel;
    std::string filter;       // "KLV Datei|*.KLW", Paare aus Beschreibung und Muster
    int filterIndex = 1;      // ab 1
    std::string startOrdner;  // Ordner oder Datei, in deren Ordner der Dialog beginnt
    std::string dateiName;    // vorgegebener Name
    bool speichern = false;   // Speicherdialog statt Öffnen
};

struct DateiWahl {
    std::string name;  // gewählter Name, wie ihn der Benutzer bestätigt hat
    int filterIndex = 1;
};

class Dateiauswahl {
  public:
    virtual ~Dateiauswahl() = default;
    // Zeigt den Dialog; nichts bei Abbruch
    virtual std::optional<DateiWahl> waehlen(const DateiDialog& dialog) = 0;
};

}  // namespace kelvano
