// Cosinus und Sinus ganzer Tausendstel Grad aus zwei kleinen Tafeln, für das Drehen vieler Punkte.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace kelvano {

// cos und sin von k / 1000 Grad über cos(a + b) = cos a cos b − sin a sin b mit a ganzen Grad
// und b Tausendsteln: höchstens 3E-15 neben cos(π · k / 180000) (je Tafelwert 2,2E-15 aus
// Argument und Bibliothek, dazu drei Rundungen). Wer das Ergebnis abrundet, prüft den Abstand.
class Winkeltafel {
  public:
    Winkeltafel() {
        constexpr double Pi = 3.14159265358979323846;
        for (int q = 0; q < 360; ++q) {
            grad_[static_cast<size_t>(q)] = {std::cos(Pi * q / 180), std::sin(Pi * q / 180)};
        }
        for (int m = 0; m < 1000; ++m) {
            const double w = m / 1000.0;
            tausendstel_[static_cast<size_t>(m)] = {std::cos(Pi * w / 180), std::sin(Pi * w / 180)};
        }
    }
    void cosSin(int64_t k, double& c, double& s) const {
        int64_t i = k % 360000;
        if (i < 0) i += 360000;
        const Paar& a = grad_[static_cast<size_t>(i / 1000)];
        const Paar& b = tausendstel_[static_cast<size_t>(i % 1000)];
        c = a.c * b.c - a.s * b.s;
        s = a.s * b.c + a.c * b.s;
    }

  private:
    struct Paar {
        double c, s;
    };
    std::array<Paar, 360> grad_;
    std::array<Paar, 1000> tausendstel_;
};

}  // namespace kelvano
