// Referenzfahrt: eine Routine je Achse, für Z, X und Y gerufen.
#include "motion/ReferenzFahrt.h"

#include <cstdlib>
#include <limits>

#include "core/Zahlen.h"

namespace kelvano {
namespace {

constexpr const char* Titel = "Referenzfahrt";

// Was eine Achse von den anderen unterscheidet
struct Achse {
    char name;
    int index;  // 0 X, 1 Y, 2 Z
    int16_t Bewegungszustand::*richtung;
    int16_t Bewegungszustand::*schalter;
    int64_t Positionen::*ref;
    int32_t (*schritte)(const Maschinen_Daten&, double mikrometer);
    double (*millimeter)(const Maschinen_Daten&, double schritte);
    int16_t zumSchalter;  // FahrRichtung zum Schalter hin
    int32_t bereich;      // Verfahrweg, mm
};

// |v| als Schrittzahl einer Fahrt; eine Referenzposition jenseits von 2^31 fährt so weit es geht
int32_t Betrag(int64_t v) {
    const uint64_t u = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    constexpr auto groesste = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(u > groesste ? groesste : u);
}

std::string AchsText(char achse) {
    return std::string(1, achse);
}

class Referenz {
  public:
    Referenz(Bewegung& b, const Maschinen_Daten& d, Positionen& pos, Oberflaeche& ui,
             const Referenzhaken& h)
        : b_(b), z_(b.zustand), g_(b.geschwindigkeiten), d_(d), pos_(pos), ui_(ui), h_(h) {}

    Referenzende achse(const Achse& a, Referenzergebnis& e);

  private:
    // Abbruch = 0, außer der Benutzer hat angehalten (dann bleibt er, und es geht nicht weiter)
    bool haltLoeschen();
    void fahren(const Achse& a, int16_t richtung, int32_t schritte, bool spielausgleich);
    // Schritt 4: ohne Auswertung der Schalter um s vom Schalter weg
    void zurueck(const Achse& a, int32_t s);

    Bewegung& b_;
    Bewegungszustand& z_;
    Geschwindigkeiten& g_;
    const Maschinen_Daten& d_;
    Positionen& pos_;
    Oberflaeche& ui_;
    const Referenzhaken& h_;
};

bool Referenz::haltLoeschen() {
    // Der "Stop" setzt BenutzerHalt vor dem Haltwort: so geht keiner verloren, der zwischen
    // Prüfen und Löschen kommt
    if (!z_.BenutzerHalt) z_.Abbruch.loeschen();
    if (!z_.BenutzerHalt) return true;
    z_.abbrechen();
    return false;
}

void Referenz::fahren(const Achse& a, int16_t richtung, int32_t schritte, bool spielausgleich) {
    z_.*a.richtung = richtung;
    if (spielausgleich) b_.fahren.Spielausgleich();
    std::array<int32_t, 3> n{0, 0, 0};
    n[static_cast<size_t>(a.index)] = schritte;
    b_.fahren.Verfahren(n[0], n[1], n[2]);
}

void Referenz::zurueck(const Achse& a, int32_t s) {
    if (!haltLoeschen()) return;
    z_.*a.schalter = 0;
    if (h_.lampenTaktAnhalten) h_.lampenTaktAnhalten();
    // Der Schalter ist noch gedrückt: ohne Auswertung hielte er das Zurückfahren sofort an
    z_.EndschalterAuswerten = false;
    g_.SchleichgangSetzen();
    fahren(a, static_cast<int16_t>(-a.zumSchalter), s, true);
}

Referenzende Referenz::achse(const Achse& a, Referenzergebnis& e) {
    const int32_t s = a.schritte(d_, d_.AbstandEndschalter);
    const int32_t anfahrt = a.schritte(d_, d_.AbstandEndschalter + 500.0);
    // So weit wird ein Schalter höchstens gesucht: der ganze Verfahrweg und S
    const int64_t grenze = int64_t{a.schritte(d_, a.bereich * 1000.0)} + s;

    // 1. Zurück, wo der Referenzpunkt war
    g_.EilgangSetzen();
    fahren(a, a.zumSchalter, Betrag(pos_.*a.ref), true);

    // 2. Anfahren, bis der Schalter schaltet
    int64_t gesucht = 0;
    for (;;) {
        if (!haltLoeschen()) return Referenzende::Angehalten;
        g_.SchleichgangSetzen();
        fahren(a, a.zumSchalter, anfahrt, false);
        if (z_.*a.schalter == 1) break;
        if (z_.BenutzerHalt) return Referenzende::Angehalten;
        // Auch ein Versuch, den ein anderer Eingang gleich anhielt, zählt mit ganzer Länge: ein
        // gedrückter NOT-AUS oder ein fremder Schalter wiederholt sonst ohne Ende
        ++e.wiederholungen;
        gesucht += anfahrt;
        if (gesucht > grenze) {
            z_.abbrechen();
            ui_.meldung("Endschalter " + AchsText(a.name) + " wurde nicht gefunden.\nDie " +
                            AchsText(a.name) + "-Achse ist " +
                            ZahlText(a.millimeter(d_, static_cast<double>(gesucht))) +
                            " mm weit gesucht worden, über ihren ganzen Verfahrweg und den "
                            "Sicherheitsabstand hinaus.\nBitte Schalter und Verdrahtung "
                            "prüfen. Die Referenzfahrt ist beendet.",
                        Titel, Symbol::Warnung);
            return Referenzende::NichtGefunden;
        }
        if (!ui_.frageJaNein(WiederholungsText(a.name), Titel, Symbol::Frage)) {
            z_.abbrechen();
            return Referenzende::Abgelehnt;
        }
    }

    // 3. Schrittverlust: so weit stand der Schalter vom alten Referenzpunkt weg, minus S
    e.SchrittFehler[static_cast<size_t>(a.index)] = std::abs(z_.SchrittNr - s);

    // 4., 5. Zurück um S, Auswertung wieder an
    zurueck(a, s);
    z_.EndschalterAuswerten = true;
    z_.*a.schalter = 0;
    if (!haltLoeschen()) return Referenzende::Angehalten;

    // 6. Zweites Anfahren bestätigt den Referenzpunkt
    g_.SchleichgangSetzen();
    fahren(a, a.zumSchalter, anfahrt, true);
    if (z_.*a.schalter != 1) {
        if (z_.abgebrochen()) return Referenzende::Angehalten;  // ein anderer Eingang
        z_.abbrechen();
        ui_.meldung("Endschalter " + AchsText(a.name) +
                        " wurde beim zweiten Anfahren nicht erreicht.\nDer Referenzpunkt der " +
                        AchsText(a.name) +
                        "-Achse ist nicht bestätigt. Die Referenzfahrt ist beendet.",
                    Titel, Symbol::Warnung);
        return Referenzende::NichtBestaetigt;
    }

    // 7. Wieder um S zurück: die Achse steht am Referenzpunkt
    zurueck(a, s);
    z_.*a.schalter = 0;
    z_.EndschalterAuswerten = true;
    if (!haltLoeschen()) return Referenzende::Angehalten;
    return Referenzende::Fertig;
}

void ReferenzBekanntZeigen(Bewegung& b, bool bekannt) {
    b.zustand.ReferenzBekannt = bekannt;
    b.abbild.aendern([bekannt](Anzeigewerte& w) { w.ReferenzBekannt = bekannt; });
}

}  // namespace

std::string WiederholungsText(char achse) {
    return "Endschalter " + AchsText(achse) +
           " wurde nicht angefahren Vorgang wird wiederholt\n\nWeiter suchen? Mit \"Nein\" "
           "endet die Referenzfahrt.";
}

std::string SchrittfehlerText(const std::array<int32_t, 3>& fehler) {
    return "Fehler in Schritte sind aufgetreten in\nX Achse:" + GanzText(fehler[0]) +
           "\nY Achse:" + GanzText(fehler[1]) + "\nZ Achse:" + GanzText(fehler[2]);
}

Referenzergebnis ReferenzFahrt(Bewegung& b, const Maschinen_Daten& d, Positionen& pos,
                               Oberflaeche& ui, const Referenzhaken& haken) {
    Referenzergebnis e;
    Bewegungszustand& z = b.zustand;
    // Erst den alten Halt des Benutzers vergessen, dann Abbruch prüfen: ein "Stop" dazwischen
    // bleibt im Haltwort stehen
    z.BenutzerHalt = false;
    if (z.abgebrochen()) {
        e.ende = Referenzende::SchonAngehalten;
        return e;
    }
    if (d.EndschalterAus == -1) {
        ui.meldung("Endschalter sind nicht Aktiv", "", Symbol::Information);
        return e;
    }
    ReferenzBekanntZeigen(b, false);
    // Auf jedem Weg hinaus (auch bei einem Fehler) wertet die Maschine ihre Schalter wieder aus
    struct Auswerten {
        Bewegungszustand& z;
        ~Auswerten() { z.EndschalterAuswerten = true; }
    } auswerten{z};

    const Achse achsen[] = {
        {'Z', 2, &Bewegungszustand::FahrRichtungZ, &Bewegungszustand::EndschalterZ,
         &Positionen::RefPositionZ, SchritteAusMikrometerZ, MillimeterAusSchrittenZ, 1,
         d.ArbeitsbereichZ},
        {'X', 0, &Bewegungszustand::FahrRichtungX, &Bewegungszustand::EndschalterX,
         &Positionen::RefPositionX, SchritteAusMikrometerX, MillimeterAusSchrittenX,
         d.EndschalterRichtungX == -1 ? int16_t{-1} : int16_t{1}, d.ArbeitsbereichX},
        {'Y', 1, &Bewegungszustand::FahrRichtungY, &Bewegungszustand::EndschalterY,
         &Positionen::RefPositionY, SchritteAusMikrometerY, MillimeterAusSchrittenY,
         d.EndschalterRichtungY == -1 ? int16_t{-1} : int16_t{1}, d.ArbeitsbereichY},
    };
    Referenz referenz(b, d, pos, ui, haken);
    e.ende = Referenzende::Fertig;
    for (const Achse& a : achsen) {
        e.ende = referenz.achse(a, e);
        if (e.ende != Referenzende::Fertig) break;
    }

    if (e.ende == Referenzende::Fertig) {
        const auto& f = e.SchrittFehler;
        if (f[0] > 3 || f[1] > 3 || f[2] > 3) {
            ui.meldung(SchrittfehlerText(f), "", Symbol::Keins);
            pos.RefPositionX = pos.RefPositionY = pos.RefPositionZ = 0;
            e.schrittfehlerGemeldet = true;
        }
    } else if (e.ende == Referenzende::Angehalten) {
        // Die eigenen Enden haben ihre Meldung schon gegeben
        ui.meldung("Notaus oder Endschalter wurde gedrückt " + GanzText(z.EndschalterX) +
                       GanzText(z.EndschalterY) + GanzText(z.EndschalterZ) +
                       GanzText(z.EndschalterW) + GanzText(z.Abbruch.wert()),
                   "Fehler", Symbol::Information);
    }
    // Die Referenzpositionen neu zeigen
    b.abbild.positionenZeigen(pos);
    if (b.hilfen.anzeigeGeaendert) b.hilfen.anzeigeGeaendert();
    ReferenzBekanntZeigen(b, e.gelungen());
    return e;
}

}  // namespace kelvano
