// Die Parameter des NC Pilot: Tabelle (Gruppe, Index, Name, Art, Bereich), Wertbytes lesen und
// schreiben, und was eine Übertragung in die Maschinendaten des PCs übernimmt.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/MaschinenDaten.h"
#include "ncpilot/Rahmen.h"

namespace kelvano {

enum class ParameterArt {
    Ganz,           // 32-Bit-Zahl in den Bytes 4 … 7
    Dezimal,        // einfach genaue Gleitkommazahl in den Bytes 4 … 7
    VierGanz,       // vier 32-Bit-Zahlen X, Y, Z, C in den Bytes 4 … 19
    Referenzfolge,  // Bytes 4 … 7 negativ je Stelle, Bytes 8 … 11 Achscode je Stelle
};

struct ParameterEintrag {
    int gruppe = 0, index = 0;
    const char* name = "";
    ParameterArt art = ParameterArt::Ganz;
    double kleinste = 0, groesste = 0;  // angenommener Bereich beim Senden
    const char* einheit = "";
};

// Alle übertragenen Parameter in der Reihenfolge von Holen und Senden
const std::vector<ParameterEintrag>& ParameterListe();
// Der Eintrag zu Gruppe und Index; nullptr, wenn es keinen gibt
const ParameterEintrag* ParameterSuchen(int gruppe, int index);

// Die Wertbytes eines Parameters: Bytes 4 … 19 eines Rahmens
using ParameterBytes = std::array<uint8_t, 16>;

// Die Felder der Referenzfahrt: je Achse X, Y, Z, C ihre Stelle 1 … 4 (Text3(5 … 8); 0 keine)
// und "Negativ anfahren" (Check1(0 … 3))
struct Referenzfolge {
    std::array<int, 4> stelle{};
    std::array<bool, 4> negativ{};
};

// Text des Feldes zu den Wertbytes (getlong, getfloat, getlong4, getstring); für die
// Referenzfolge füllt es folge
std::string ParameterText(const ParameterEintrag& p, const ParameterBytes& b,
                          Referenzfolge* folge = nullptr);
// Die vier Zahlen eines Parameters mit vier Werten
std::array<int32_t, 4> VierWerte(const ParameterBytes& b);
// Der Wert als Zahl (Ganz, Dezimal: wie gezeigt, also auf 7 Stellen)
double ParameterZahl(const ParameterEintrag& p, const ParameterBytes& b);

// Wertbytes aus dem Text des Feldes (addlong, addfloat, addlong4, addstring). Ein Wert außerhalb
// des Bereichs oder ein Text, der keiner ist, gibt fehler (deutsch, mit Name und Bereich)
struct ParameterKodiert {
    ParameterBytes bytes{};
    std::string fehler;  // leer: gut
};
ParameterKodiert ParameterKodieren(const ParameterEintrag& p, const std::string& text,
                                   const Referenzfolge& folge = {});

// Rahmen der Übertragung
Senderahmen TransferRahmen(bool beginn);
Senderahmen ParameterAnfrageRahmen(int gruppe, int index);
Senderahmen ParameterWertRahmen(int gruppe, int index, const ParameterBytes& wert);

// Felder des Dialogs "Maschinendaten" (Objektname → Text), die eine Übertragung setzt, in der
// Reihenfolge, in der sie zu setzen sind
using DialogFelder = std::vector<std::pair<std::string, std::string>>;
using ParameterWerte = std::map<std::pair<int, int>, ParameterBytes>;

// Nach "Emfangen von Steuerung": Geschwindigkeiten in den Satz, Auflösungen, Spiel und
// Arbeitsbereich in die Felder des Dialogs (Spiel auch in den Satz)
DialogFelder NachHolenUebernehmen(Maschinen_Daten& d, const ParameterWerte& werte);
// Beim Senden eines Parameters: Geschwindigkeiten, Auflösung (Steigung 1, Schritte) und Spiel
// in den Satz und in die Felder des Dialogs
void BeimSendenUebernehmen(Maschinen_Daten& d, const ParameterEintrag& p, const ParameterBytes& b,
                           DialogFelder& felder);
// Arbeitsbereich X, Y, Z aus "Verfahrbereich von" und "bis": |von − bis|
DialogFelder ArbeitsbereichFelder(const std::array<int32_t, 4>& von,
                                  const std::array<int32_t, 4>& bis);

}  // namespace kelvano
