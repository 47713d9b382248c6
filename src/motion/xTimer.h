// Stoppuhr der Schrittzeiten auf dem hochauflösenden Zähler.
#pragma once

#include <cstdint>

#include "core/Uhr.h"

namespace kelvano {

class xTimer {
  public:
    // Liest die Zählfrequenz einmal
    explicit xTimer(Uhr& uhr) : uhr_(uhr), frequenz_(static_cast<double>(uhr.frequenz())) {}

    // Misst die Kosten zweier Zählerlesungen hintereinander
    void Calibrieren() {
        start_ = uhr_.zaehler();
        stop_ = uhr_.zaehler();
        kalibrierung_ = static_cast<double>(stop_ - start_) / frequenz_ * 1000.0;
    }
    void Start() { start_ = uhr_.zaehler(); }
    void Halt() { stop_ = uhr_.zaehler(); }
    // ms von Start bis Halt, ohne die Kalibrierung
    double RunTime() const {
        return static_cast<double>(stop_ - start_) / frequenz_ * 1000.0 - kalibrierung_;
    }
    double kalibrierung() const { return kalibrierung_; }  // ms

  private:
    Uhr& uhr_;
    double frequenz_;  // Zählschritte/s
    uint64_t start_ = 0, stop_ = 0;
    double kalibrierung_ = 0;  // ms
};

}  // namespace kelvano
