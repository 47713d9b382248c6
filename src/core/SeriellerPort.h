// Nahtstelle zur seriellen Schnittstelle (NC Pilot, Beamicon): öffnen, senden, empfangen.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kelvano {

class SeriellerPort {
  public:
    virtual ~SeriellerPort() = default;
    // Öffnet COM<portNummer> mit den Leitungseinstellungen ("57600,N,8,1", "115200,N,8,1");
    // false, wenn das nicht geht. Ein schon offener Port bleibt, wie er ist.
    virtual bool oeffnen(int portNummer, std::string_view einstellungen) = 0;
    virtual void schliessen() = 0;
    virtual bool offen() const = 0;
    // Gibt die Bytes aus (ohne Umwandlung)
    virtual void senden(std::string_view bytes) = 0;
    // Zahl der empfangenen, noch nicht gelesenen Bytes
    virtual size_t wartend() const = 0;
    // Liest höchstens so viele Bytes, wie warten (Voreinstellung: alle)
    virtual std::string lesen(size_t hoechstens = static_cast<size_t>(-1)) = 0;
    // Wird gerufen, wenn Daten angekommen sind ("Daten empfangen"); leer: niemand hört zu.
    // Die Bytes bleiben stehen, bis jemand sie liest.
    virtual void beiDatenEmpfang(std::function<void()> behandlung) = 0;
};

}  // namespace kelvano
