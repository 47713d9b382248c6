// Nahtstelle zu den Dialogen zum Öffnen und Speichern von Dateien.
#pragma once

#include <optional>
#include <string>
#include <utility>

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

// Wählt ohne Dialog immer die Datei, die schon feststeht (Programmaufruf, Kommandozeile)
class FesteDateiauswahl : public Dateiauswahl {
  public:
    explicit FesteDateiauswahl(std::string name) : name_(std::move(name)) {}
    std::optional<DateiWahl> waehlen(const DateiDialog& dialog) override {
        return DateiWahl{name_, dialog.filterIndex};
    }

  private:
    std::string name_;
};

}  // namespace kelvano
