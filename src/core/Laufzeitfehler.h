// Die eine Ausnahme des Kerns: Fehlernummer wie die klassische Laufzeit, dazu ein deutscher Text.
#pragma once

#include <stdexcept>
#include <string>

namespace kelvano {

// Fehlernummern, die der Kern auslöst
namespace Fehler {
inline constexpr int Ueberlauf = 6;
inline constexpr int NichtGenugSpeicher = 7;
inline constexpr int DivisionDurchNull = 11;
inline constexpr int TypenUnvertraeglich = 13;
inline constexpr int DateiNichtGefunden = 53;
inline constexpr int DatentraegerVoll = 61;
inline constexpr int HinterDateiende = 62;
inline constexpr int DateinameFalsch = 64;
inline constexpr int ZugriffVerweigert = 70;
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

// Laufzeitfehler 7 "Nicht genügend Speicher", beim Programmstart fertig gebaut: wer ihn meldet
// oder kopiert (die Kopie teilt seinen Text), fordert keinen Speicher mehr an.
const Laufzeitfehler& SpeicherMangelFehler();
// Löst ihn aus
[[noreturn]] void SpeicherMangelAusloesen();

}  // namespace kelvano
