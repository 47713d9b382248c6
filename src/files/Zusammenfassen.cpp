// Zusammenfassen: Ablauf mit Fortschrittsfenster, Vorschritt _PU und die Paar-für-Paar-Schleife.
#include "files/Zusammenfassen.h"

#include <algorithm>
#include <cmath>

#include "core/Zahlen.h"
#include "files/DoppeltePunkte.h"
#include "edit/Punktbefehle.h"
#include "geometry/Kontur.h"

namespace kelvano {
namespace {

// Die Schleifen brauchen die Endezeile als letzte Zeile; nach einem abgebrochenen Import
// fehlt sie, dann bleibt die Tabelle, wie sie ist
bool MitEndezeile(const Punkttabelle& t) {
    return t.anzahl() >= 2 && t.zelle(t.anzahl(), Pen) == PenEnde;
}

// Takt der Schleifen an Oberfläche, Hauptfenster und Fortschrittsfenster
class Fenstertakt : public Verbindungstakt {
  public:
    Fenstertakt(Oberflaeche& ui, Hauptfenster& fenster, Fortschrittsfenster& fortschritt)
        : ui_(ui), fenster_(fenster), fortschritt_(fortschritt) {}
    void runde(int erstes, int n) override {
        fenster_.auswahlZeigen(GanzText(erstes));
        fortschritt_.werte(erstes, 1, n);
        ui_.ereignisseVerarbeiten();
    }
    void schritt(int erstes, int zweites, int n, long long) override {
        fortschritt_.werte(erstes, zweites, n);
        ui_.mauszeigerSetzen(11);
        ui_.ereignisseVerarbeiten();
    }
    bool abgebrochen() override { return fortschritt_.abgebrochen(); }

  private:
    Oberflaeche& ui_;
    Hauptfenster& fenster_;
    Fortschrittsfenster& fortschritt_;
};

struct Endpunkte {
    bool gefunden = false;
    int anfang = 0, ende = 0;               // Zeilen
    double sx = 0, sy = 0, ex = 0, ey = 0;  // µm
};

Endpunkte ObjektFinden(const Punkttabelle& t, int nr) {
    Endpunkte e;
    ObjektZeilen z = ObjektZeilenSuchen(t, nr);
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
        if (t.zelle(i, Pen) != PenEilgang) continue;
        if (std::fabs(t.zahl(i, XPos) - t.zahl(i - 1, XPos)) < abstand &&
            std::fabs(t.zahl(i, YPos) - t.zahl(i - 1, YPos)) < abstand)
            t.setzeZelle(i, Pen, std::string(PenSchnitt));
    }
    ObjekteNummerieren(t, z.auswahl);
}

void ObjekteZusammenfassenZeilenweise(Programmzustand& z, Verbindungstakt& takt, Oberflaeche& ui,
                                      Hauptfenster& fenster) {
    Punkttabelle& t = z.tabelle;
    if (!MitEndezeile(t)) return;
    const double abstand = z.daten.LinieZusammenfassen;
    auto nahe = [abstand](double ax, double ay, double bx, double by) {
        return std::fabs(ax - bx) < abstand && std::fabs(ay - by) < abstand;
    };
    // Objektzahl n = NR der letzten Punktzeile
    auto objektZahl = [&t] { return static_cast<int>(t.zahl(t.anzahl() - 1, NR)); };
    Verbindungszustand v;
    int erstes = 1, zweites = 1;
    int n = objektZahl();
    long long paare = 0;
    while (erstes <= n) {
        n = objektZahl();
        erstes = std::max(erstes, 1);
        takt.runde(erstes, n);
        Endpunkte e1 = ObjektFinden(t, erstes);
        if (e1.gefunden && !(e1.sx == e1.ex && e1.sy == e1.ey)) {
            while (zweites < n) {
                takt.schritt(erstes, zweites, n, ++paare);
                Endpunkte e2 = ObjektFinden(t, zweites);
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
                    }
                }
                if (z.NeuBeginnen) {
                    // Neu anfangen beim Objekt vor dem verbundenen
                    z.NeuBeginnen = false;
                    erstes = std::max(erstes - 1, 1);
                    zweites = 1;
                    e1 = ObjektFinden(t, erstes);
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

void DXF_Daten_zusammenfassen(Programmzustand& z, Oberflaeche& ui, Hauptfenster& fenster,
                              Fortschrittsfenster& fortschritt) {
    // Ein mit der Maus begonnenes Verbinden bezöge sich auf Zeilen, die es danach nicht mehr gibt
    z.verbindung.VerbindenAktiv = false;
    fortschritt.zeigen();
    // Auf jedem Weg hinaus: Zeiger, Hauptfenster, Zeichnen und Fenster wie vorher
    auto aufraeumen = [&] {
        ui.mauszeigerSetzen(0);
        fenster.sperren(false);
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
        fenster.sperren(true);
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
