// Der Maschinenraum: alles, was die Maschine bewegt oder mit einer Steuerung spricht, an einem Ort
// und auf einem Faden. Das Hauptfenster hält ihn für die ganze Laufzeit, kelvano-cli ebenso.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/Befehlskontext.h"
#include "core/Laufzeitfehler.h"
#include "core/PortZugriff.h"
#include "core/Uhr.h"
#include "milling/Laufoberflaeche.h"
#include "milling/Maschinenarbeiter.h"
#include "motion/Bewegung.h"
#include "ncpilot/NcPilot.h"

namespace kelvano {

// Was eine Arbeit im Maschinenfaden sieht. Nur einfache Werte: keine Fenster, keine Zelle der
// Punkttabelle; was eine Arbeit aus der Tabelle braucht, kopiert sie beim Einreihen.
struct Maschine {
    const Maschinen_Daten& daten;  // Kopie der Einstellungen, beim Einreihen genommen
    Positionen& positionen;        // die Positionen der Maschine (das Fenster sieht eine Kopie)
    Bewegung& bewegung;            // Planer, Treiber, Endschalter, Haltwort
    Oberflaeche& ui;               // Meldungen und Fragen: im Fensterfaden gezeigt
    Anzeigeabbild& abbild;         // was die Fenster zeigen (Positionen, Lampen, Objekt)
    PortZugriff& port;
    Uhr& uhr;
    SeriellerPort& seriell;  // NC Pilot und Beamicon (Formen 4 und 7)
    NcPilot& nc;             // Verbindung und Fräsdatenstrom des NC Pilot
    // Form 7: das Echo der Steuerung ins Feld "Daten Emfangen" des Hauptfensters
    const std::function<void(const std::string&)>& txtEmpfangen;
    Haltwort& halt() { return bewegung.zustand.Abbruch; }
};

// Was eine Arbeit dem Fensterfaden zurückgibt
struct Auftragsende {
    Positionen positionen;                 // Stand der Maschine nach der Arbeit
    std::optional<Laufzeitfehler> fehler;  // die Arbeit endete mit diesem Fehler
    bool angehalten = false;               // Abbruch stand am Ende
};

// Wie der Maschinenraum die Welt erreicht
struct Maschinenanschluss {
    PortZugriff& port;
    Uhr& uhr;
    Fensterpost post;  // bringt Aufgaben in den Fensterfaden
    // Im Maschinenfaden, wenn ein Endschalter die Fahrt anhält; leer: nichts
    std::function<void(const Positionen&, Oberflaeche&)> positionenSpeichern;
    // Im Fensterfaden; leer: nichts
    std::function<void()> mausFreigeben;
    std::function<void()> anzeigeGeaendert;  // das Abbild hat sich geändert: gleich zeigen
    // Die serielle Schnittstelle (NC Pilot, Beamicon); nullptr: keine, sie öffnet nie
    SeriellerPort* seriell = nullptr;
    // Im Fensterfaden: Text für das Feld "Daten Emfangen"; leer: nichts
    std::function<void(const std::string&)> txtEmpfangen = {};
};

// Meldung, wenn eine Fahrt verweigert wird, weil die Einstellungsdatei nicht ganz gelesen wurde
extern const char* const FahrtOhneMaschinendatenText;

class Maschinenraum;

// Ein Lauf an der Maschine über beliebig viele Klicks ("Starten", Werkzeugfrage, "Weiter",
// "Ende"): er hält die Befehlswache von seinem Beginn bis zu seinem Ende, so dass kein anderer
// Befehl, kein Wechsel des Ports und keine Änderung der Maschinendaten dazwischen beginnt. Er
// endet mit beenden() oder mit seiner Zerstörung, beides im Fensterfaden.
class Lauf {
  public:
    Lauf(Lauf&&) noexcept = default;
    Lauf& operator=(Lauf&&) noexcept = default;

    using Arbeit = std::function<void(Maschine&)>;
    using Abschluss = std::function<void(const Auftragsende&)>;
    // Reiht eine Arbeit ein; die Einstellungen werden jetzt kopiert. abschluss läuft danach im
    // Fensterfaden (auch nach einem Fehler oder Halt; einen Fehler hat er dann schon gemeldet).
    void auftrag(Arbeit arbeit, Abschluss abschluss = {});
    void beenden() { belegung_.freigeben(); }
    bool aktiv() const { return static_cast<bool>(belegung_); }

  private:
    friend class Maschinenraum;
    Lauf(Maschinenraum& raum, Befehlswache::Belegung belegung)
        : raum_(&raum), belegung_(std::move(belegung)) {}
    Maschinenraum* raum_;
    Befehlswache::Belegung belegung_;
    bool erster_ = true;  // die erste Arbeit übernimmt die Laufzeitwerte der Einstellungen
};

class Maschinenraum {
  public:
    using Arbeit = Lauf::Arbeit;
    using Abschluss = Lauf::Abschluss;

    // k: Zustand, Oberfläche und Wache des Fensters (oder der Kommandozeile)
    Maschinenraum(Befehlskontext& k, Maschinenanschluss a);
    // Hält an, beantwortet offene Fragen mit Nein und wartet auf den Faden (schliessen)
    ~Maschinenraum();
    Maschinenraum(const Maschinenraum&) = delete;
    Maschinenraum& operator=(const Maschinenraum&) = delete;

    // ---- Im Fensterfaden

    // Beginnt einen Lauf. Leer, wenn ein anderer Befehl läuft, oder wenn der Lauf die Maschine
    // bewegt, solange die Einstellungen nicht ganz gelesen sind (dann mit Meldung).
    std::optional<Lauf> laufBeginnen(bool bewegt);
    // Ein Lauf aus einer Arbeit: beginnt ihn, reiht die Arbeit ein und beendet ihn nach ihrem
    // Abschluss. false, wenn er nicht beginnen durfte.
    bool befehl(bool bewegt, Arbeit arbeit, Abschluss abschluss = {});
    // Eine Arbeit ohne Lauf (beim Start, aus einem Dialog, der die Wache schon hält)
    void auftrag(Arbeit arbeit, Abschluss abschluss = {}, bool laufBeginn = false);
    // Eine Arbeit läuft oder wartet, oder ihr Abschluss steht noch aus
    bool beschaeftigt() const { return offen_ > 0; }
    // Führt die Abschlüsse fertiger Arbeiten aus (der Maschinenfaden bittet per post darum)
    void abschluesseAbholen();
    // Hält an, beantwortet jede offene Frage mit Nein und wartet höchstens grenze auf den Faden.
    // Endet er nicht, ist das Programm nicht mehr sicher zu beenden: Meldung und Ende.
    void schliessen(std::chrono::milliseconds grenze = std::chrono::milliseconds(5000));
    // Positionen der Maschine; nur wenn nichts läuft (etwa nach schliessen)
    const Positionen& positionen() const { return positionen_; }

    // ---- In jedem Faden

    // "Stop": setzt das Haltwort; jede Fahrt hält im selben Schritt, jedes Warten endet
    void anhalten();
    Haltwort& halt() { return bewegung_->zustand.Abbruch; }
    Anzeigewerte abbild() const { return bewegung_->abbild.lesen(); }
    Anzeigeabbild& anzeigeabbild() { return bewegung_->abbild; }

  private:
    struct Auftrag {
        Arbeit arbeit;
        Abschluss abschluss;
        Maschinen_Daten daten;
        bool laufBeginn = false;
        Auftragsende ende;
        std::optional<Lauf> lauf;  // ein Lauf aus einer Arbeit endet mit ihr
    };
    // Gehört erst der Warteschlange, dann der Liste fertig_; zerstört wird er im Fensterfaden
    void einreihen(std::shared_ptr<Auftrag> a);
    void ausfuehren(Auftrag& a);

    Befehlskontext& k_;
    Maschinenanschluss a_;
    Maschinen_Daten daten_;  // Kopie der Einstellungen für die laufende Arbeit
    Positionen positionen_;
    std::unique_ptr<Laufoberflaeche> ui_;
    std::unique_ptr<Bewegung> bewegung_;
    KeinSeriellerPort keinPort_;
    std::unique_ptr<NcPilot> nc_;
    std::function<void(const std::string&)> txtEmpfangen_;  // reicht an a_.txtEmpfangen weiter
    std::mutex fertigSperre_;
    std::deque<std::shared_ptr<Auftrag>> fertig_;  // Arbeiten, deren Abschluss aussteht
    int offen_ = 0;                                // eingereiht, Abschluss noch nicht gelaufen
    bool geschlossen_ = false;
    Maschinenarbeiter arbeiter_;  // zuletzt: der Faden endet vor allem anderen
};

}  // namespace kelvano
