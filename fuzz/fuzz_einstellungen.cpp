// libFuzzer-Ziel: Leser der Einstellungs- und der Positionsdatei mit beliebigen Bytes, direkt und
// als Datei auf der Platte.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Befehlslauf.h"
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
        // Wie beim Neuschreiben einer beschädigten Datei
        UngueltigeMaschinenwerteErsetzen(d);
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

// Über die Datei: wer sie nicht lesen kann, schreibt sie neu, und danach liest sie sich fehlerfrei;
// eine lesbare Datei bleibt, wie sie ist. Nur für die erste Eingabe eines Laufs: jedes Neuschreiben
// bringt die Datei auf den Datenträger (fsync) und kostete je Eingabe ein Vielfaches des Lesens.
// Dieselben Regeln prüfen Einstellungen() und Positionen_() im Speicher für jede Eingabe.
void Dateien(const std::string& bytes) {
    static bool geprueft = false;
    if (geprueft) return;
    geprueft = true;
    static fuzz::Eingabedatei datei(".INI");
    const std::string& pfad = datei.schreiben(bytes);
    const std::string ordner = std::filesystem::temp_directory_path().string();
    StilleOberflaeche ui;
    Maschinen_Daten erst, wieder;
    bool fehlenErst = false, fehlenWieder = false;
    EinstellungenLesen(erst, fehlenErst, pfad, ordner, ui);
    EinstellungenLesen(wieder, fehlenWieder, pfad, ordner, ui);
    Pruefen(!fehlenWieder);
    if (!fehlenErst) Pruefen(EinstellungenText(wieder) == EinstellungenText(erst));
    // Die aufbewahrte Kopie einer beschädigten Datei bleibt nicht im Temp-Ordner liegen
    std::error_code fehler;
    std::filesystem::remove(BeschaedigteKopie(pfad, 1), fehler);

    datei.schreiben(bytes);
    Positionen p, q;
    PositionenLesen(p, pfad, ui);
    PositionenLesen(q, pfad, ui);
    Pruefen(PositionenText(q) == PositionenText(p));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    std::string bytes(reinterpret_cast<const char*>(daten), groesse);
    std::string text = Utf8AusWindows1252(bytes);
    Einstellungen(text);
    Positionen_(text);
    Dateien(bytes);
    return 0;
}
