// Zellen der Punkttabelle in 32 Bit: ganze Zahlen als Wert, andere Texte als Nummer im Vorrat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kelvano {

// Eine Zelle in 32 Bit, nach den obersten Bits:
//   0…  eine ganze Zahl in üblicher Schreibweise ("0", "-12", "4000"): Wert + 2^30;
//   10… die Nummer eines Textes im Vorrat;
//   11… eine häufige Schreibweise, aus ihrem Wert gebaut: 3 Bit Art, 27 Bit Wert. Art 0 ist die
//       Beschriftung "N" + 10 × Wert (N0, N10, … nach dem Öffnen einer Zeichnung), Art 1 .. 5
//       eine deutsche Dezimalzahl mit so vielen Nachkommastellen ohne Null am Ende ("0,5",
//       "-12,25", "123,45678" wie die Winkel der Kontur), Wert = Ziffern mit Vorzeichen.
// So hält die Tabelle auch Millionen verschiedener Beschriftungen und Winkel ohne Vorrat.
using Zelle = uint32_t;

inline constexpr int64_t ZellZahlMin = -(int64_t{1} << 30);
inline constexpr int64_t ZellZahlMax = (int64_t{1} << 30) - 1;
inline constexpr Zelle TextBit = Zelle{1} << 31;
inline constexpr Zelle FormBits = Zelle{3} << 30;
inline constexpr Zelle TextNummern = (Zelle{1} << 30) - 1;  // Maske der Textnummer

constexpr bool IstZahlzelle(Zelle z) {
    return (z & TextBit) == 0;
}
constexpr bool IstTextzelle(Zelle z) {
    return (z & FormBits) == TextBit;
}
constexpr bool IstFormzelle(Zelle z) {
    return (z & FormBits) == FormBits;
}
constexpr int32_t ZellenZahl(Zelle z) {
    return static_cast<int32_t>(static_cast<int64_t>(z) + ZellZahlMin);
}
constexpr Zelle ZahlZelle(int64_t wert) {
    return static_cast<Zelle>(wert - ZellZahlMin);
}
// Die Zelle "0"
inline constexpr Zelle NullZelle = ZahlZelle(0);

// Art einer Formzelle: 0 Beschriftung, 1 .. 5 Nachkommastellen einer Dezimalzahl
constexpr int FormArt(Zelle z) {
    return static_cast<int>((z >> 27) & 7);
}
// Wert einer Formzelle (Dezimalzahlen mit Vorzeichen)
constexpr int32_t FormWert(Zelle z) {
    const int32_t w = static_cast<int32_t>(z & ((Zelle{1} << 27) - 1));
    return FormArt(z) == 0 || w < (1 << 26) ? w : w - (1 << 27);
}
// Zahl einer Dezimal-Formzelle, richtig gerundet wie das Lesen ihres Textes
double FormZahl(Zelle z);
// Die Beschriftung "N" + 10 × k als Zelle (k in 0 .. 2^27 − 1)
Zelle BeschriftungsZelle(int64_t k);

// Ist text eine ganze Zahl in üblicher Schreibweise im Zellbereich? Dann ihr Wert.
bool UeblicheGanzzahl(std::string_view text, int64_t& wert);
// Zelle eines Textes, der eine der häufigen Schreibweisen genau so hat (sonst nichts)
bool FormErkennen(std::string_view text, Zelle& zelle);

// Die Zelle des Textes ZahlText(wert), ohne ihn zu schreiben, wenn er eine ganze Zahl im
// Zellbereich oder eine kurze Dezimalzahl ist (sonst nichts)
bool ZahlTextZelle(double wert, Zelle& zelle);

// Platz für den Text einer Zahl- oder Formzelle
struct Zellpuffer {
    char zeichen[24];
};

// Texte der Tabelle, jeder einmal, mit Bezugszählern: ein Text, auf den keine Zelle mehr
// zeigt, gibt seinen Platz frei. Texte aus kodieren() bleiben bis leeren().
class Textvorrat {
  public:
    // Die vier Pen-Texte stehen immer an festen Plätzen
    static constexpr Zelle PenKopfZelle = TextBit | 0;
    static constexpr Zelle PenEilgangZelle = TextBit | 1;
    static constexpr Zelle PenSchnittZelle = TextBit | 2;
    static constexpr Zelle PenEndeZelle = TextBit | 3;

    // Die feste Zelle eines der vier Pen-Texte: kein anderer Text und keine andere Zelle liest
    // sich so (der Vorrat legt jeden Text nur einmal an)
    static constexpr bool FesterPen(std::string_view text, Zelle& zelle) {
        if (text == "G01")
            zelle = PenSchnittZelle;
        else if (text == "G00")
            zelle = PenEilgangZelle;
        else if (text == "%100")
            zelle = PenKopfZelle;
        else if (text == "M30")
            zelle = PenEndeZelle;
        else
            return false;
        return true;
    }

    Textvorrat();
    Textvorrat(const Textvorrat& anderer);
    Textvorrat& operator=(const Textvorrat& anderer);
    Textvorrat(Textvorrat&&) noexcept;
    Textvorrat& operator=(Textvorrat&&) noexcept;
    ~Textvorrat();

    // Zelle zu einem Text, ohne Bezug (den zählt erst belegen); der Text bleibt bis leeren()
    Zelle kodieren(std::string_view text);
    Zelle kodierenZahl(int64_t wert);
    // Zelle zu einem Text mit einem Bezug
    Zelle eintragen(std::string_view text);

    std::string text(Zelle z) const;
    // Der Text jeder Zelle; Zahl- und Formzellen schreiben ihn in den Puffer
    std::string_view ansicht(Zelle z, Zellpuffer& puffer) const;
    bool gleich(Zelle z, std::string_view text) const;
    // Text einer Textzelle (nur für Textzellen)
    const std::string& textVon(Zelle z) const { return eintraege_[z & TextNummern].text; }

    // Bezüge zählen: belegen für neu geschriebene Zellen, freigeben für überschriebene
    void belegen(const Zelle* zellen, size_t n);
    void freigeben(const Zelle* zellen, size_t n);
    void belegen(Zelle z) {
        if (IstTextzelle(z)) ++eintraege_[z & TextNummern].bezuege;
    }
    void freigeben(Zelle z) {
        if (IstTextzelle(z)) abgeben(z & TextNummern);
    }

    void leeren();
    size_t speicherBytes() const;
    size_t textAnzahl() const { return eintraege_.size() - frei_.size(); }

  private:
    struct Eintrag {
        std::string text;
        uint32_t bezuege = 0;
        bool fest = false;  // aus kodieren(): bleibt bis leeren()
        bool belegt = false;
    };
    struct Hash {
        using is_transparent = void;
        const Textvorrat* v;
        size_t operator()(uint32_t i) const {
            return std::hash<std::string_view>{}(v->eintraege_[i].text);
        }
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Gleich {
        using is_transparent = void;
        const Textvorrat* v;
        bool operator()(uint32_t a, uint32_t b) const { return a == b; }
        bool operator()(std::string_view s, uint32_t i) const { return v->eintraege_[i].text == s; }
        bool operator()(uint32_t i, std::string_view s) const { return v->eintraege_[i].text == s; }
    };
    using Menge = std::unordered_set<uint32_t, Hash, Gleich>;

    uint32_t suchenOderAnlegen(std::string_view text);
    void abgeben(uint32_t i);
    void mengeNeuBauen();
    void festeTexteAnlegen();

    std::vector<Eintrag> eintraege_;
    std::vector<uint32_t> frei_;
    Menge menge_;
};

}  // namespace kelvano
