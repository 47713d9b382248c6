// Oberfläche der Arbeiten im Maschinenfaden: Meldungen und Ja/Nein-Fragen zeigt der Fensterfaden,
// die Arbeit wartet auf die Antwort; Pausen wachen beim Halt sofort auf.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "core/Haltwort.h"
#include "core/Oberflaeche.h"

namespace kelvano {

// Bringt eine Aufgabe in den Fensterfaden und kehrt sofort zurück. Gibt es das Fenster nicht
// mehr, darf sie verfallen. Ohne Fenster (Kommandozeile) darf sie die Aufgabe gleich ausführen.
using Fensterpost = std::function<void(std::function<void()>)>;

class Laufoberflaeche : public Oberflaeche {
  public:
    // fenster: die Oberfläche des Fensterfadens, die Meldungen und Fragen wirklich zeigt;
    // halt: das Haltwort, bei dem jede Pause sofort endet
    Laufoberflaeche(Oberflaeche& fenster, Fensterpost post, Haltwort& halt)
        : fenster_(fenster), post_(std::move(post)), halt_(&halt) {}
    Laufoberflaeche(Oberflaeche& fenster, Fensterpost post)
        : fenster_(fenster), post_(std::move(post)) {}
    // Das Haltwort, wenn es erst nach der Oberfläche entsteht (es gehört dem Bewegungskern)
    void haltSetzen(Haltwort& halt) { halt_ = &halt; }

    // Wartet, bis das Fenster die Meldung bestätigt hat
    void meldung(const std::string& text, const std::string& titel, Symbol symbol) override;
    // Wartet auf die Antwort des Fensters; nach schliessen() sofort Nein
    bool frageJaNein(const std::string& text, const std::string& titel, Symbol symbol) override;
    // Der Fensterfaden läuft von selbst weiter
    void ereignisseVerarbeiten() override {}
    // Den Zeiger setzt das Fenster selbst, solange ein Lauf geht
    void mauszeigerSetzen(int) override {}
    // Schläft, wacht aber beim Halt sofort auf
    void pause(int millisekunden) override;

    // Im Fensterfaden, wenn das Fenster schließt: jede offene und jede künftige Frage ist Nein,
    // jede Meldung gilt als bestätigt. Kein Maschinenfaden wartet danach mehr auf das Fenster.
    void schliessen();

  private:
    struct Anfrage {
        bool beantwortet = false;
        bool ja = false;
    };
    bool fragen(bool frage, const std::string& text, const std::string& titel, Symbol symbol);

    Oberflaeche& fenster_;
    Fensterpost post_;
    Haltwort* halt_ = nullptr;
    std::mutex m_;
    std::condition_variable antwort_;
    bool geschlossen_ = false;
};

}  // namespace kelvano
