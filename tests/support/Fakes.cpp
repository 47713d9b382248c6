// Aufzeichnende Fakes für Oberfläche, Dateiauswahl und Hauptfenster.
#include "support/Fakes.h"

namespace kelvano::test {

void FakeOberflaeche::meldung(const std::string& text, const std::string& titel, Symbol symbol) {
    meldungen.push_back({text, titel, symbol, false});
}

bool FakeOberflaeche::frageJaNein(const std::string& text, const std::string& titel,
                                  Symbol symbol) {
    meldungen.push_back({text, titel, symbol, true});
    if (antworten.empty()) return false;
    bool ja = antworten.front();
    antworten.pop_front();
    return ja;
}

std::optional<DateiWahl> FakeDateiauswahl::waehlen(const DateiDialog& dialog) {
    dialoge.push_back(dialog);
    if (namen.empty()) return std::nullopt;
    auto name = namen.front();
    namen.pop_front();
    if (!name) return std::nullopt;
    return DateiWahl{*name, dialog.filterIndex};
}

void FakeHauptfenster::menueFreigeben(MenueEintrag eintrag, bool frei) {
    switch (eintrag) {
        case MenueEintrag::Speichern:
            speichernFrei = frei;
            break;
        case MenueEintrag::SpeichernUnter:
            speichernUnterFrei = frei;
            break;
        case MenueEintrag::GCodeSpeichern:
            gcodeFrei = frei;
            break;
    }
}

}  // namespace kelvano::test
