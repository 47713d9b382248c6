// Oberfläche über Qt: Meldungsfenster, Ja/Nein-Fragen, wartende Ereignisse, Mauszeiger, Pausen.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "core/Oberflaeche.h"

namespace kelvano {

class QtOberflaeche : public Oberflaeche {
  public:
    // eltern: Fenster, über dem die Meldungen erscheinen (darf fehlen); ist es nicht zu sehen,
    // stehen sie in der Mitte des Hauptbildschirms
    explicit QtOberflaeche(QWidget* eltern = nullptr);
    void setzeEltern(QWidget* eltern) { eltern_ = eltern; }

    void meldung(const std::string& text, const std::string& titel, Symbol symbol) override;
    bool frageJaNein(const std::string& text, const std::string& titel, Symbol symbol) override;
    // Lässt wartende Ereignisse laufen, höchstens etwa alle 15 ms, damit lange Schleifen,
    // die nach jedem Schritt fragen, nicht von der Oberfläche ausgebremst werden
    void ereignisseVerarbeiten() override;
    void mauszeigerSetzen(int form) override;
    void pause(int millisekunden) override;

  private:
    QPointer<QWidget> eltern_;
    QElapsedTimer seitEreignissen_;
    bool zeigerGesetzt_ = false;
};

}  // namespace kelvano
