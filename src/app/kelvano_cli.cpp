// Kommandozeilenprogramm auf demselben Kern: Zeichnungen ohne Fenster einlesen und speichern.

#include <csignal>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/cli/CliNahtstellen.h"
#include "app/cli/Einstellungen.h"
#include "app/cli/Fahren.h"
#include "app/cli/Fraesen.h"
#include "app/cli/GCode.h"
#include "app/cli/Referenz.h"
#include "app/cli/Simulieren.h"
#include "app/cli/Unterbefehle.h"
#include "core/Befehlskontext.h"
#include "core/Einstellungsdatei.h"
#include "core/Fehlermeldung.h"
#include "core/Programmordner.h"
#include "core/Programmzustand.h"
#include "core/Textdatei.h"
#include "files/Dateibefehle.h"
#include "files/Importbefehle.h"
#include "files/Zeichnungsdatei.h"
#include "platform/qt/QtSeriellerPort.h"

namespace kelvano {
namespace {

constexpr const char* ImportAufruf =
    "Aufruf: kelvano-cli import QUELLE -o ZIEL.KLW [--verbinden] [--einstellungen DATEI]\n"
    "  QUELLE: *.plt (HPGL), *.dxf (DXF) oder *.KLW (Zeichnung), Groß- und Kleinschreibung egal\n"
    "  --verbinden: Linien einer DXF-Zeichnung zusammenfassen (\"Ja\" auf \"Linien verbinden\")\n"
    "  --einstellungen: diese Einstellungsdatei statt der des Programmordners\n";
constexpr const char* Aufruf = ImportAufruf;

int Import(const std::vector<std::string>& args, Fortschrittszeile& zeile) {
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
    const DateiArt art = DateiArtNachEndung(quelle);
    if (art == DateiArt::Unbekannt) {
        std::fprintf(stderr, "Unbekannte Art der Quelle: %s\n%s", quelle.c_str(), Aufruf);
        return 2;
    }

    // Die einzige Frage der Importe ist "Linien verbinden"; sie beantwortet --verbinden
    CliOberflaeche ui(zeile, verbinden);
    FesteDateiauswahl auswahl(quelle);
    FortschrittsAnzeige fenster(zeile);
    FortschrittsFenster fortschritt(zeile);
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
    zeile.schritt(art == DateiArt::Zeichnung ? "Zeichnung wird gelesen" : "Daten werden geladen");
    if (art == DateiArt::Hpgl) {
        gut = BefehlImportHpgl(k);
    } else if (art == DateiArt::Dxf) {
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
    zeile.schritt("Zeichnung wird gespeichert");
    try {
        ZeichnungSpeichern(z.tabelle, ziel, ui);
    } catch (const Laufzeitfehler& fehler) {
        FehlerMelden(ui, fehler);
        return 1;
    }
    zeile.fertig();
    return 0;
}

// Die serielle Schnittstelle über QSerialPort an einem festen Gerät
std::unique_ptr<SeriellerPort> SeriellOeffnen(const std::string& geraet) {
    return std::make_unique<QtSeriellerPort>(geraet);
}

int Fahren(const std::vector<std::string>& args, Fortschrittszeile& zeile) {
    return CliFahren(args, zeile, SeriellOeffnen);
}

int Fraesen(const std::vector<std::string>& args, Fortschrittszeile& zeile) {
    return CliFraesen(args, zeile, SeriellOeffnen);
}

}  // namespace
}  // namespace kelvano

int main(int argc, char** argv) try {
    // Eine Datei über der Größengrenze ist ein Schreibfehler (EFBIG), kein Programmende
    std::signal(SIGXFSZ, SIG_IGN);
    using namespace kelvano;
    // Jeder Befehl bringt seinen Aufruftext mit; die Hilfe zeigt sie in dieser Reihenfolge
    static constexpr Unterbefehl befehle[] = {
        {"import", ImportAufruf, Import},          {"gcode", GCodeAufruf, GCodeBefehl},
        {"fahren", FahrenAufruf, Fahren},          {"fraesen", FraesenAufruf, Fraesen},
        {"referenz", ReferenzAufruf, CliReferenz}, {"simulieren", SimulierenAufruf, CliSimulieren},
    };
    return CliAusfuehren(befehle, {argv + 1, argv + argc});
} catch (const std::bad_alloc&) {
    // Ohne neuen Speicher: der Text steht fest
    std::fputs("Fehler 7: Nicht genügend Speicher\n", stderr);
    return 1;
} catch (const std::exception& fehler) {
    std::fprintf(stderr, "Fehler: %s\n", fehler.what());
    return 1;
}
