// Ein Befehl zur Zeit: solange ein langer Befehl läuft, startet kein zweiter.
#pragma once

#include "core/Anzeige.h"

namespace kelvano {

class Befehlswache {
  public:
    bool belegt() const { return laeuft_; }

    // Belegung für die Dauer eines Befehls. Gelingt sie nicht (ein anderer läuft), ist sie
    // ungültig und der Befehl kehrt sofort zurück. Eine gültige Belegung sperrt das Hauptfenster
    // und gibt es am Ende wieder frei.
    class Belegung {
      public:
        Belegung(Befehlswache& w, Bedienung& b) : w_(w), b_(b), gueltig_(!w.laeuft_) {
            if (gueltig_) {
                w_.laeuft_ = true;
                b_.sperren(true);
            }
        }
        ~Belegung() {
            if (gueltig_) {
                w_.laeuft_ = false;
                b_.sperren(false);
            }
        }
        explicit operator bool() const { return gueltig_; }
        Belegung(const Belegung&) = delete;
        Belegung& operator=(const Belegung&) = delete;

      private:
        Befehlswache& w_;
        Bedienung& b_;
        bool gueltig_;
    };

  private:
    bool laeuft_ = false;
};

}  // namespace kelvano
