// Fakes der Nahtstellen: zeichnen jeden Aufruf auf und antworten nach Drehbuch.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Anzeige.h"
#include "core/Befehlskontext.h"
#include "core/Dateiauswahl.h"
#include "core/Oberflaeche.h"

namespace kelvano::test {

// One recorded message or question. frage tells a meldungen entry from frageJaNein apart from one
// from meldung.
struct Meldung {
    std::string text;
    std::string titel;
    Symbol symbol;
    bool frage = false;
};

// Records every call and answers questions from antworten. No method blocks or sleeps.
class FakeOberflaeche : public Oberflaeche {
  public:
    void meldung(const std::string& text, const std::string& titel, Symbol symbol) override;
    bool frageJaNein(const std::string& text, const std::string& titel, Symbol symbol) override;
    // Counts event rounds instead of processing events.
    void ereignisseVerarbeiten() override { ++ereignisRunden; }
    void mauszeigerSetzen(int form) override { zeiger.push_back(form); }
    // Pauses are only recorded. Subclasses override this to sleep or to advance a simulated clock.
    void pause(int millisekunden) override { pausen.push_back(millisekunden); }

    std::vector<Meldung> meldungen;
    std::deque<bool> antworten;  // Antworten auf Fragen; leer: Nein
    std::vector<int> zeiger;
    std::vector<int> pausen;
    // Only counts calls to ereignisseVerarbeiten.
    long ereignisRunden = 0;
    // Letzter gesetzter Zeiger (0, wenn keiner)
    int letzterZeiger() const { return zeiger.empty() ? 0 : zeiger.back(); }
};

// Returns scripted names in order and records each dialog it was given.
class FakeDateiauswahl : public Dateiauswahl {
  public:
    std::optional<DateiWahl> waehlen(const DateiDialog& dialog) override;
    std::vector<DateiDialog> dialoge;
    std::deque<std::optional<std::string>> namen;  // leer oder nullopt: Abbruch
};

// Anzeige und Bedienung des Hauptfensters
class FakeHauptfenster : public Anzeige, public Bedienung {
  public:
    // Keeps only the last title.
    void titelSetzen(const std::string& t) override { titel = t; }
    // Also mirrors three known entries into the flags below.
    void menueFreigeben(const std::string& eintrag, bool frei) override;
    void datenAnsichtFreischalten() override { datenAnsichtFrei = true; }
    void meldungsfeld(const std::string& text) override { meldungsfelder.push_back(text); }
    // Keeps the last text and counts calls, so tests can check how often the count was shown.
    void anzahlZeigen(const std::string& text) override {
        anzahl = text;
        ++anzahlAufrufe;
    }
    void auswahlZeigen(const std::string& text) override {
        auswahl = text;
        auswahlVerlauf.push_back(text);
    }
    void punktNrZeigen(const std::string& text) override { punktNr = text; }
    void positionZeigen(const std::string& x, const std::string& y) override {
        positionX = x;
        positionY = y;
    }
    void neuZeichnen() override { ++neuGezeichnet; }
    void ansichtZuruecksetzen() override { ++ansichtZurueckgesetzt; }
    void zeichenbereichZeigen() override { ++zeichenbereichGezeigt; }
    void modusZeigen(int modus) override { modi.push_back(modus); }
    // Keeps the current lock state and the full history of locks and unlocks.
    void sperren(bool g) override {
        gesperrt = g;
        sperrungen.push_back(g);
    }

    std::string titel;
    // Changed only by menueFreigeben for Speichern, SpeichernUnter and GCodeSpeichern, and all
    // false until then.
    bool speichernFrei = false, speichernUnterFrei = false, gcodeFrei = false;
    bool datenAnsichtFrei = false;
    std::vector<std::string> meldungsfelder;
    std::string anzahl, auswahl, punktNr, positionX, positionY;
    std::vector<std::string> auswahlVerlauf;  // jeder Text, der in "Auswahl :" stand
    long anzahlAufrufe = 0;
    int neuGezeichnet = 0, ansichtZurueckgesetzt = 0, zeichenbereichGezeigt = 0;
    bool gesperrt = false;
    std::vector<bool> sperrungen;
    std::vector<int> modi;                            // gezeigte Bearbeitungsmodi
    std::vector<std::pair<std::string, bool>> menue;  // jede Freigabe der Reihe nach
    // Was das Hauptfenster sonst für die Befehle hält
    Fensteroeffner oeffner;
    Dienste dienste;
    Befehlswache wache;
};

// Befehlskontext über den Fakes; Haken und Wache gehören dem Hauptfenster-Fake
inline Befehlskontext Kontext(Programmzustand& z, Oberflaeche& ui, Dateiauswahl& auswahl,
                              FakeHauptfenster& fenster) {
    // The window fake is passed twice, once as Anzeige and once as Bedienung.
    return Befehlskontext{
        z, ui, auswahl, fenster, fenster, fenster.oeffner, fenster.dienste, fenster.wache};
}

// Ein Befehlskontext aus lauter Fakes; Kopieren verboten, weil k auf die Glieder zeigt
struct TestKontext {
    // Copying is deleted because k holds references to this object's own members; a copy would
    // still point at the original.
    TestKontext() = default;
    TestKontext(const TestKontext&) = delete;
    TestKontext& operator=(const TestKontext&) = delete;

    Programmzustand z;
    FakeOberflaeche ui;
    FakeDateiauswahl dateiauswahl;
    FakeHauptfenster anzeige;
    Fensteroeffner fenster;
    Dienste dienste;
    Befehlswache wache;
    // Declared after every member it refers to, because members are initialized in declaration
    // order.
    Befehlskontext k{z, ui, dateiauswahl, anzeige, anzeige, fenster, dienste, wache};
};

}  // namespace kelvano::test
