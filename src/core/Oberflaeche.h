// Nahtstelle zur Oberfläche: Meldungen, Ja/Nein-Fragen, wartende Ereignisse, Mauszeiger, Pausen.
#pragma once

#include <string>

namespace kelvano {

enum class Symbol { Keins, Information, Frage, Warnung, Kritisch };

class Oberflaeche {
  public:
    virtual ~Oberflaeche() = default;
    // Meldungsfenster mit OK; Zeilen im Text durch "\n" getrennt
    virtual void meldung(const std::string& text, const std::string& titel, Symbol symbol) = 0;
    // Ja/Nein-Frage; true bei Ja
    virtual bool frageJaNein(const std::string& text, const std::string& titel, Symbol symbol) = 0;
    // Lässt wartende Fensterereignisse laufen
    virtual void ereignisseVerarbeiten() = 0;
    // Mauszeiger: 11 Sanduhr, 0 normal, andere Nummern werden durchgereicht
    virtual void mauszeigerSetzen(int form) = 0;
    // Wartet die gegebene Zahl Millisekunden
    virtual void pause(int millisekunden) = 0;
};

// Oberfläche, die nichts zeigt und jede Frage verneint: für Läufe ohne Fenster
class StilleOberflaeche : public Oberflaeche {
  public:
    void meldung(const std::string&, const std::string&, Symbol) override {}
    bool frageJaNein(const std::string&, const std::string&, Symbol) override { return false; }
    void ereignisseVerarbeiten() override {}
    void mauszeigerSetzen(int) override {}
    void pause(int) override {}
};

// Sanduhr zeigen, solange das Objekt lebt; auf jedem Weg hinaus wieder der normale Zeiger
class Sanduhr {
  public:
    explicit Sanduhr(Oberflaeche& ui) : ui_(ui) { ui_.mauszeigerSetzen(11); }
    ~Sanduhr() { ui_.mauszeigerSetzen(0); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

  private:
    Oberflaeche& ui_;
};

}  // namespace kelvano
