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
    // true, solange eine Arbeit läuft oder wartet
    bool beschaeftigt() const;
    // Wartet höchstens grenze, bis keine Arbeit mehr läuft oder wartet; true, wenn es so ist
    bool leerWarten(std::chrono::milliseconds grenze);
    // Wartende Arbeiten verfallen, der Faden endet nach der laufenden. Wartet höchstens grenze;
    // true, wenn der Faden beendet ist.
    bool beenden(std::chrono::milliseconds grenze);
    // Läuft der Aufrufer im Faden des Arbeiters?
    bool imFaden() const { return std::this_thread::get_id() == faden_.get_id(); }

  private:
    void schleife();

    mutable std::mutex m_;
    std::condition_variable neu_;     // eine Arbeit oder das Ende kam
    std::condition_variable fertig_;  // eine Arbeit oder der Faden endete
    std::deque<Arbeit> warteschlange_;
    bool laeuft_ = false;   // eine Arbeit läuft gerade
    bool ende_ = false;     // keine neuen Arbeiten mehr
    bool beendet_ = false;  // der Faden ist aus seiner Schleife heraus
    std::thread faden_;     // zuletzt: startet, wenn alles andere steht
};

}  // namespace kelvano
