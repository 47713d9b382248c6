// Zeilen der NC-Ausgabe bauen: Zahlen in der Form der Programme, ohne Umweg über Texte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvano {

// Hängt eine Zahl in der Form der NC-Programme an: kürzeste Dezimalform mit höchstens 15
// gültigen Stellen, "." als Dezimalzeichen, "0" vor dem Punkt, kein Exponent, kein "+",
// keine Nullen am Ende (12.5, 3, 0.25, -2.5, 0; −0 wird 0).
void NcZahlAnhaengen(std::string& s, double wert);
// Hängt eine Länge an, die in ganzen µm gegeben ist, als mm (1500 → 1.5); schneller und
// gleich wie NcZahlAnhaengen(s, mikrometer / 1000) für ganze µm
void NcMikrometerAnhaengen(std::string& s, int64_t mikrometer);
// Die Zahl als eigener Text (für seltene Stellen und Tests)
std::string NcZahlText(double wert);

// Eine Zeile, die wiederverwendet wird: clear() behält den Speicher
class NcZeile {
  public:
    NcZeile() { text_.reserve(256); }
    NcZeile& operator<<(std::string_view t) {
        text_ += t;
        return *this;
    }
    NcZeile& operator<<(char z) {
        text_ += z;
        return *this;
    }
    NcZeile& zahl(double wert) {
        NcZahlAnhaengen(text_, wert);
        return *this;
    }
    NcZeile& mikrometer(int64_t um) {
        NcMikrometerAnhaengen(text_, um);
        return *this;
    }
    // Der Text einer Zelle (Werkzeugname, Farbe, Nummer): ein Zeilenumbruch darin begänne im
    // Programm einen eigenen Satz, den die Steuerung ausführte. CR und LF werden Leerzeichen.
    NcZeile& zelle(std::string_view t);
    // "N" und die Satznummer
    NcZeile& satz(int64_t nummer);
    // Ersetzt jedes "," ab der Stelle von durch "."
    void kommaZuPunkt(size_t von = 0);
    size_t laenge() const { return text_.size(); }
    void leeren() { text_.clear(); }
    std::string_view text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace kelvano
