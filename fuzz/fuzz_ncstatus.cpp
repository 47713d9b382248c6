// libFuzzer-Ziel: was der NC Pilot sendet, mit beliebigen Bytes: Statusrahmen in beliebigen
// Stücken (Auswertung, Neustarts, PufferFrei, Positionen), Parameterantworten (hole) und die
// Wertbytes jedes Parameters als Feldtext und zurück.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "motion/Bewegung.h"
#include "motion/SimulierteUhr.h"
#include "motion/SimulierterPort.h"
#include "ncpilot/NcPilot.h"
#include "ncpilot/Parameter.h"
#include "ncpilot/Parameteruebertragung.h"

using namespace kelvano;

namespace {

void Pruefen(bool bedingung) {
    if (!bedingung) std::abort();
}

// Pausen stellen die Uhr vor
class UhrOberflaeche : public StilleOberflaeche {
  public:
    explicit UhrOberflaeche(SimulierteUhr& uhr) : uhr_(uhr) {}
    void pause(int ms) override { uhr_.schlafen(ms); }

  private:
    SimulierteUhr& uhr_;
};

// Eine Leitung, über die die Steuerung die Eingabe sendet: je Abfrage ein Stück, dessen Länge
// das erste Byte des Rests wählt
class EingabeLeitung : public SeriellerPort {
  public:
    EingabeLeitung(std::string_view eingabe, SimulierteUhr& uhr) : rest_(eingabe), uhr_(uhr) {}
    bool oeffnen(int, const Leitung&) override {
        offen_ = true;
        return true;
    }
    void schliessen() override { offen_ = false; }
    bool offen() const override { return offen_; }
    void senden(std::string_view) override { naechstesStueck(); }
    size_t wartend() const override { return eingang_.size(); }
    std::string lesen(size_t hoechstens) override {
        std::string t = eingang_.substr(0, hoechstens);
        eingang_.erase(0, t.size());
        return t;
    }
    bool wartenAuf(size_t anzahl, int ms) override {
        if (eingang_.size() < anzahl) uhr_.schlafen(ms);
        return eingang_.size() >= anzahl;
    }
    void beiDatenEmpfang(std::function<void()>) override {}
    bool leer() const { return rest_.empty(); }

  private:
    void naechstesStueck() {
        if (rest_.empty()) return;
        const size_t n = std::min<size_t>(static_cast<uint8_t>(rest_[0]) % 70, rest_.size() - 1);
        eingang_.append(rest_.substr(1, n));
        rest_.remove_prefix(n + 1);
    }
    std::string_view rest_;
    std::string eingang_;
    SimulierteUhr& uhr_;
    bool offen_ = false;
};

struct Aufbau {
    SimulierteUhr uhr{1000};
    EingabeLeitung leitung;
    Maschinen_Daten d;
    Positionen pos;
    SimulierterPort lpt{&uhr};
    UhrOberflaeche ui{uhr};
    Bewegung b{d, pos, lpt, uhr, ui};
    NcPilot nc{leitung, d, pos, b, ui, uhr};

    explicit Aufbau(std::string_view eingabe) : leitung(eingabe, uhr) {
        d.AusgabeForm = NCPilot;
        nc.link.grenzen.StilleGrenzeMs = 500;
        nc.link.PortOeffnen();
    }
};

// Statusrahmen in Stücken: jede Auswertung hält die Regeln ein
void Status(std::string_view eingabe) {
    Aufbau a(eingabe);
    AUSGABE_Pilotwerk& l = a.nc.link;
    for (int runde = 0; runde < 200 && !a.leitung.leer(); ++runde) {
        const uint64_t vorher = l.antworten();
        l.StatusHolen();
        const Statusrahmen& s = l.StatusRahmen;
        const Anzeigewerte w = a.b.abbild.lesen();
        Pruefen(w.Empfangspuffer >= 0 && w.Empfangspuffer <= 100);
        Pruefen(w.PufferFrei == l.PufferFrei);
        Pruefen(l.PufferFrei <= PufferRahmen);
        if (l.antworten() != vorher && s[StatusModus] != ModusParameter) {
            // Ein gültiger Status setzt beide Positionen auf seine Werte
            Pruefen(a.pos.RefPositionX == ZahlLesen(&s[StatusX]));
            Pruefen(a.pos.PositionZ == ZahlLesen(&s[StatusZ]));
            Pruefen(s[StatusFuellstand] < 100);
            if (s[StatusFehler] != 0 || (s[StatusSchalter] & 31) != 0)
                Pruefen(a.b.zustand.abgebrochen());
        }
    }
    // Senden und Flusssteuerung enden immer (Stillegrenze)
    l.SendeRahmen[0] = 2;
    l.SendeRahmen[1] = BefehlXYFahren;
    l.RahmenSenden();
}

// Parameterantworten: hole endet mit den Bytes der Antwort auf genau diese Frage oder ohne Wert
void Holen(std::string_view eingabe) {
    Aufbau a(eingabe);
    Parameteruebertragung u(a.nc.link);
    a.nc.link.PufferFrei = PufferRahmen;
    for (int i = 0; i < 3 && !a.leitung.leer() && !a.b.zustand.abgebrochen(); ++i) u.hole(4, 9);
}

// Wertbytes als Feldtext; der Text gelesen und wieder gezeigt ändert sich nicht mehr
void Werte(std::string_view eingabe) {
    ParameterBytes b{};
    for (size_t i = 0; i < b.size() && i < eingabe.size(); ++i)
        b[i] = static_cast<uint8_t>(eingabe[i]);
    for (const ParameterEintrag& p : ParameterListe()) {
        Referenzfolge f;
        const std::string text = ParameterText(p, b, &f);
        const ParameterKodiert k = ParameterKodieren(p, text, f);
        if (!k.fehler.empty()) continue;  // außerhalb des Bereichs: abgelehnt, nicht gesendet
        Referenzfolge f2;
        const std::string zweit = ParameterText(p, k.bytes, &f2);
        const ParameterKodiert k2 = ParameterKodieren(p, zweit, f2);
        Pruefen(k2.fehler.empty());
        Pruefen(ParameterText(p, k2.bytes) == zweit);
        if (p.art == ParameterArt::Ganz || p.art == ParameterArt::VierGanz) Pruefen(zweit == text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    std::string_view eingabe(reinterpret_cast<const char*>(daten), groesse);
    Status(eingabe);
    Holen(eingabe);
    Werte(eingabe);
    return 0;
}
