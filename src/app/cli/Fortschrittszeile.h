// Fortschritt langer Befehle als eine Zeile auf dem Terminal: Schritt, Balken und Prozent.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace kelvano {

// Zeigt den laufenden Schritt eines Befehls ("Daten werden geladen  [####      ]  40 %") und
// überschreibt die Zeile mit "\r". Gezeichnet wird höchstens alle 100 ms; was dazwischen kommt,
// zeigt die nächste Änderung danach. Eine stille Zeile schreibt nie etwas. Darf von mehreren
// Fäden benutzt werden.
class Fortschrittszeile {
  public:
    using Zeitpunkt = std::chrono::steady_clock::time_point;
    using Schreiber = std::function<void(std::string_view)>;
    using Uhrzeit = std::function<Zeitpunkt()>;

    static constexpr std::chrono::milliseconds Abstand{100};  // kürzester Abstand zweier Bilder

    // Still
    Fortschrittszeile() = default;
    // Zeichnet über schreiben; breite: Spalten des Terminals
    Fortschrittszeile(Schreiber schreiben, Uhrzeit uhr, int breite);
    // Auf die Standardfehlerausgabe, wenn sie ein Terminal ist und ruhig nicht gesetzt; sonst still
    static std::unique_ptr<Fortschrittszeile> AufStandardfehler(bool ruhig);
    // Löscht eine noch stehende Zeile
    ~Fortschrittszeile();
    Fortschrittszeile(const Fortschrittszeile&) = delete;
    Fortschrittszeile& operator=(const Fortschrittszeile&) = delete;

    bool aktiv() const { return static_cast<bool>(schreiben_); }

    // Ein neuer Schritt, noch ohne Stand
    void schritt(std::string_view name);
    // Stand als Balken und Prozent (gesamt > 0)
    void anteil(long long erledigt, long long gesamt);
    // Stand als Zähler, wenn das Ganze nicht bekannt ist ("1234 Objekte")
    void anzahl(long long n, std::string_view einheit);
    // Schritt zu Ende: die Zeile wird gelöscht
    void fertig();
    // Vor einer Meldung auf derselben Ausgabe: Zeile löschen; die nächste Änderung zeichnet neu
    void unterbrechen();

    // Die Zeile, wie sie gezeichnet würde (ohne "\r"), höchstens breite − 1 Zeichen
    std::string text() const;

  private:
    std::string zeileBauen() const;
    void zeichnen();
    void loeschen();

    Schreiber schreiben_;
    Uhrzeit uhr_;
    int breite_ = 80;
    mutable std::mutex m_;
    std::string name_;
    std::string einheit_;
    long long erledigt_ = 0, gesamt_ = 0;
    bool mitStand_ = false;
    bool gezeichnetSeitAenderung_ = true;  // nichts Neues zu zeigen
    Zeitpunkt letztesBild_{};
    bool jeGezeichnet_ = false;
    size_t sichtbar_ = 0;  // Zeichen der stehenden Zeile
};

}  // namespace kelvano
