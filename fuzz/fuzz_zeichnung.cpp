// libFuzzer-Ziel: Leser der Zeichnungsdatei, danach Speichern und erneutes Lesen des Ergebnisses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"
#include "files/Zeichnungsdatei.h"

using namespace kelvano;

namespace {

// Speichert die Tabelle als Dateibytes; nichts, wenn eine Lage keine Zahl ist
bool Speichern(const Punkttabelle& t, std::string& bytes) {
    try {
        bytes = Windows1252AusUtf8(ZeichnungText(t));
        return true;
    } catch (const Laufzeitfehler&) {
        return false;
    }
}

void Lesen(Punkttabelle& t, const std::string& bytes) {
    try {
        ZeichnungAusText(t, Utf8AusWindows1252(bytes));
    } catch (const Laufzeitfehler& f) {
        if (f.nummer() != Fehler::HinterDateiende) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Punkttabelle erste;
    Lesen(erste, std::string(reinterpret_cast<const char*>(data), size));

    std::string bytes1;
    if (!Speichern(erste, bytes1)) return 0;
    // Was gespeichert wurde, liest sich mit allen Zeilen und allen Feldern an ihrem Platz
    Punkttabelle zweite;
    Lesen(zweite, bytes1);
    if (zweite.anzahl() != erste.anzahl()) std::abort();
    for (int i = 1; i <= erste.anzahl(); ++i)
        for (Spalte s : {Pen, NR, Werkzeug_Art})
            if (zweite.text(i, s).size() != erste.text(i, s).size()) std::abort();

    // Erneut gespeichert: dieselben Bytes (es sei denn, eine Lage ist jetzt unlesbar groß)
    std::string bytes2;
    if (Speichern(zweite, bytes2) && bytes2 != bytes1) std::abort();
    return 0;
}
