// Nahtstelle zur seriellen Schnittstelle (NC Pilot, Beamicon): öffnen, senden, empfangen, warten.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/Laufzeitfehler.h"

namespace kelvano {

// Leitungseinstellungen, mit denen eine Ausgabeform den Port öffnet
struct Leitung {
    std::string einstellungen = "115200,N,8,1";  // Baud, Parität, Datenbits, Stoppbits
    bool rtsCts = false;                         // Handshake RTS/CTS (RTS an)
    bool nullBytesVerwerfen = false;             // empfangene NUL-Bytes fallen weg
    size_t sendepuffer = 0;                      // Bytes; 0: Vorgabe des Treibers
};

// Gerät zu einer Portnummer "COM" (1 … 16): COM1–4 /dev/ttyS0–3, COM5–8 /dev/ttyUSB0–3,
// COM9–16 /dev/ttyACM0–7; sonst leer
std::string GeraetZuComPort(int portNummer);

class SeriellerPort {
  public:
    virtual ~SeriellerPort() = default;
    // Öffnet COM<portNummer> mit der Leitung; false, wenn das nicht geht (Grund: oeffnenFehler).
    // Ein schon offener Port bleibt, wie er ist. Der Empfang wird dabei nicht geleert.
    virtual bool oeffnen(int portNummer, const Leitung& leitung) = 0;
    // Warum das letzte oeffnen() scheiterte: Fehlernummer und deutscher Text mit dem Gerät
    virtual Laufzeitfehler oeffnenFehler() const {
        return Laufzeitfehler(8002, "Ungültige Anschlussnummer");
    }
    // Schließt den Port. Was schon empfangen wurde, bleibt lesbar.
    virtual void schliessen() = 0;
    virtual bool offen() const = 0;
    // Gibt die Bytes aus (ohne Umwandlung)
    virtual void senden(std::string_view bytes) = 0;
    // Zahl der empfangenen, noch nicht gelesenen Bytes
    virtual size_t wartend() const = 0;
    // Liest höchstens so viele Bytes, wie warten (Voreinstellung: alle)
    virtual std::string lesen(size_t hoechstens = static_cast<size_t>(-1)) = 0;
    // Verwirft alles Empfangene (nach dem Öffnen für den NC Pilot)
    virtual void empfangLeeren() { lesen(); }
    // Wartet höchstens millisekunden, bis mindestens anzahl Bytes warten; true, wenn ja.
    // Aus dem Maschinenfaden; wer einen Halt sehen muss, wartet in kurzen Stücken.
    virtual bool wartenAuf(size_t anzahl, int millisekunden) = 0;
    // Wird gerufen, wenn Daten angekommen sind ("Daten empfangen"), womöglich aus einem anderen
    // Faden; leer: niemand hört zu. Die Bytes bleiben stehen, bis jemand sie liest.
    virtual void beiDatenEmpfang(std::function<void()> behandlung) = 0;
    // Andere Ereignisse der Leitung (Pegeländerungen, Übertragungsfehler) als deutscher Text,
    // aus einem beliebigen Faden; leer: niemand hört zu
    virtual void beiEreignis(std::function<void(const std::string& meldung)>) {}
};

}  // namespace kelvano
