// Abbild der Maschine für die Fenster: Positionen, Lampen, Objekt des Laufs. Der Maschinenfaden
// schreibt es, der Zeitgeber eines Fensters liest es; keiner wartet auf den anderen.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/MaschinenDaten.h"

namespace kelvano {

// Was die Fenster zeigen, als Ganzes gelesen
struct Anzeigewerte {
    double PositionX = 0, PositionY = 0, PositionZ = 0;            // Schritte vom Materialnullpunkt
    int64_t RefPositionX = 0, RefPositionY = 0, RefPositionZ = 0;  // Schritte vom Referenzpunkt
    // Lampen "X", "Y", "Z", "W", "NA": true = rot (gesetzt)
    std::array<bool, 5> lampen{false, false, false, false, false};
    int AktuellesObjekt = 0;       // Objekt, an dem ein Lauf arbeitet (0: keins)
    bool ReferenzBekannt = false;  // die Referenzfahrt ist seit dem Start gelungen
    // NC Pilot: Füllstand des Puffers der Steuerung (Balken "Empfangspuffer", 0 … 100) und der
    // Platz, den der PC dort glaubt (Rahmen; "Weiter" und "Ende" warten, solange er unter 89 ist)
    int Empfangspuffer = 0;
    int PufferFrei = 0;
    // Der Fräslauf: Tabellenzeile des Punkts, den das Werkzeug zuletzt erreicht hat (0: keiner),
    // Objekt n von m, Durchgang k von p und die geschätzte Restzeit in s (negativ: unbekannt)
    int ErreichteZeile = 0;
    int LaufObjekt = 0, LaufObjekte = 0;
    int Durchgang = 0, Durchgaenge = 0;
    double RestSekunden = -1;
    uint64_t stand = 0;  // wächst mit jeder Veröffentlichung (nicht mit jedem Schritt)
};

class Anzeigeabbild {
  public:
    Anzeigewerte lesen() const;
    // Ändert Lampen oder Laufwerte unter der Sperre und zählt den Stand weiter
    template <class F>
    void aendern(F&& f) {
        std::lock_guard<std::mutex> sperre(m_);
        f(w_);
        ++w_.stand;
    }
    // Veröffentlicht alle sechs Positionen und zählt den Stand weiter
    void positionenZeigen(const Positionen& p);
    // Setzt alle sechs Positionen, ohne den Stand weiterzuzählen
    void positionenLaufend(const Positionen& p) {
        laufendX(p.PositionX, p.RefPositionX);
        laufendY(p.PositionY, p.RefPositionY);
        laufendZ(p.PositionZ, p.RefPositionZ);
    }

    // Während einer Fahrt, je Schritt vom Treiber: nur einfache Speicherbefehle ohne Sperre, damit
    // die Schrittschleife nicht langsamer wird; der Stand bleibt
    void laufendX(double position, int64_t referenz) {
        x_.store(position, std::memory_order_relaxed);
        refX_.store(referenz, std::memory_order_relaxed);
    }
    void laufendY(double position, int64_t referenz) {
        y_.store(position, std::memory_order_relaxed);
        refY_.store(referenz, std::memory_order_relaxed);
    }
    void laufendZ(double position, int64_t referenz) {
        z_.store(position, std::memory_order_relaxed);
        refZ_.store(referenz, std::memory_order_relaxed);
    }

    // Das Objekt, an dem ein Lauf arbeitet (Spalte "NR"; 0: keins): der eine AktuellesObjekt des
    // Laufs. Der Lauf schreibt es im Maschinenfaden, die Ausgaben (G-Code-Strom, NC Pilot) lesen
    // es dort, das Fenster sieht es mit lesen() und übernimmt es in seine Auswahl.
    std::atomic<int> AktuellesObjekt{0};

  private:
    mutable std::mutex m_;
    Anzeigewerte w_;  // ohne die Positionen
    std::atomic<double> x_{0}, y_{0}, z_{0};
    std::atomic<int64_t> refX_{0}, refY_{0}, refZ_{0};
};

}  // namespace kelvano
