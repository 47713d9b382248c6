// Die Rahmen des NC Pilot: Befehlsrahmen (64 Bytes), Statusrahmen (32 Bytes), Zahlen darin.
#pragma once

#include <array>
#include <cstdint>

namespace kelvano {

inline constexpr int SendeRahmenLaenge = 64;
inline constexpr int StatusRahmenLaenge = 32;
using Senderahmen = std::array<uint8_t, SendeRahmenLaenge>;
using Statusrahmen = std::array<uint8_t, StatusRahmenLaenge>;

// Befehle in Byte 1 eines Befehlsrahmens
inline constexpr uint8_t BefehlXYFahren = 17;
inline constexpr uint8_t BefehlZCFahren = 18;
inline constexpr uint8_t BefehlRefFahren = 49;
inline constexpr uint8_t BefehlPositionSetzen = 65;
inline constexpr uint8_t BefehlParameterLesen = 33;
inline constexpr uint8_t BefehlParameterSchreiben = 17;
inline constexpr uint8_t BefehlTransfer = 1;  // Beginn und Ende der Parameterübertragung

// Bytes des Statusrahmens
enum StatusByte : int {
    StatusModus = 0,     // 0 Statusabfrage, 1 Parameterübertragung, 2 Automatikbetrieb
    StatusSchalter = 1,  // Bits: 1 X, 2 Y, 4 Z, 8 W, 16 NOT-AUS
    StatusGruppe = 2,    // Parameterantwort: Gruppe
    StatusIndex = 3,     // Parameterantwort: Index
    StatusX = 3,         // Positionen in Schritten, je 4 Bytes
    StatusY = 7,
    StatusZ = 11,
    StatusC = 15,
    StatusWert = 4,          // Parameterantwort: Wert ab hier
    StatusFuellstand = 20,   // Füllstand des Puffers der Steuerung
    StatusQuittung = 21,     // Quittungszustand (2: quittiert)
    StatusQuittBefehl = 22,  // Befehl, zu dem die Quittung gehört
    StatusBeschaeftigt = 24,
    StatusFehler = 26,  // Fehlernummer, 0 keine
};
inline constexpr uint8_t ModusStatus = 0, ModusParameter = 1, ModusAutomatik = 2;
// Schalterbits des Status
inline constexpr uint8_t SchalterBitX = 1, SchalterBitY = 2, SchalterBitZ = 4, SchalterBitW = 8,
                         SchalterBitNotAus = 16;

// Platz im Puffer der Steuerung (Rahmen)
inline constexpr int PufferRahmen = 90;

// Passt der Wert gerundet (Hälften gerade) in eine 32-Bit-Zahl mit Vorzeichen?
bool ZahlPasst(double wert);
// Schreibt den Wert gerundet als 32-Bit-Zahl im Zweierkomplement, niederwertiges Byte zuerst.
// Außerhalb des Bereichs wird er an die Grenze gesetzt (Aufrufer prüfen vorher mit ZahlPasst).
void ZahlSchreiben(uint8_t* ziel, double wert);
// Liest vier Bytes (niederwertiges zuerst) als 32-Bit-Zahl mit Vorzeichen
int32_t ZahlLesen(const uint8_t* quelle);
// Einfach genaue Gleitkommazahl (IEEE 754), niederwertiges Byte zuerst
void GleitzahlSchreiben(uint8_t* ziel, float wert);
float GleitzahlLesen(const uint8_t* quelle);

}  // namespace kelvano
