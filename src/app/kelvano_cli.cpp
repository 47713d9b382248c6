// Kommandozeilenprogramm auf demselben Kern: Zeichnungen ohne Fenster einlesen und speichern.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/cli/Einstellungen.h"
#include "app/cli/Fahren.h"
#include "app/cli/GCode.h"
#include "core/Befehlskontext.h"
#include "core/Einstellungsdatei.h"
#include "core/Fehlermeldung.h"
#include "core/Programmordner.h"
#include "core/Programmzustand.h"
#include "core/Textdatei.h"
#include "files/Dateibefehle.h"
#include "files/Importbefehle.h"
#include "files/Zeichnungsdatei.h"

namespace kelvano {
namespace {

constexpr const char* Aufruf =
    "Aufruf: kelvano-cli import QUELLE -o ZIEL.KLW [--verbinden] [--einstellungen DATEI]\n"
    "        kelvano-cli gcode QUELLE.KLW -o ZIEL [--g40] [--drehen] [--m23] [--verschiebung X,Y] "
    "[--z Z]\n"
    "        kelvano-cli fahren X,Y,Z [X,Y,Z ...] [--form N] [--tempo XY,Z] [--simulation] ...\n"
    "  QUELLE: *.plt (HPGL), *.dxf (DXF) oder *.KLW (Zeichnung), Groß- und Kleinschreibung egal\n";

// Meldungen, die das Fenster als Kasten zeigt, gehen auf die Standardfehlerausgabe
class CliOberflaeche : public Oberflaeche {
  public:
    explicit CliOberflaeche(bool verbinden) : verbinden_(verbinden) {}
    void meldung(const std::string& text, const std::string& titel, Symbol) override {
        std::fprintf(stderr, "%s%s%s\n", titel.c_str(), titel.empty() ? "" : ": ", text.c_str());
    }
    // Die einzige Frage der Importe ist "Linien verbinden"; sie beantwortet --verbinden
    bool frageJaNein(const std::string&, const std::string&, Symbol) override { return verbinden_; }
    void ereignisseVerarbeiten() override {}
    void mauszeigerSetzen(int) override {}
    void pause(int millisekunden) override {
        ::usleep(static_cast<useconds_t>(millisekunden) * 1000);
    }

  private:
    bool verbinden_;
};

// Der "Dialog" liefert die Quelldatei der Kommandozeile
class CliDateiauswahl : public Dateiauswahl {
  public:
    explicit CliDateiauswahl(std::string name) : name_(std::move(name)) {}
    std::optional<DateiWahl> waehlen(const DateiDialog& dialog) override {
        return DateiWahl{name_, dialog.filterIndex};
    }

  private:
    std::string name_;
};

class CliFortschritt : public Fortschrittsfenster {
  public:
    void zeigen() override {}
    void werte(int, int, int) override {}
    bool abgebrochen() const override { return false; }
    void schliessen() override {}
};

std::string Endung(const std::string& pfad) {
    size_t punkt = pfad.find_last_of('.');
    size_t schnitt = pfad.find_last_of('/');
    if (punkt == std::string::npos || (schnitt != std::string::npos && punkt < schnitt)) return "";
    std::string e = pfad.substr(punkt + 1);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
    return e;
}

int Import(const std::vector<std::string>& args) {
    std::string quelle, ziel, einstellungen;
    bool verbinden = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" && i + 1 < args.size()) {
            ziel = args[++i];
        } else if (a == "--verbinden") {
            verbinden = true;
        } else if (a == "--einstellungen" && i + 1 < args.size()) {
            einstellungen = args[++i];
        } else if (!a.empty() && a[0] != '-' && quelle.empty()) {
            quelle = a;
        } else {
            std::fprintf(stderr, "Unbekanntes Argument: %s\n%s", a.c_str(), Aufruf);
            return 2;
        }
    }
    if (quelle.empty() || ziel.empty()) {
        std::fputs(Aufruf, stderr);
        return 2;
    }
    const std::string art = Endung(quelle);
    if (art != "plt" && art != "dxf" && art != "klw") {
        std::fprintf(stderr, "Unbekannte Art der Quelle: %s\n%s", quelle.c_str(), Aufruf);
        return 2;
    }

    CliOberflaeche ui(verbinden);
    CliDateiauswahl auswahl(quelle);
    StilleAnzeige fenster;
    CliFortschritt fortschritt;
    Programmzustand z;
    Fensteroeffner oeffner;
    Dienste dienste;
    Befehlswache wache;
    Befehlskontext k{z, ui, auswahl, fenster, fenster, oeffner, dienste, wache};
    z.programmOrdner = ProgrammOrdner();
    // Die Datei des Programmordners darf beschädigt sein (gemeldet, es gilt das Gelesene); eine
    // ausdrücklich genannte muss ganz lesbar sein
    switch (CliEinstellungenLaden(z.daten, einstellungen, z.programmOrdner, ui)) {
        case CliEinstellungen::Fehlt:
            return 2;
        case CliEinstellungen::Beschaedigt:
            if (!einstellungen.empty()) return 1;
            break;
        default:
            break;
    }

    bool gut;
    if (art == "plt") {
        gut = BefehlImportHpgl(k);
    } else if (art == "dxf") {
        DxfGedaechtnis gedaechtnis;
        gut = BefehlImportDxf(k, fortschritt, gedaechtnis);
    } else {
        gut = BefehlOeffnen(k);
    }
    if (!gut) return 1;
    // Eine Quelle ohne einen einzigen Punkt (Zufallsbytes, leere DXF-Datei) ist keine Zeichnung:
    // das Ziel bleibt, wie es ist
    if (z.tabelle.anzahl() <= 2) {
        ui.meldung("Die Quelle enthält keine Zeichnung: " + quelle, "Fehler", Symbol::Keins);
        return 1;
    }
    try {
        ZeichnungSpeichern(z.tabelle, ziel, ui);
    } catch (const Laufzeitfehler& fehler) {
        FehlerMelden(ui, fehler);
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace kelvano

int main(int argc, char** argv) try {
    // Eine Datei über der Größengrenze ist ein Schreibfehler (EFBIG), kein Programmende
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "-h" || args[0] == "--help") {
        std::fputs(kelvano::Aufruf, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "gcode") return kelvano::GCodeBefehl({args.begin() + 1, args.end()});
    if (args[0] == "fahren") return kelvano::CliFahren({args.begin() + 1, args.end()});
    if (args[0] != "import") {
        std::fprintf(stderr, "Unbekannter Befehl: %s\n%s", args[0].c_str(), kelvano::Aufruf);
        return 2;
    }
    return kelvano::Import({args.begin() + 1, args.end()});
} catch (const std::bad_alloc&) {
    // Ohne neuen Speicher: der Text steht fest
    std::fputs("Fehler 7: Nicht genügend Speicher\n", stderr);
    return 1;
} catch (const std::exception& fehler) {
    std::fprintf(stderr, "Fehler: %s\n", fehler.what());
    return 1;
}
