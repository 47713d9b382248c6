// Die Übertragung der Parameter mit dem NC Pilot im Maschinenfaden: Beginn und Ende, einen
// Parameter holen (hole), einen schreiben (Bearbeiten), alle holen, alle senden.
#pragma once

#include <optional>
#include <vector>

#include "ncpilot/AUSGABE_Pilotwerk.h"
#include "ncpilot/Parameter.h"

namespace kelvano {

inline constexpr const char* UebertragungEinstellenText =
    " Achtung NC-Pilot auf Einstellung PC Übertragung einstellen";

// Ein zu sendender Parameter mit seinen Wertbytes
struct ParameterSendung {
    const ParameterEintrag* eintrag = nullptr;
    ParameterBytes bytes{};
};

class Parameteruebertragung {
  public:
    explicit Parameteruebertragung(AUSGABE_Pilotwerk& link) : link_(link) {}

    // Öffnen des Fensters: Status abfragen und lesen, TransferBeginn, die Meldung zum Umstellen
    void Beginnen();
    // Schließen des Fensters: TransferEnde, 100 ms, Statusabfrage
    void Beenden();
    // Liest einen Parameter; die Antwort muss Gruppe und Index der Anfrage nennen. Kommt nach
    // 100 Lesungen ohne Rahmen nichts, wird neu gefragt. nullopt nach einem Halt oder wenn die
    // Steuerung verstummt (gemeldet).
    std::optional<ParameterBytes> hole(int gruppe, int index);
    // Schreibt einen Parameter und wartet, bis die Steuerung in der Übertragung antwortet und
    // ihr Puffer leer ist. false nach einem Halt oder wenn die Steuerung verstummt.
    bool Bearbeiten(int gruppe, int index, const ParameterBytes& wert);
    // Holen_von_Steuerung: alle Parameter der Liste, bis einer ausbleibt
    ParameterWerte AllesHolen();
    // Senden_von_PC: der Reihe nach; Rückgabe: wie viele gesendet und bestätigt sind
    size_t AllesSenden(const std::vector<ParameterSendung>& sendungen);

  private:
    void rahmenSenden(const Senderahmen& r);
    AUSGABE_Pilotwerk& link_;
};

}  // namespace kelvano
