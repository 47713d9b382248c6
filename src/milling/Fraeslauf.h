// Der Fräslauf im Maschinenfaden: Objekte der Reihe nach, Werkzeugfrage, Z-Durchgänge mit
// geplanter und dann gefahrener Kontur, Endoptionen; für die Formen 4, 7 und 8 die Ausgaben der
// Steuerungen. Derselbe Ablauf rechnet ohne Maschine die Dauer eines Auftrags.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "milling/Fraesauftrag.h"
#include "milling/Maschinenraum.h"
#include "output/GCodeOptionen.h"
#include "output/NcDatei.h"

namespace kelvano {

// Texte des Laufs
extern const char* const MaterialnullpunktText;  // "Position der Fräse wir als …"
extern const char* const WerkzeugWechselnText;

// Wie eine Arbeit des Laufs endete
enum class Laufende {
    Fertig,          // alle Objekte (oder bis zur Grenze "fräsen bis"), Endoptionen gefahren
    Werkzeugwechsel  // die Werkzeugfrage wurde verneint: Handsteuerung, dann "Weiter"
};

// Zeitplan eines Auftrags aus der Schätzung: für den Fortschritt des Laufs
struct Zeitplan {
    double gesamt = -1;                // s; negativ: unbekannt
    std::vector<double> objektBeginn;  // s ab "Starten", je Objekt des Auftrags
    std::vector<double> objektEnde;    // s
};

class Fraeslauf {
  public:
    Fraeslauf(std::shared_ptr<const FraesAuftrag> auftrag, GCodeOptionen optionen,
              Zeitplan plan = {});

    // "Starten" (Schritte 2 bis 5); für Form 8 mit der geöffneten Datei, die danach fertig ist
    Laufende starten(Maschine& m, std::unique_ptr<NcDatei> datei = nullptr);
    // "Weiter" nach dem Werkzeugwechsel
    Laufende weiter(Maschine& m);

    // Der Zeitplan der Schätzung, für die Restzeit im Fortschritt
    void planSetzen(Zeitplan plan) { plan_ = std::move(plan); }
    // Im Maschinenfaden bei jedem neuen Objekt und Durchgang (nach dem Abbild); leer: nichts
    std::function<void(const Anzeigewerte&)> fortschrittMelden;

    // Die Verschiebung, die der Kopf der Form 8 in die G-Code-Optionen schrieb
    const GCodeOptionen& gcodeOptionen() const { return gcode_; }
    int LetztesObjekt() const { return LetztesObjekt_; }

    // Ohne Maschine: die Dauer der Fahrten bis zum Ende (s) auf der gerechneten Uhr, mit dem
    // ersten Objekt, das den Verfahrweg verließe (nach der Referenzfahrt). pos: Stand der
    // Maschine vor "Starten"; referenzBekannt: die Grenzen gelten.
    struct Schaetzung {
        Zeitplan plan;
        int objektAusserhalb = 0;  // NR; 0: keins
        char achse = 0;            // 'X', 'Y', 'Z'
    };
    Schaetzung schaetzen(const Maschinen_Daten& d, const Positionen& pos, bool grenzenPruefen);

  private:
    struct Umgebung;
    void objektSchleife(Umgebung& u);
    void werkzeugerkennung(Umgebung& u, size_t i);
    void objektAusgeben(Umgebung& u, size_t i);
    void objektFraesen(Umgebung& u, size_t i);
    void endOptionen(Umgebung& u);
    void laufEnde(Umgebung& u);
    void fahre(Umgebung& u, int32_t x, int32_t y, int32_t z);
    void fortschritt(Umgebung& u, size_t i, int durchgang, int durchgaenge);
    NcLaufOptionen ncOptionen() const;

    std::shared_ptr<const FraesAuftrag> a_;
    GCodeOptionen gcode_;
    Zeitplan plan_;
    std::unique_ptr<NcDatei> datei_;
    // Zustand über die Arbeiten eines Laufs hinweg (nur der Maschinenfaden)
    int LetztesObjekt_ = 0;
    bool WerkzeugWechselOffen = false;
    std::string WerkzeugName;
    double WerkzeugDurchmesser = 0;  // µm
    int laufObjekte_ = 0;            // Objekte zwischen "ab" und "bis"
    int laufObjekt_ = 0;             // davon begonnen
};

// Zahl der Z-Durchgänge bis zur Tiefe (Schritte) bei der Zustellung c (Schritte, > 0)
int Durchgaenge(double tiefe, int32_t c);

}  // namespace kelvano
