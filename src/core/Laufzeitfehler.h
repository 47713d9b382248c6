// Die eine Ausnahme des Kerns: Fehlernummer wie die klassische Laufzeit, dazu ein deutscher Text.
#pragma once

#include <stdexcept>
#include <string>

namespace kelvano {

// Fehlernummern, die der Kern auslöst
namespace Fehler {
inline constexpr int Ueberlauf = 6;
inline constexpr int DivisionDurchNull = 11;
inline constexpr int TypenUnvertraeglich = 13;
inline constexpr int DateiNichtGefunden = 53;
inline constexpr int DatentraegerVoll = 61;
inline constexpr int HinterDateiende = 62;
inline constexpr int PfadDateiZugriff = 75;
inline constexpr int PfadNichtGefunden = 76;
inline constexpr int DialogAbgebrochen = 32755;
}  // namespace Fehler

// Beschreibung des Systems zu einer Fehlernummer ("Typen unverträglich" usw.)
std::string FehlerBeschreibung(int nummer);

class Laufzeitfehler : public std::runtime_error {
  public:
    explicit Laufzeitfehler(int nummer);
    Laufzeitfehler(int nummer, const std::string& beschreibung);
    int nummer() const { return nummer_; }
    std::string beschreibung() const { return what(); }

  private:
    int nummer_;
};

}  // namespace kelvano
