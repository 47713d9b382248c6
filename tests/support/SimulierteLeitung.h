// Eine serielle Leitung zu einem simulierten Gerät im selben Faden, auf simulierter Zeit: was
// gesendet wird, beantwortet das Gerät sofort; jedes Warten und jede Pause stellen die Uhr vor.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SeriellerPort.h"
#include "motion/Bewegung.h"
#include "motion/SimulierteUhr.h"
#include "motion/SimulierterPort.h"
#include "ncpilot/NcPilot.h"
#include "ncpilot/SimulierteSteuerung.h"
#include "support/Fakes.h"

namespace kelvano::test {

// Oberfläche der Tests, deren Pausen die simulierte Uhr vorstellen
class UhrOberflaeche : public FakeOberflaeche {
  public:
    explicit UhrOberflaeche(SimulierteUhr& uhr) : uhr_(uhr) {}
    void pause(int millisekunden) override {
        FakeOberflaeche::pause(millisekunden);
        uhr_.schlafen(millisekunden);
    }

  private:
    SimulierteUhr& uhr_;
};

class SimulierteLeitung : public SeriellerPort {
  public:
    using Geraet = std::function<std::string(std::string_view bytes, uint64_t jetztMs)>;
    using Takt = std::function<void(uint64_t jetztMs)>;
    SimulierteLeitung(SimulierteUhr& uhr, Geraet geraet, Takt takt = {})
        : uhr_(uhr), geraet_(std::move(geraet)), takt_(std::move(takt)) {}

    bool oeffnen(int portNummer, const Leitung& leitung) override;
    void schliessen() override { offen_ = false; }
    bool offen() const override { return offen_; }
    void senden(std::string_view bytes) override;
    size_t wartend() const override { return eingang.size(); }
    std::string lesen(size_t hoechstens = static_cast<size_t>(-1)) override;
    bool wartenAuf(size_t anzahl, int millisekunden) override;
    void beiDatenEmpfang(std::function<void()> behandlung) override {
        behandlung_ = std::move(behandlung);
    }
    // Bytes kommen ungefragt an
    void empfangen(std::string_view bytes);

    bool oeffnenGelingt = true;
    int oeffnungen = 0;
    int portNummer = 0;
    Leitung leitung;
    std::vector<std::string> sendungen;  // jeder Aufruf von senden()
    std::string eingang;                 // empfangen, nicht gelesen

  private:
    uint64_t jetztMs() const { return uhr_.jetzt() / 1'000'000; }
    SimulierteUhr& uhr_;
    Geraet geraet_;
    Takt takt_;
    bool offen_ = false;
    std::function<void()> behandlung_;
};

// Ein Bewegungskern der Form 4 mit NC Pilot an einem simulierten Gerät
struct PilotAufbau {
    Maschinen_Daten d;
    Positionen pos;
    SimulierteUhr uhr{1000};
    SimulierterPort lpt{&uhr};
    UhrOberflaeche ui{uhr};
    SimulierterNcPilot geraet;
    SimulierteLeitung leitung{
        uhr, [this](std::string_view b, uint64_t t) { return geraet.empfangen(b, t); },
        [this](uint64_t t) { geraet.zeit(t); }};
    std::unique_ptr<Bewegung> b;
    std::unique_ptr<NcPilot> nc;

    explicit PilotAufbau(int form = NCPilot);
    AUSGABE_Pilotwerk& link() { return nc->link; }
    NcStrom& strom() { return nc->strom; }
    // Befehlsrahmen, die das Gerät bekam (ohne Statusabfragen), mit Befehl b (0: alle)
    std::vector<Senderahmen> rahmen(uint8_t befehl = 0) const;
    // Port öffnen wie beim Start
    void oeffnen();
};

// Ein Statusrahmen aus (Byte, Wert)-Paaren
Statusrahmen Status(std::initializer_list<std::pair<int, int>> bytes);
// Ein Statusrahmen als Bytes der Leitung
std::string StatusBytes(const Statusrahmen& s);

}  // namespace kelvano::test
