// Anzeige und Bedienung zum Mitschreiben: was die Befehle dem Hauptfenster zeigen.
#pragma once

#include <string>
#include <vector>

#include "core/Anzeige.h"
#include "core/Befehlskontext.h"
#include "support/Fakes.h"

namespace kelvano::test {

// FakeAnzeige serves as both Anzeige and Bedienung. It keeps the last title, count and
// point-number text, appends every selection text and lock flag, and counts redraws. Every other
// call does nothing, so tests see only what these fields hold after a command.
class FakeAnzeige : public Anzeige, public Bedienung {
  public:
    void titelSetzen(const std::string& t) override { titel = t; }
    void meldungsfeld(const std::string&) override {}
    void anzahlZeigen(const std::string& text) override { anzahl = text; }
    void auswahlZeigen(const std::string& text) override { auswahlVerlauf.push_back(text); }
    void punktNrZeigen(const std::string& text) override { punktNr = text; }
    void positionZeigen(const std::string&, const std::string&) override {}
    void neuZeichnen() override { ++neuGezeichnet; }
    void ansichtZuruecksetzen() override {}
    void zeichenbereichZeigen() override {}
    void modusZeigen(int) override {}
    void menueFreigeben(const std::string&, bool) override {}
    void datenAnsichtFreischalten() override {}
    // Each call appends its flag, so the order of locks and unlocks stays visible. Opening and
    // closing three windows gives true, false three times.
    void sperren(bool g) override { sperrungen.push_back(g); }

    std::string titel, anzahl, punktNr;
    std::vector<std::string> auswahlVerlauf;  // jeder Text, der in "Auswahl :" stand
    int neuGezeichnet = 0;
    std::vector<bool> sperrungen;
};

// Ein Befehlskontext aus Fakes; Kopieren verboten, weil k auf die Glieder zeigt
struct TestKontext {
    TestKontext() = default;
    TestKontext(const TestKontext&) = delete;
    TestKontext& operator=(const TestKontext&) = delete;

    Programmzustand z;
    FakeOberflaeche ui;
    FakeDateiauswahl dateiauswahl;
    FakeAnzeige anzeige;
    Fensteroeffner fenster;
    Dienste dienste;
    Befehlswache wache;
    // Members are built in declaration order, so every part exists before k binds to it. anzeige
    // is passed twice because it fills both the Anzeige and the Bedienung slot.
    Befehlskontext k{z, ui, dateiauswahl, anzeige, anzeige, fenster, dienste, wache};
};

}  // namespace kelvano::test
