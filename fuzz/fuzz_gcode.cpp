// libFuzzer-Ziel: der G-Code-Schreiber auf beliebigen Zeichnungsdateien, mit Konturen und den
// Merkern des Dialogs; nur Laufzeitfehler 6 und 13, und das Programm hat die Form der Blöcke.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "Befehlslauf.h"
#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"
#include "files/Zeichnungsdatei.h"
#include "geometry/Kontur.h"
#include "output/GCodeSchreiben.h"

using namespace kelvano;

namespace {

void Pruefen(bool bedingung) {
    if (!bedingung) std::abort();
}

bool IstZiffer(char z) {
    return z >= '0' && z <= '9';
}

// Eine Zahl der NC-Form: "-", Ziffern, höchstens ein "." mit Ziffern; Betrag bis 10 m in mm
bool NcZahl(std::string_view w) {
    if (w.starts_with('-')) w.remove_prefix(1);
    const size_t punkt = w.find('.');
    const std::string_view ganz = w.substr(0, punkt);
    if (ganz.empty() || ganz.size() > 5) return false;
    for (char z : w)
        if (!IstZiffer(z) && z != '.') return false;
    return punkt == std::string_view::npos ||
           (punkt + 1 < w.size() && w.find('.', punkt + 1) == std::string_view::npos);
}

// Blöcke "N.. G00 …" und "N.. G01 …" ohne Kommentar und Werkzeugtext bestehen nur aus Wörtern
// mit Zahlen; ein F-Wort ist eine ganze Zahl; ein Block "N.. G4x" hat nur G40, G41 oder G42
void BlockPruefen(std::string_view zeile) {
    if (!zeile.starts_with('N') || zeile.find('(') != std::string_view::npos ||
        zeile.find(" T") != std::string_view::npos)
        return;
    const size_t erstes = zeile.find(' ');
    if (erstes == std::string_view::npos) return;
    std::string_view rest = zeile.substr(erstes + 1);
    if (rest.starts_with("G4")) {
        Pruefen(rest == "G40" || rest == "G41" || rest == "G42" || rest == "G40 ");
        return;
    }
    if (!rest.starts_with("G00 ") && !rest.starts_with("G01 ")) return;
    rest.remove_prefix(4);
    while (!rest.empty()) {
        const size_t ende = rest.find(' ');
        const std::string_view wort = rest.substr(0, ende);
        Pruefen(wort.size() >= 2);
        const std::string_view zahl = wort.substr(1);
        if (wort[0] == 'F') {
            for (char z : zahl) Pruefen(IstZiffer(z));
        } else {
            Pruefen(std::string_view("XYZ").find(wort[0]) != std::string_view::npos);
            // Gedreht: "X-" vor einer positiven Zahl
            Pruefen(NcZahl(zahl.starts_with("--") ? zahl.substr(1) : zahl));
        }
        rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const std::string bytes(reinterpret_cast<const char*>(daten), groesse);
    fuzz::Befehlslauf lauf("");
    Programmzustand& z = lauf.z;
    try {
        ZeichnungAusText(z.tabelle, Utf8AusWindows1252(bytes));
    } catch (const Laufzeitfehler&) {
        // Wie "Öffnen": das Gelesene bleibt und wird abgeschlossen
        EndezeileErgaenzen(z.tabelle, z.auswahl);
    }
    // Die Merker aus der Größe: jede Verbindung kommt vor
    GCodeOptionen o;
    o.G40Ausgabe = groesse & 1;
    o.KoordinatenDrehen = groesse & 2;
    o.ZAchseM23M22 = groesse & 4;
    o.VerschiebungX = o.VerschiebungY = 3;
    o.VerschiebungZ = -5;

    std::string text;
    try {
        // Wie "kelvano-cli gcode" und der Wechsel in die Konturbearbeitung
        AlleKonturenBerechnen(z, lauf.ui, lauf.anzeige);
        text = GCodeText(z.tabelle, o, 5);
    } catch (const Laufzeitfehler& f) {
        Pruefen(f.nummer() == Fehler::Ueberlauf || f.nummer() == Fehler::TypenUnvertraeglich);
        return 0;
    }
    Pruefen(text.empty() == (z.tabelle.anzahl() < 2));
    size_t anfang = 0;
    while (anfang < text.size()) {
        const size_t ende = text.find("\r\n", anfang);
        Pruefen(ende != std::string::npos);
        BlockPruefen(std::string_view(text).substr(anfang, ende - anfang));
        anfang = ende + 2;
    }

    // Über die Datei, einmal je Lauf (jedes Schreiben sichert auf den Datenträger): dieselben
    // Bytes wie im Speicher, in Windows-1252
    static bool dateiGeprueft = false;
    if (!dateiGeprueft && !text.empty()) {
        dateiGeprueft = true;
        const std::string pfad =
            (std::filesystem::temp_directory_path() / "kelvano_fuzz_gcode.TXT").string();
        Pruefen(GCodeSchreiben(z.tabelle, o, 5, pfad));
        Pruefen(DateiLesen(pfad) == Windows1252AusUtf8(text));
        std::filesystem::remove(pfad);
    }
    return 0;
}
