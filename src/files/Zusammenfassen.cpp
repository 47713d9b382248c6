// Zusammenfassen: Ablauf mit Fortschrittsfenster, Vorschritt _PU und die Paar-für-Paar-Schleife.
#include "files/Zusammenfassen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/Zahlen.h"
#include "edit/Punktbefehle.h"
#include "files/DoppeltePunkte.h"
#include "geometry/Kontur.h"

namespace kelvano {
namespace {

// Die Schleifen brauchen die Endezeile als letzte Zeile; nach einem abgebrochenen Import
// fehlt sie, dann bleibt die Tabelle, wie sie ist
bool MitEndezeile(const Punkttabelle& t) {
    return t.anzahl() >= 2 && t.penIst(t.anzahl(), PenEnde);
}

// Takt der Schleifen an Oberfläche, Hauptfenster und Fortschrittsfenster. Die Werte der Balken
// gehen bei jedem Halt ans Fenster (sein 300-ms-Takt zeigt sie); "Auswahl :", Sanduhr und
// wartende Ereignisse höchstens alle 20 ms: so bleibt das Fenster bedienbar, ohne dass das
// Zeichnen die Hunderttausende Runden eines großen Imports bremst.
class Fenstertakt : public Verbindungstakt {
  public:
    Fenstertakt(Oberflaeche& ui, Anzeige& fenster, Fortschrittsfenster& fortschritt)
        : ui_(ui), fenster_(fenster), fortschritt_(fortschritt) {}
    void runde(int erstes, int n) override {
        fortschritt_.werte(erstes, 1, n);
        if (!faellig()) return;
        fenster_.auswahlZeigen(GanzText(erstes));
        ui_.ereignisseVerarbeiten();
    }
    void schritt(int erstes, int zweites, int n, long long) override {
        fortschritt_.werte(erstes, zweites, n);
        if (!faellig()) return;
        ui_.mauszeigerSetzen(11);
        ui_.ereignisseVerarbeiten();
    }
    bool abgebrochen() override { return fortschritt_.abgebrochen(); }

  private:
    // Die Uhr nur alle 64 Halte fragen; das erste Mal ist immer fällig
    bool faellig() {
        if (++seitTakt_ < 64 && letzterTakt_ != std::chrono::steady_clock::time_point{})
            return false;
        seitTakt_ = 0;
        const auto jetzt = std::chrono::steady_clock::now();
        if (jetzt - letzterTakt_ < std::chrono::milliseconds(20)) return false;
        letzterTakt_ = jetzt;
        return true;
    }

    Oberflaeche& ui_;
    Anzeige& fenster_;
    Fortschrittsfenster& fortschritt_;
    std::chrono::steady_clock::time_point letzterTakt_{};
    int seitTakt_ = 0;
};

struct Endpunkte {
    bool gefunden = false;
    int anfang = 0, ende = 0;               // Zeilen
    double sx = 0, sy = 0, ex = 0, ey = 0;  // µm
};

// Anzahl und letzte Zeile jeder Objektnummer, wie ObjektZeilenSuchen sie fände; einmal für die
// ganze Tabelle gesucht und nach jeder Änderung der Tabelle neu
class Objektverzeichnis {
  public:
    explicit Objektverzeichnis(const Punkttabelle& t) : t_(t) {}
    void veraltet() { gueltig_ = false; }
    ObjektZeilen suchen(int nr) {
        if (!gueltig_) aufbauen();
        if (nr < 0 || static_cast<size_t>(nr) >= eintraege_.size()) return {};
        return eintraege_[static_cast<size_t>(nr)];
    }

  private:
    void aufbauen() {
        const int n = t_.anzahl();
        eintraege_.assign(static_cast<size_t>(std::max(n, 1)) + 1, ObjektZeilen{});
        for (int i = 1; i <= n - 1; ++i) {
            const double nr = t_.objektNummer(i);
            // Nur ganze Nummern können einer gesuchten gleichen
            if (!(nr >= 0 && nr < static_cast<double>(eintraege_.size())) || nr != std::floor(nr))
                continue;
            ObjektZeilen& e = eintraege_[static_cast<size_t>(nr)];
            ++e.anzahl;
            e.LetzteObjektZeile = i;
        }
        gueltig_ = true;
    }

    const Punkttabelle& t_;
    std::vector<ObjektZeilen> eintraege_;
    bool gueltig_ = false;
};

Endpunkte ObjektFinden(const Punkttabelle& t, Objektverzeichnis& verzeichnis, int nr) {
    Endpunkte e;
    ObjektZeilen z = verzeichnis.suchen(nr);
    if (z.anzahl == 0) return e;  // Nummer ohne Zeilen: kein Partner, keine alten Zeilen
    e.gefunden = true;
    e.anfang = z.erste();
    e.ende = z.LetzteObjektZeile;
    e.sx = t.zahl(e.anfang, XPos);
    e.sy = t.zahl(e.anfang, YPos);
    e.ex = t.zahl(e.ende, XPos);
    e.ey = t.zahl(e.ende, YPos);
    return e;
}

}  // namespace

void DXF_Daten_zusammenfassen_PU(Programmzustand& z) {
    Punkttabelle& t = z.tabelle;
    const double abstand = z.daten.LinieZusammenfassen;
    for (int i = 3; i <= t.anzahl() - 1; ++i) {
        if (!t.penIst(i, PenEilgang)) continue;
        if (std::fabs(t.zahl(i, XPos) - t.zahl(i - 1, XPos)) < abstand &&
            std::fabs(t.zahl(i, YPos) - t.zahl(i - 1, YPos)) < abstand)
            t.setzeText(i, Pen, PenSchnitt);
    }
    ObjekteNummerieren(t, z.auswahl);
}

void ObjekteZusammenfassenZeilenweise(Programmzustand& z, Verbindungstakt& takt, Oberflaeche& ui,
                                      Anzeige& fenster) {
    Punkttabelle& t = z.tabelle;
    if (!MitEndezeile(t)) return;
    const double abstand = z.daten.LinieZusammenfassen;
    auto nahe = [abstand](double ax, double ay, double bx, double by) {
        return std::fabs(ax - bx) < abstand && std::fabs(ay - by) < abstand;
    };
    // Objektzahl n = NR der letzten Punktzeile
    auto objektZahl = [&t] { return static_cast<int>(t.zahl(t.anzahl() - 1, NR)); };
    Verbindungszustand v;
    Objektverzeichnis verzeichnis(t);
    int erstes = 1, zweites = 1;
    int n = objektZahl();
    long long paare = 0;
    while (erstes <= n) {
        n = objektZahl();
        erstes = std::max(erstes, 1);
        takt.runde(erstes, n);
        Endpunkte e1 = ObjektFinden(t, verzeichnis, erstes);
        if (e1.gefunden && !(e1.sx == e1.ex && e1.sy == e1.ey)) {
            while (zweites < n) {
                takt.schritt(erstes, zweites, n, ++paare);
                Endpunkte e2 = ObjektFinden(t, verzeichnis, zweites);
                if (e1.gefunden && e2.gefunden) {
                    int zeile1 = 0, zeile2 = 0;
                    if (nahe(e1.sx, e1.sy, e2.sx, e2.sy)) {
                        zeile1 = e1.anfang, zeile2 = e2.anfang;
                    } else if (nahe(e1.sx, e1.sy, e2.ex, e2.ey)) {
                        zeile1 = e1.anfang, zeile2 = e2.ende;
                    } else if (nahe(e1.ex, e1.ey, e2.sx, e2.sy)) {
                        zeile1 = e1.ende, zeile2 = e2.anfang;
                    } else if (nahe(e1.ex, e1.ey, e2.ex, e2.ey)) {
                        zeile1 = e1.ende, zeile2 = e2.ende;
                    }
                    if (zeile1 != 0 && erstes != zweites) {
                        v.Verbinden1Objekt = erstes;
                        v.Verbinden1Anfang = e1.anfang;
                        v.Verbinden1Ende = e1.ende;
                        v.Verbinden1Zeile = zeile1;
                        v.Verbinden2Objekt = zweites;
                        v.Verbinden2Anfang = e2.anfang;
                        v.Verbinden2Ende = e2.ende;
                        v.Verbinden2Zeile = zeile2;
                        z.NeuBeginnen = true;
                        {
                            Sanduhr sanduhr(ui);
                            S_Punkte_Fall(ZeichnungAus(z), v,
                                          [&t](int o) { KonturBerechnen(t, o); });
                        }
                        fenster.neuZeichnen();
                        verzeichnis.veraltet();
                    }
                }
                if (z.NeuBeginnen) {
                    // Neu anfangen beim Objekt vor dem verbundenen
                    z.NeuBeginnen = false;
                    erstes = std::max(erstes - 1, 1);
                    zweites = 1;
                    e1 = ObjektFinden(t, verzeichnis, erstes);
                } else {
                    ++zweites;
                }
                if (takt.abgebrochen()) break;
            }
        }
        ++erstes;
        zweites = 1;
        if (takt.abgebrochen()) break;
    }
}

void ObjekteZusammenfassen(Programmzustand& z, Verbindungstakt& takt, Oberflaeche& ui,
                           Anzeige& fenster) {
    if (!ModellZusammenfassen(z, takt)) ObjekteZusammenfassenZeilenweise(z, takt, ui, fenster);
}

void DXF_Daten_zusammenfassen(Befehlskontext& k, Fortschrittsfenster& fortschritt) {
    Programmzustand& z = k.z;
    Oberflaeche& ui = k.ui;
    Anzeige& fenster = k.anzeige;
    // Ein mit der Maus begonnenes Verbinden bezöge sich auf Zeilen, die es danach nicht mehr gibt
    z.verbindung.VerbindenAktiv = false;
    fortschritt.zeigen();
    // Auf jedem Weg hinaus: Zeiger, Hauptfenster, Zeichnen und Fenster wie vorher
    auto aufraeumen = [&] {
        ui.mauszeigerSetzen(0);
        k.bedienung.sperren(false);
        z.ansicht.ZeichnenGesperrt = false;
        z.NeuBeginnen = true;
        fortschritt.schliessen();
        // Das Bild zeigt sonst bis zum nächsten Neuzeichnen die alten Objekte
        fenster.neuZeichnen();
    };
    try {
        const bool vollstaendig = MitEndezeile(z.tabelle);
        if (vollstaendig) DXF_Daten_zusammenfassen_PU(z);
        z.ansicht.ZeichnenGesperrt = false;
        fenster.neuZeichnen();
        z.ansicht.ZeichnenGesperrt = true;
        ui.mauszeigerSetzen(11);
        k.bedienung.sperren(true);
        if (vollstaendig) {
            Fenstertakt takt(ui, fenster, fortschritt);
            ObjekteZusammenfassen(z, takt, ui, fenster);
            DoppeltePunkteLoeschen(z.tabelle, z.daten, fenster);
        }
    } catch (...) {
        aufraeumen();
        throw;
    }
    aufraeumen();
}

}  // namespace kelvano
