// Meldungen und Fragen aus dem Maschinenfaden: im Fensterfaden gezeigt, hier abgewartet.
#include "milling/Laufoberflaeche.h"

#include <chrono>
#include <memory>
#include <thread>

namespace kelvano {

void Laufoberflaeche::meldung(const std::string& text, const std::string& titel, Symbol symbol) {
    fragen(false, text, titel, symbol);
}

bool Laufoberflaeche::frageJaNein(const std::string& text, const std::string& titel,
                                  Symbol symbol) {
    return fragen(true, text, titel, symbol);
}

bool Laufoberflaeche::fragen(bool frage, const std::string& text, const std::string& titel,
                             Symbol symbol) {
    // Shared, because the posted task can outlive this call once schliessen() ends the wait.
    auto anfrage = std::make_shared<Anfrage>();
    {
        std::lock_guard<std::mutex> sperre(m_);
        // After schliessen() nothing is posted: meldung returns at once, and frageJaNein answers
        // no.
        if (geschlossen_) return false;
    }
    // Die Aufgabe hält nur die Anfrage und diese Oberfläche, die so lange lebt wie das Fenster
    post_([this, anfrage, frage, text, titel, symbol] {
        {
            std::lock_guard<std::mutex> sperre(m_);
            // A task that reaches the window thread after close shows nothing.
            if (geschlossen_ || anfrage->beantwortet) return;
        }
        // A plain message leaves ja true, but meldung ignores the result.
        bool ja = true;
        if (frage)
            ja = fenster_.frageJaNein(text, titel, symbol);
        else
            fenster_.meldung(text, titel, symbol);
        {
            std::lock_guard<std::mutex> sperre(m_);
            anfrage->beantwortet = true;
            anfrage->ja = ja;
        }
        antwort_.notify_all();
    });
    std::unique_lock<std::mutex> sperre(m_);
    // Wakes on the answer or on schliessen(); after a close the result is false unless the answer
    // had already arrived.
    antwort_.wait(sperre, [&] { return anfrage->beantwortet || geschlossen_; });
    return anfrage->beantwortet && anfrage->ja;
}

void Laufoberflaeche::pause(int millisekunden) {
    if (halt_)
        halt_->warten(millisekunden);
    else if (millisekunden > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(millisekunden));
}

void Laufoberflaeche::schliessen() {
    {
        std::lock_guard<std::mutex> sperre(m_);
        geschlossen_ = true;
    }
    antwort_.notify_all();
}

}  // namespace kelvano
