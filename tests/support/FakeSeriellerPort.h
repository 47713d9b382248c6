// Fake der seriellen Schnittstelle: zeichnet Gesendetes auf, antwortet je Zeile nach Drehbuch.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SeriellerPort.h"

namespace kelvano::test {

class FakeSeriellerPort : public SeriellerPort {
  public:
    bool oeffnen(int portNummer, const Leitung& leitung) override;
    void schliessen() override { offen_ = false; }
    bool offen() const override { return offen_; }
    void senden(std::string_view bytes) override;
    size_t wartend() const override { return eingang_.size(); }
    std::string lesen(size_t hoechstens) override;
    // Ohne Zeit: was nicht da ist, kommt auch nicht
    bool wartenAuf(size_t anzahl, int) override { return eingang_.size() >= anzahl; }
    void beiDatenEmpfang(std::function<void()> behandlung) override {
        behandlung_ = std::move(behandlung);
    }

    // Bytes kommen an: in den Eingang, dann "Daten empfangen"
    void empfangen(std::string_view bytes);
    // Stellt die zurückgehaltenen Antworten zu (mit zustellenSofort = false)
    void zustellen();

    // Drehbuch: je gesendeter Zeile (bis CR) die nächste Antwort; nullopt: keine Antwort.
    // Ist es leer und echo an, kommt jede Zeile mit CR zurück.
    std::deque<std::optional<std::string>> antworten;
    bool echo = true;
    // Antworten gleich beim Senden zustellen oder erst mit zustellen()
    bool zustellenSofort = true;
    bool oeffnenGelingt = true;

    std::string gesendet;             // alle Bytes
    std::vector<std::string> zeilen;  // gesendete Zeilen ohne CR
    int portNummer = 0;
    std::string einstellungen;
    Leitung leitung;

  private:
    bool offen_ = false;
    std::string eingang_;
    std::string teilZeile_;
    std::vector<std::string> zurueckgehalten_;
    std::function<void()> behandlung_;
};

}  // namespace kelvano::test
