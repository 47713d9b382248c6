// Fakes der Nahtstellen: zeichnen jeden Aufruf auf und antworten nach Drehbuch.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/Dateiauswahl.h"
#include "core/Hauptfenster.h"
#include "core/Oberflaeche.h"

namespace kelvano::test {

struct Meldung {
    std::string text;
    std::string titel;
    Symbol symbol;
    bool frage = false;
};

class FakeOberflaeche : public Oberflaeche {
  public:
    void meldung(const std::string& text, const std::string& titel, Symbol symbol) override;
    bool frageJaNein(const std::string& text, const std::string& titel, Symbol symbol) override;
    void ereignisseVerarbeiten() override { ++ereignisRunden; }
    void mauszeigerSetzen(int form) override { zeiger.push_back(form); }
    void pause(int millisekunden) override { pausen.push_back(millisekunden); }

    std::vector<Meldung> meldungen;
    std::deque<bool> antworten;  // Antworten auf Fragen; leer: Nein
    std::vector<int> zeiger;
    std::vector<int> pausen;
    long ereignisRunden = 0;
    // Letzter gesetzter Zeiger (0, wenn keiner)
    int letzterZeiger() const { return zeiger.empty() ? 0 : zeiger.back(); }
};

class FakeDateiauswahl : public Dateiauswahl {
  public:
    std::optional<DateiWahl> waehlen(const DateiDialog& dialog) override;
    std::vector<DateiDialog> dialoge;
    std::deque<std::optional<std::string>> namen;  // leer oder nullopt: Abbruch
};

class FakeHauptfenster : public Hauptfenster {
  public:
    void titelSetzen(const std::string& t) override { titel = t; }
    void menueFreigeben(MenueEintrag eintrag, bool frei) override;
    void datenAnsichtFreischalten() override { datenAnsichtFrei = true; }
    void meldungsfeld(const std::string& text) override { meldungsfelder.push_back(text); }
    void anzahlZeigen(const std::string& text) override {
        anzahl = text;
        ++anzahlAufrufe;
    }
    void auswahlZeigen(const std::string& text) override { auswahl = text; }
    void punktNrZeigen(const std::string& text) override { punktNr = text; }
    void positionZeigen(const std::string& x, const std::string& y) override {
        positionX = x;
        positionY = y;
    }
    void neuZeichnen() override { ++neuGezeichnet; }
    void ansichtZuruecksetzen() override { ++ansichtZurueckgesetzt; }
    void zeichenbereichZeigen() override { ++zeichenbereichGezeigt; }
    void sperren(bool g) override {
        gesperrt = g;
        sperrungen.push_back(g);
    }
    void modusWechseln() override { ++modusWechsel; }
    void materialFensterOeffnen() override { ++materialFenster; }

    std::string titel;
    bool speichernFrei = false, speichernUnterFrei = false, gcodeFrei = false;
    bool datenAnsichtFrei = false;
    std::vector<std::string> meldungsfelder;
    std::string anzahl, auswahl, punktNr, positionX, positionY;
    long anzahlAufrufe = 0;
    int neuGezeichnet = 0, ansichtZurueckgesetzt = 0, zeichenbereichGezeigt = 0;
    bool gesperrt = false;
    std::vector<bool> sperrungen;
    int modusWechsel = 0, materialFenster = 0;
};

}  // namespace kelvano::test
