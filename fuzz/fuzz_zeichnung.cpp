// libFuzzer-Ziel: Leser der Zeichnungsdatei, direkt und als Datei über "Öffnen", danach Speichern
// und erneutes Lesen des Ergebnisses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Befehlslauf.h"
#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"
#include "files/Dateibefehle.h"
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

// true, wenn der Text bis zum Satz "EN" gelesen wurde
bool Lesen(Punkttabelle& t, const std::string& bytes) {
    try {
        ZeichnungAusText(t, Utf8AusWindows1252(bytes));
        return true;
    } catch (const Laufzeitfehler& f) {
        if (f.nummer() != Fehler::HinterDateiende) std::abort();
        return false;
    }
}

bool Gleich(const Punkttabelle& a, const Punkttabelle& b) {
    if (a.anzahl() != b.anzahl()) return false;
    for (int i = 1; i <= a.anzahl(); ++i)
        if (a.zeileHolen(i).zellen != b.zeileHolen(i).zellen) return false;
    return true;
}

// Dieselben Bytes als Datei über "Öffnen": liest der Text sich direkt, dann gelingt auch der
// Befehl mit genau dieser Tabelle
void Oeffnen(const std::string& bytes, const Punkttabelle* direkt) {
    static fuzz::Eingabedatei datei(".KLW");
    fuzz::Befehlslauf lauf(datei.schreiben(bytes));
    const bool gut = BefehlOeffnen(lauf.k);
    lauf.pruefen();
    if (direkt && (!gut || !Gleich(lauf.z.tabelle, *direkt))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string eingabe(reinterpret_cast<const char*>(data), size);
    Punkttabelle erste;
    const bool ganz = Lesen(erste, eingabe);
    Oeffnen(eingabe, ganz ? &erste : nullptr);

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
