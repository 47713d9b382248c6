// Aufzeichnende Fakes für Oberfläche, Dateiauswahl und Hauptfenster.
#include "support/Fakes.h"

namespace kelvano::test {

// Records text, title and symbol as a non-question; nothing is shown.
void FakeOberflaeche::meldung(const std::string& text, const std::string& titel, Symbol symbol) {
    meldungen.push_back({text, titel, symbol, false});
}

// Every question is recorded with frage set. Answers come from the front of the queue, and an
// empty queue answers No.
bool FakeOberflaeche::frageJaNein(const std::string& text, const std::string& titel,
                                  Symbol symbol) {
    meldungen.push_back({text, titel, symbol, true});
    if (antworten.empty()) return false;
    bool ja = antworten.front();
    antworten.pop_front();
    return ja;
}

// Records every dialog. An empty queue or a nullopt entry means cancel; otherwise the name comes
// back with the dialog's own filterIndex unchanged.
std::optional<DateiWahl> FakeDateiauswahl::waehlen(const DateiDialog& dialog) {
    dialoge.push_back(dialog);
    if (namen.empty()) return std::nullopt;
    auto name = namen.front();
    namen.pop_front();
    if (!name) return std::nullopt;
    return DateiWahl{*name, dialog.filterIndex};
}

// Records every call in order. Only the three known entries also update the matching flags.
void FakeHauptfenster::menueFreigeben(const std::string& eintrag, bool frei) {
    menue.emplace_back(eintrag, frei);
    if (eintrag == "Speichern") speichernFrei = frei;
    if (eintrag == "SpeichernUnter") speichernUnterFrei = frei;
    if (eintrag == "GCodeSpeichern") gcodeFrei = frei;
}

}  // namespace kelvano::test
