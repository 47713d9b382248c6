// Das eine Haltwort aller Maschinenbefehle ("Abbruch"): von jedem Faden gesetzt, in jedem Schritt
// gelesen, und jedes Warten wacht auf, sobald es gesetzt wird.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kelvano {

// 1 = Halt: jede Fahrt, jedes Senden und jedes Warten kehrt sofort zurück. Lesen kostet ein
// einfaches Laden aus dem Speicher, so dass die Schrittschleife es in jedem Schritt fragen kann.
class Haltwort {
  public:
    Haltwort() = default;
    Haltwort(const Haltwort&) = delete;
    Haltwort& operator=(const Haltwort&) = delete;

    bool gesetzt() const { return wort_.load(std::memory_order_relaxed) != 0; }
    // 1 oder 0, wie der Merker Abbruch
    int16_t wert() const { return gesetzt() ? 1 : 0; }
    // Von jedem Faden; weckt jedes laufende warten()
    void setzen();
    void loeschen() { wort_.store(0, std::memory_order_relaxed); }
    // Zahl der bisherigen setzen(): wer einen Halt nur löschen darf, den er schon vorfand (eine
    // Steuerung, die wieder antwortet), merkt sich sie und löscht mit loeschenSeit()
    uint32_t gesetztAnzahl() const { return anzahl_.load(std::memory_order_relaxed); }
    // Löscht den Halt nur, wenn seit gesetztAnzahl() == anzahl kein neuer gesetzt wurde
    void loeschenSeit(uint32_t anzahl);
    // Schläft höchstens millisekunden, endet aber sofort, wenn der Halt gesetzt ist oder wird.
    // true, wenn der Halt gesetzt ist.
    bool warten(int millisekunden);

  private:
    std::atomic<int16_t> wort_{0};
    std::atomic<uint32_t> anzahl_{0};
    std::mutex m_;
    std::condition_variable weck_;
};

}  // namespace kelvano
