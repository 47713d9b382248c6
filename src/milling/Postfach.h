// Aufgaben für einen Faden ohne Fensterschleife (Kommandozeile, Tests): andere Fäden stellen zu,
// der Besitzer arbeitet sie ab, während er auf den Maschinenfaden wartet.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "milling/Laufoberflaeche.h"

namespace kelvano {

class Postfach {
  public:
    // Stellt eine Aufgabe zu (jeder Faden)
    void zustellen(std::function<void()> aufgabe);
    // Als Fensterpost eines Maschinenraums
    Fensterpost post() {
        return [this](std::function<void()> aufgabe) { zustellen(std::move(aufgabe)); };
    }
    // Führt die zugestellten Aufgaben im eigenen Faden aus, bis fertig() gilt (vor jeder Aufgabe
    // geprüft); wartet dazwischen auf neue
    void abarbeitenBis(const std::function<bool()>& fertig);
    // Führt aus, was jetzt da ist; gibt die Zahl zurück
    int abarbeiten();

  private:
    std::mutex m_;
    std::condition_variable neu_;
    std::deque<std::function<void()>> aufgaben_;
};

}  // namespace kelvano
