// Ein Gerät am anderen Ende eines Pseudoterminals (openpty): das Programm öffnet die Seite
// /dev/pts/N wie eine serielle Schnittstelle, das Gerät (etwa eine simulierte Steuerung) bekommt
// hier die Bytes und antwortet. Läuft auf einem eigenen Faden.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace kelvano {

class PtyGeraet {
  public:
    // Bekommt die empfangenen Bytes und die Zeit (ms seit dem Start); gibt die Antwort zurück
    using Antwort = std::function<std::string(std::string_view empfangen, uint64_t jetztMs)>;
    // Wird regelmäßig gerufen (etwa alle 5 ms), damit die Zeit im Gerät vergeht
    using Takt = std::function<void(uint64_t jetztMs)>;

    PtyGeraet(Antwort antwort, Takt takt = {});
    // Hält den Faden an und schließt beide Seiten
    ~PtyGeraet();
    PtyGeraet(const PtyGeraet&) = delete;
    PtyGeraet& operator=(const PtyGeraet&) = delete;

    // false, wenn kein Pseudoterminal zu bekommen war (fehler() sagt warum)
    bool bereit() const { return master_ >= 0; }
    const std::string& fehler() const { return fehler_; }
    // Der Name der Seite für das Programm, etwa "/dev/pts/3"
    const std::string& name() const { return name_; }
    // Gehalten, während Antwort und Takt laufen: wer das Gerät von außen ansieht, nimmt sie
    std::mutex& sperre() { return sperre_; }
    // Schickt Bytes ungefragt an das Programm
    void senden(std::string_view bytes);

  private:
    void schleife();
    void schreiben(std::string_view bytes);

    Antwort antwort_;
    Takt takt_;
    int master_ = -1;
    int slave_ = -1;  // bleibt offen, damit Schließen auf der Programmseite nichts abreißt
    std::string name_;
    std::string fehler_;
    std::mutex sperre_;
    std::atomic<bool> ende_{false};
    std::thread faden_;
};

}  // namespace kelvano
