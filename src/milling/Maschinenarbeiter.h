// Der eine Faden für alles, was die Maschine bewegt oder mit einer Steuerung spricht: er führt
// Arbeiten der Reihe nach aus, eine zur Zeit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kelvano {

class Maschinenarbeiter {
  public:
    using Arbeit = std::function<void()>;

    Maschinenarbeiter();
    // Wartet auf die laufende Arbeit (ohne Grenze); wer eine Grenze braucht, ruft vorher beenden()
    ~Maschinenarbeiter();
    Maschinenarbeiter(const Maschinenarbeiter&) = delete;
    Maschinenarbeiter& operator=(const Maschinenarbeiter&) = delete;

    // Reiht eine Arbeit ein (von jedem Faden). Nach beenden() verfällt sie ungetan.
    void einreihen(Arbeit arbeit);
    // Wartende Arbeiten verfallen, der Faden endet nach der laufenden. Wartet höchstens grenze;
    // true, wenn der Faden beendet ist.
    bool beenden(std::chrono::milliseconds grenze);

  private:
    void schleife();

    std::mutex m_;
    std::condition_variable neu_;     // eine Arbeit oder das Ende kam
    std::condition_variable fertig_;  // der Faden endete
    std::deque<Arbeit> warteschlange_;
    bool ende_ = false;     // keine neuen Arbeiten mehr
    bool beendet_ = false;  // der Faden ist aus seiner Schleife heraus
    std::thread faden_;     // zuletzt: startet, wenn alles andere steht
};

}  // namespace kelvano
