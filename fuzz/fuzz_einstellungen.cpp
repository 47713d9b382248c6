// libFuzzer-Ziel: Leser der Einstellungs- und der Positionsdatei mit beliebigen Bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Einstellungsdatei.h"
#include "core/Laufzeitfehler.h"
#include "core/MaschinenDaten.h"
#include "core/Positionsdatei.h"
#include "core/Textdatei.h"

using namespace kelvano;

namespace {

void Pruefen(bool bedingung) {
    if (!bedingung) std::abort();
}

// Was einmal gelesen wurde, muss sich schreiben und gleich wieder lesen lassen
void Einstellungen(const std::string& text) {
    Maschinen_Daten d;
    try {
        EinstellungenAusText(d, text);
    } catch (const Laufzeitfehler&) {
    }
    Pruefen(d.RampenTabelle.size() == static_cast<size_t>(d.RampenSteps) + 1);
    // So wie die Datei auf der Platte steht (Windows-1252)
    std::string erst = Utf8AusWindows1252(Windows1252AusUtf8(EinstellungenText(d)));
    Maschinen_Daten wieder;
    EinstellungenAusText(wieder, erst);  // darf nicht werfen
    std::string zweit = EinstellungenText(wieder);
    Maschinen_Daten nochmal;
    EinstellungenAusText(nochmal, zweit);
    Pruefen(EinstellungenText(nochmal) == zweit);
}

void Positionen_(const std::string& text) {
    try {
        Positionen p = PositionenAusText(text);
        std::string erst = PositionenText(p);
        Pruefen(PositionenText(PositionenAusText(erst)) == erst);
    } catch (const Laufzeitfehler&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    std::string bytes(reinterpret_cast<const char*>(daten), groesse);
    std::string text = Utf8AusWindows1252(bytes);
    Einstellungen(text);
    Positionen_(text);
    return 0;
}
