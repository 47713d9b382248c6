// Zellen der Punkttabelle in 32 Bit: ganze Zahlen als Wert, andere Texte als Nummer im Vorrat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kelvano {

// Oberstes Bit 0: ganze Zahl (Wert + 2^30) in üblicher Schreibweise; 1: Nummer eines Textes
using Zelle = uint32_t;

inline constexpr int64_t ZellZahlMin = -(int64_t{1} << 30);
inline constexpr int64_t ZellZahlMax = (int64_t{1} << 30) - 1;
inline constexpr Zelle TextBit = Zelle{1} << 31;

constexpr bool IstZahlzelle(Zelle z) {
    return (z & TextBit) == 0;
}
constexpr int32_t ZellenZahl(Zelle z) {
    return static_cast<int32_t>(static_cast<int64_t>(z) + ZellZahlMin);
}
constexpr Zelle ZahlZelle(int64_t wert) {
    return static_cast<Zelle>(wert - ZellZahlMin);
}
// Die Zelle "0"
inline constexpr Zelle NullZelle = ZahlZelle(0);

// Ist text eine ganze Zahl in üblicher Schreibweise im Zellbereich? Dann ihr Wert.
bool UeblicheGanzzahl(std::string_view text, int64_t& wert);

// Texte der Tabelle, jeder einmal, mit Bezugszählern: ein Text, auf den keine Zelle mehr
// zeigt, gibt seinen Platz frei. Texte aus kodieren() bleiben bis leeren().
class Textvorrat {
  public:
    // Die vier Pen-Texte stehen immer an festen Plätzen
    static constexpr Zelle PenKopfZelle = TextBit | 0;
    static constexpr Zelle PenEilgangZelle = TextBit | 1;
    static constexpr Zelle PenSchnittZelle = TextBit | 2;
    static constexpr Zelle PenEndeZelle = TextBit | 3;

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
    bool gleich(Zelle z, std::string_view text) const;
    // Text einer Textzelle (nur für Textzellen)
    const std::string& textVon(Zelle z) const { return eintraege_[z & ~TextBit].text; }

    // Bezüge zählen: belegen für neu geschriebene Zellen, freigeben für überschriebene
    void belegen(const Zelle* zellen, size_t n);
    void freigeben(const Zelle* zellen, size_t n);
    void belegen(Zelle z) {
        if (!IstZahlzelle(z)) ++eintraege_[z & ~TextBit].bezuege;
    }
    void freigeben(Zelle z) {
        if (!IstZahlzelle(z)) abgeben(z & ~TextBit);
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
