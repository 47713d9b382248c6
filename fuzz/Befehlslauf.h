// Für die Fuzz-Ziele: die Eingabe als Datei auf der Platte und ein Befehlskontext ohne Fenster,
// damit auch das Lesen der Datei und die Menübefehle selbst durchlaufen werden.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/Anzeige.h"
#include "core/Befehlskontext.h"
#include "core/Dateiauswahl.h"
#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"
#include "files/Zusammenfassen.h"

namespace kelvano::fuzz {

// Eine Datei je Prozess im Temp-Ordner; jede Eingabe überschreibt sie, am Ende wird sie gelöscht
class Eingabedatei {
  public:
    // endung mit Punkt (".dxf"); die Befehle sehen so einen Namen wie aus dem Dialog
    explicit Eingabedatei(const std::string& endung) {
        std::string muster =
            (std::filesystem::temp_directory_path() / "kelvano_fuzz_XXXXXX").string() + endung;
        int fd = ::mkstemps(muster.data(), static_cast<int>(endung.size()));
        if (fd < 0) std::abort();
        ::close(fd);
        name_ = muster;
    }
    ~Eingabedatei() { ::unlink(name_.c_str()); }
    Eingabedatei(const Eingabedatei&) = delete;
    Eingabedatei& operator=(const Eingabedatei&) = delete;

    const std::string& schreiben(std::string_view bytes) {
        FILE* f = std::fopen(name_.c_str(), "wb");
        if (!f) std::abort();
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
            std::abort();
        if (std::fclose(f) != 0) std::abort();
        return name_;
    }

  private:
    std::string name_;
};

// Fortschrittsfenster, das nichts zeigt und nie abgebrochen wird
class StillerFortschritt : public Fortschrittsfenster {
  public:
    void zeigen() override {}
    void werte(int, int, int) override {}
    bool abgebrochen() const override { return false; }
    void schliessen() override {}
};

// Stille Anzeige, die mitzählt, ob jede Sperre des Hauptfensters wieder aufgehoben wurde
class ZaehlendeAnzeige : public StilleAnzeige {
  public:
    void sperren(bool gesperrt) override { sperren_ += gesperrt ? 1 : -1; }
    int offeneSperren() const { return sperren_; }

  private:
    int sperren_ = 0;
};

// Programmzustand wie nach dem Start ohne Einstellungsdatei, mit stillen Nahtstellen
// (jede Frage, auch "Linien verbinden", wird verneint)
struct Befehlslauf {
    explicit Befehlslauf(const std::string& datei) : auswahl(datei) {
        z.programmOrdner = std::filesystem::temp_directory_path().string();
        StandardwerteSetzen(z.daten, z.programmOrdner);
    }

    // Nach jedem Befehl: keiner läuft mehr, das Hauptfenster ist frei, das Zeichnen erlaubt
    void pruefen() const {
        if (wache.belegt() || anzeige.offeneSperren() != 0 || z.ansicht.ZeichnenGesperrt)
            std::abort();
    }

    Programmzustand z;
    StilleOberflaeche ui;
    FesteDateiauswahl auswahl;
    ZaehlendeAnzeige anzeige;
    Fensteroeffner fenster;
    Dienste dienste;
    Befehlswache wache;
    Befehlskontext k{z, ui, auswahl, anzeige, anzeige, fenster, dienste, wache};
};

}  // namespace kelvano::fuzz
