// Simulierte Steuerungen für Tests und für Benutzer ohne Maschine: ein NC Pilot, der Rahmen
// puffert, Fahrten in der Zeit ausführt und Status und Parameter beantwortet, und eine Beamicon,
// die Zeilen zurückschickt. Beide sprechen nur Bytes; wer sie an eine Leitung hängt (ein
// Pseudoterminal, ein Test), reicht Empfangenes und die Zeit herein und sendet die Antwort.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ncpilot/Rahmen.h"

namespace kelvano {

// Was der simulierte NC Pilot falsch machen soll
struct NcPilotStoerung {
    int fehler = 0;        // Fehlernummer in jedem Status (Byte 26); die Fahrten stehen
    uint8_t schalter = 0;  // Schalterbits in jedem Status (Byte 1); die Fahrten stehen
    bool muell = false;    // beantwortet jede Abfrage mit 32 Bytes Unsinn
    bool stumm = false;    // antwortet nicht
};

class SimulierterNcPilot {
  public:
    // tempo: Schritte je Sekunde der Leitachse, mit denen die Fahrten laufen
    explicit SimulierterNcPilot(double tempo = 20000);

    // Werte der Parameter (Gruppe, Index) → 16 Wertbytes
    std::map<std::pair<int, int>, std::array<uint8_t, 16>> parameter;

    // Bytes vom PC (beliebig zerteilt); Rückgabe: was die Steuerung darauf sendet
    std::string empfangen(std::string_view bytes, uint64_t jetztMs);
    // Die Zeit vergeht: Fahrten laufen ab
    void zeit(uint64_t jetztMs);

    double tempo;
    NcPilotStoerung stoerung;
    // Wird mit jedem empfangenen Rahmen gerufen, auch mit den Statusabfragen (Protokoll)
    std::function<void(const Senderahmen&)> beimRahmen;

    // ---- Zum Ansehen
    std::array<int64_t, 4> position() const;  // X, Y, Z, C in Schritten (laufend)
    int fuellstand() const { return static_cast<int>(puffer_.size()); }
    bool beschaeftigt() const { return !puffer_.empty(); }
    bool parameterModus() const { return parameterModus_; }
    // Jeder empfangene Befehlsrahmen außer den Statusabfragen, in der Reihenfolge
    std::vector<Senderahmen> rahmen;
    int statusAbfragen = 0;

  private:
    struct Zug {
        int64_t x = 0, y = 0, z = 0;
        bool referenz = false;  // fährt auf 0, 0, 0
    };
    std::string rahmenBehandeln(const Senderahmen& r);
    std::string status();
    std::string muell();

    std::string eingang_;
    std::deque<std::vector<Zug>> puffer_;  // Rahmen, der erste läuft
    size_t zugNr_ = 0;                     // laufender Zug im ersten Rahmen
    uint64_t zugBeginn_ = 0;               // ms
    std::array<int64_t, 4> pos_{};         // Position zu Beginn des laufenden Zugs
    uint64_t jetzt_ = 0;                   // ms
    uint8_t fahrBefehl_ = 0;               // zuletzt gepufferter Fahrbefehl (17, 18)
    uint8_t sofortBefehl_ = 0;             // unquittierter Sofortbefehl (65, 49)
    bool parameterModus_ = false;
    uint32_t zufall_ = 12345;
};

// Standardwerte der Parameter eines neuen NC Pilot
std::map<std::pair<int, int>, std::array<uint8_t, 16>> NcPilotParameterVorgabe();

class SimulierteBeamicon {
  public:
    // Jede n-te Zeile (leere zählen nicht) kommt mit "CNC" davor zurück: die Steuerung ist
    // beschäftigt, der PC sendet sie noch einmal; 0: nie
    int cncJeZeilen = 0;
    bool stumm = false;
    // Bytes vom PC; Rückgabe: das Echo jeder ganzen Zeile mit CR
    std::string empfangen(std::string_view bytes);
    std::vector<std::string> zeilen;  // jede empfangene Zeile ohne CR

  private:
    std::string teil_;
    int zaehler_ = 0;
};

}  // namespace kelvano
