// Ein Befehl zur Zeit: solange ein langer Befehl oder ein Lauf an der Maschine geht, startet kein
// zweiter.
#pragma once

#include "core/Anzeige.h"

namespace kelvano {

class Befehlswache {
  public:
    bool belegt() const { return laeuft_; }

    // Belegung für die Dauer eines Befehls. Gelingt sie nicht (ein anderer läuft), ist sie
    // ungültig und der Befehl kehrt sofort zurück. Eine gültige Belegung sperrt das Hauptfenster
    // und gibt es am Ende wieder frei.
    //
    // Ein Lauf an der Maschine geht über mehrere Klicks ("Starten", Werkzeugfrage, "Weiter",
    // "Ende"): er übernimmt die Belegung (sie lässt sich verschieben) und gibt sie auf jedem Weg
    // hinaus zurück, indem er sie zerstört oder freigibt. Beides nur im Fensterfaden, denn es
    // entsperrt das Hauptfenster.
    class Belegung {
      public:
        Belegung(Befehlswache& w, Bedienung& b) : w_(&w), b_(&b), gueltig_(!w.laeuft_) {
            if (gueltig_) {
                w_->laeuft_ = true;
                b_->sperren(true);
            }
        }
        Belegung(Belegung&& andere) noexcept
            : w_(andere.w_), b_(andere.b_), gueltig_(andere.gueltig_) {
            andere.gueltig_ = false;
        }
        Belegung& operator=(Belegung&& andere) noexcept {
            if (this != &andere) {
                freigeben();
                w_ = andere.w_;
                b_ = andere.b_;
                gueltig_ = andere.gueltig_;
                andere.gueltig_ = false;
            }
            return *this;
        }
        ~Belegung() { freigeben(); }
        Belegung(const Belegung&) = delete;
        Belegung& operator=(const Belegung&) = delete;

        explicit operator bool() const { return gueltig_; }
        // Gibt die Wache frei und entsperrt das Hauptfenster (einmal; danach ungültig)
        void freigeben() {
            if (!gueltig_) return;
            gueltig_ = false;
            w_->laeuft_ = false;
            b_->sperren(false);
        }

      private:
        Befehlswache* w_;
        Bedienung* b_;
        bool gueltig_;
    };

  private:
    bool laeuft_ = false;
};

}  // namespace kelvano
