// Die serielle Schnittstelle über QSerialPort, sicher aus jedem Faden zu rufen.
//
// Fäden: der QSerialPort gehört einem eigenen Faden (Portfaden), der nur ihn bedient: er wartet
// mit poll() zugleich auf den Port und auf Aufträge (öffnen, senden, schließen). Was ankommt,
// legt er in einen gesperrten Puffer und weckt, wer darauf wartet (wartenAuf, mit Grenze). Der
// Maschinenfaden sendet, wartet und liest nur über diese Fassade; das Fenster wartet nie auf den
// Port: es öffnet und schließt ihn über Arbeiten des Maschinenfadens und zeigt Ereignisse, die
// ihm der Portfaden zuschickt.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/SeriellerPort.h"

namespace kelvano {

class Portfaden;

class QtSeriellerPort : public SeriellerPort {
  public:
    // festesGeraet: immer dieses Gerät statt der Tabelle der Portnummern ("--geraet")
    explicit QtSeriellerPort(std::string festesGeraet = {});
    ~QtSeriellerPort() override;
    QtSeriellerPort(const QtSeriellerPort&) = delete;
    QtSeriellerPort& operator=(const QtSeriellerPort&) = delete;

    bool oeffnen(int portNummer, const Leitung& leitung) override;
    Laufzeitfehler oeffnenFehler() const override;
    void schliessen() override;
    bool offen() const override { return offen_.load(); }
    void senden(std::string_view bytes) override;
    size_t wartend() const override;
    std::string lesen(size_t hoechstens = static_cast<size_t>(-1)) override;
    void empfangLeeren() override;
    bool wartenAuf(size_t anzahl, int millisekunden) override;
    void beiDatenEmpfang(std::function<void()> behandlung) override;
    void beiEreignis(std::function<void(const std::string& meldung)> behandlung) override;

    // Das Gerät, das zuletzt geöffnet wurde oder werden sollte
    std::string geraet() const;

  private:
    friend class Portfaden;
    // Aus dem Portfaden
    void angekommen(std::string bytes);
    void ereignis(const std::string& meldung);

    std::string festesGeraet_;
    std::atomic<bool> offen_{false};
    mutable std::mutex datenSperre_;
    std::condition_variable neu_;
    std::string puffer_;  // empfangen, noch nicht gelesen
    mutable std::mutex fehlerSperre_;
    int fehlerNummer_ = 8002;
    std::string fehlerText_ = "Ungültige Anschlussnummer";
    std::string geraet_;
    // Rückrufe; ihre Sperre wird gehalten, während sie laufen: nach dem Ersetzen läuft keiner mehr
    std::mutex rufSperre_;
    std::function<void()> datenRuf_;
    std::function<void(const std::string&)> ereignisRuf_;
    std::unique_ptr<Portfaden> faden_;  // zuletzt: endet vor allem anderen
};

}  // namespace kelvano
