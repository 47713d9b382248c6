// Werkzeugradiuskorrektur: Winkel, Eckpunkte und Bahn geschlossener und offener Objekte.
#include "geometry/Kontur.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "core/Zahlen.h"

namespace kelvano {
namespace {

const double KreisZahl = 4 * std::atan(1.0);

// Objektnummer einer Zeile als ganze Zahl; keine ganze Zahl (oder kein Zahltext): 0
int GanzeObjektNummer(const Punkttabelle& t, int r) {
    double nr = t.zahlOderNull(r, NR);
    if (nr != std::floor(nr) || std::fabs(nr) > 2e9) return 0;
    return static_cast<int>(nr);
}

double PolarX(double r, double w) {
    return r * std::cos(KreisZahl * w / 180);
}
double PolarY(double r, double w) {
    return r * std::sin(KreisZahl * w / 180);
}

// Stupser in µm gegen waagerechte und senkrechte Strecken (Division durch 0)
void Anstossen(double& x1, double& y1, double& x2, double& y2, double& x3, double& y3, double& x4,
               double& y4) {
    if (y1 == y2) y2 = y2 + 0.0001;
    if (y3 == y4) y4 = y4 + 0.0001;
    if (x1 == x2) x2 = x2 + 0.0001;
    if (x3 == x4) x4 = x4 + 0.0001;
}

struct Geraden {
    double m1, m2, b1, b2;
    double x() const { return (b2 - b1) / (m1 - m2); }
};

Geraden GeradenAus(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4) {
    Geraden g;
    g.m1 = (y2 - y1) / (x2 - x1);
    g.m2 = (y4 - y3) / (x4 - x3);
    g.b1 = y1 - x1 * g.m1;
    g.b2 = y4 - x4 * g.m2;
    // Parallele (und gleich steile gegenläufige) Geraden: die zweite wird leicht gedreht
    if (std::fabs(g.m1) == std::fabs(g.m2)) g.m2 = g.m2 + 0.001;
    return g;
}

// Winkel in 0 .. 360 bringen (geschlossene Objekte)
double InVollkreis(double t) {
    if (t < 0) return t + 360;
    if (t > 360) return t - 360;
    return t;
}

// Über 360 hinaus zurücknehmen (offene Objekte)
double Unter360(double t) {
    return t > 360 ? t - 360 : t;
}

struct Linien {
    double x1, y1, x2, y2, x3, y3, x4, y4;
};

// Linie 1 um (R, t1) versetzt von a nach b, Linie 2 um (R, t2) versetzt von b nach c
Linien Versetzt(KonturPunkt a, KonturPunkt b, KonturPunkt c, double r, double t1, double t2) {
    Linien l;
    l.x1 = a.x + PolarX(r, t1);
    l.y1 = a.y + PolarY(r, t1);
    l.x2 = b.x + PolarX(r, t1);
    l.y2 = b.y + PolarY(r, t1);
    l.x3 = b.x + PolarX(r, t2);
    l.y3 = b.y + PolarY(r, t2);
    l.x4 = c.x + PolarX(r, t2);
    l.y4 = c.y + PolarY(r, t2);
    return l;
}

void Ecke(Linien l, double w1, double w2, KonturWert& wert) {
    wert.xKorektur =
        std::floor(SchnittpunktX(l.x1, l.y1, l.x2, l.y2, l.x3, l.y3, l.x4, l.y4, w1, w2));
    wert.yKorektur =
        std::floor(SchnittpunktY(l.x1, l.y1, l.x2, l.y2, l.x3, l.y3, l.x4, l.y4, w1, w2));
}

void Geschlossen(const std::vector<KonturPunkt>& p, KorrekturSeite seite, double durchmesser,
                 std::vector<KonturWert>& w) {
    const size_t l = p.size() - 1;
    const double a = seite == KorrekturSeite::Links ? 90 : -90;
    // Winkel der ankommenden Strecke; die erste Zeile kommt von der vorletzten
    KonturPunkt vor = p[l - 1];
    for (size_t r = 0; r <= l; ++r) {
        w[r].winkel = RichtungsWinkel(vor.x - p[r].x, vor.y - p[r].y);
        w[r].winkelGeschrieben = true;
        vor = p[r];
    }
    w[l].winkel = w[0].winkel;
    const double radius = durchmesser / 2;
    KonturPunkt c = p[l - 1];
    // Die letzte Zeile schließt auf die erste Ecke; ihre eigene Rechnung entfiele ohnehin
    for (size_t r = 0; r < l; ++r) {
        double t1 = InVollkreis(a + w[r].winkel);
        double t2 = InVollkreis(a + w[r + 1].winkel);
        Ecke(Versetzt(c, p[r], p[r + 1], radius, t1, t2), w[r].winkel, w[r + 1].winkel, w[r]);
        c = p[r];
    }
    w[l].xKorektur = w[0].xKorektur;
    w[l].yKorektur = w[0].yKorektur;
}

void Offen(const std::vector<KonturPunkt>& p, KorrekturSeite seite, double durchmesser,
           std::vector<KonturWert>& w) {
    const size_t l = p.size() - 1;
    const bool links = seite == KorrekturSeite::Links;
    const double b = links ? 90 : -90;
    const double c = links ? 45 : -45;
    // Winkel der abgehenden Strecke; die letzte Zeile behält ihren Winkel
    for (size_t r = 0; r < l; ++r) {
        w[r].winkel = RichtungsWinkel(p[r].x - p[r + 1].x, p[r].y - p[r + 1].y);
        w[r].winkelGeschrieben = true;
    }
    const double radius = durchmesser / 2;
    for (size_t r = 0; r + 2 <= l; ++r) {
        double t1 = Unter360(b + w[r].winkel);
        double t2 = Unter360(b + w[r + 1].winkel);
        Ecke(Versetzt(p[r], p[r + 1], p[r + 2], radius, t1, t2), w[r].winkel, w[r + 1].winkel,
             w[r + 1]);
    }
    // Anfang und Ende: um R längs der Strecke hinein und um R zur Seite (Diagonale √2·R)
    const double r2 = std::sqrt(2.0) * radius;
    double t = Unter360(c + w[0].winkel);
    w[0].xKorektur = std::floor(p[0].x + PolarX(r2, t));
    w[0].yKorektur = std::floor(p[0].y + PolarY(r2, t));
    t = Unter360(b + c + w[l - 1].winkel);
    w[l].xKorektur = std::floor(p[l].x + PolarX(r2, t));
    w[l].yKorektur = std::floor(p[l].y + PolarY(r2, t));
}

// Zeilen (Anzahl, letzte Zeile) je Objektnummer in einem Durchgang, genau wie
// ObjektZeilenSuchen sie für jede Nummer einzeln fände (auch bei doppelt vergebenen Nummern)
std::unordered_map<long long, ObjektZeilen> AlleObjektZeilen(const Punkttabelle& t) {
    std::unordered_map<long long, ObjektZeilen> zeilen;
    for (int i = 1; i <= t.anzahl() - 1; ++i) {
        int nr = GanzeObjektNummer(t, i);
        if (nr == 0) continue;
        ObjektZeilen& z = zeilen[nr];
        ++z.anzahl;
        z.LetzteObjektZeile = i;
    }
    return zeilen;
}

// Text einer Zelle in eine andere derselben Zeile (als Kopie: die Ansicht gehört der Tabelle)
void ZelleUebernehmen(Punkttabelle& t, int r, Spalte von, Spalte nach) {
    t.zelleKopieren(r, von, nach);
}

// Gemeinsamer Ablauf; zeigen(text) schreibt "Auswahl :", zeichnen() zeichnet neu
template <class Zeigen, class Zeichnen>
void AlleBerechnen(Programmzustand& z, Oberflaeche& ui, Zeigen zeigen, Zeichnen zeichnen) {
    Punkttabelle& t = z.tabelle;
    const int gemerkt = z.auswahl.AktuellesObjekt;
    if (t.leer()) {
        ui.mauszeigerSetzen(0);
        return;
    }
    ZelleUebernehmen(t, 1, XPos, XKorektur);
    ZelleUebernehmen(t, 1, YPos, YKorektur);
    // Die Rechnung ändert keine NR; die Objektzeilen gelten für die ganze Schleife
    const auto objektZeilen = AlleObjektZeilen(t);
    for (int r = 2; r <= t.anzahl() - 1; ++r) {
        if (!t.penIst(r, PenEilgang)) continue;
        const int objekt = GanzeObjektNummer(t, r);
        z.auswahl.AktuellesObjekt = objekt;
        zeigen(GanzText(objekt));
        if (objekt == 0) continue;
        auto gefunden = objektZeilen.find(objekt);
        if (gefunden == objektZeilen.end()) continue;
        KonturBerechnenZeilen(t, gefunden->second.erste(), gefunden->second.LetzteObjektZeile);
    }
    z.auswahl.AktuellesObjekt = gemerkt;
    zeichnen();
}

}  // namespace

double RichtungsWinkel(double dx, double dy) {
    double w;
    if (dx == 0 && dy == 0) {
        w = 0;
    } else if (dy == 0) {
        w = dx < 0 ? 360 : 180;
    } else if (dx == 0) {
        w = dy < 0 ? 90 : 270;
    } else {
        double a = std::atan(dy / dx) * 180 / KreisZahl;
        if (dx < 0 && dy < 0)
            w = a;
        else if (dx > 0)
            w = a + 180;
        else
            w = a + 360;
    }
    return std::floor(w * 100000) / 100000;
}

double SchnittpunktX(double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                     double& x4, double& y4, double w1, double w2) {
    // Gerade Fortsetzung: die Ecke ist der Anfang der zweiten Linie
    if (w2 == w1 && x3 == x2) return x3;
    Anstossen(x1, y1, x2, y2, x3, y3, x4, y4);
    return std::floor(GeradenAus(x1, y1, x2, y2, x3, y3, x4, y4).x());
}

double SchnittpunktY(double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                     double& x4, double& y4, double w1, double w2) {
    if (w2 == w1 && y3 == y2) return y3;
    Anstossen(x1, y1, x2, y2, x3, y3, x4, y4);
    Geraden g = GeradenAus(x1, y1, x2, y2, x3, y3, x4, y4);
    double x = Auf15Stellen(g.x());  // der Weg über einen Dezimaltext mit 15 gültigen Stellen
    return std::floor(g.b1 + x * g.m1);
}

KorrekturSeite SeiteAusKorektur(double korektur) {
    if (korektur == 1) return KorrekturSeite::Rechts;
    if (korektur == 2) return KorrekturSeite::Links;
    return KorrekturSeite::Keine;
}

std::vector<KonturWert> KonturRechnen(const std::vector<KonturPunkt>& punkte, KorrekturSeite seite,
                                      double durchmesser) {
    std::vector<KonturWert> werte(punkte.size(), KonturWert{0, 0, 0, false});
    if (punkte.size() < 2 || seite == KorrekturSeite::Keine) return werte;
    const KonturPunkt& f = punkte.front();
    const KonturPunkt& l = punkte.back();
    if (f.x == l.x && f.y == l.y)
        Geschlossen(punkte, seite, durchmesser, werte);
    else
        Offen(punkte, seite, durchmesser, werte);
    return werte;
}

void KonturBerechnenZeilen(Punkttabelle& t, int erste, int letzte) {
    if (erste < 1 || letzte > t.anzahl() || erste > letzte) return;
    KorrekturSeite seite = SeiteAusKorektur(t.zahlOderNull(erste, Korektur));
    // Ohne Korrektur (auch ein Objekt aus nur einer Zeile): Bahn = Zeichnung, Texte wie gespeichert
    if (seite == KorrekturSeite::Keine || erste == letzte) {
        for (int r = erste; r <= letzte; ++r) {
            ZelleUebernehmen(t, r, XPos, XKorektur);
            ZelleUebernehmen(t, r, YPos, YKorektur);
        }
        return;
    }
    std::vector<KonturPunkt> punkte;
    punkte.reserve(static_cast<size_t>(letzte - erste + 1));
    for (int r = erste; r <= letzte; ++r)
        punkte.push_back({t.zahlOderNull(r, XPos), t.zahlOderNull(r, YPos)});
    std::vector<KonturWert> werte =
        KonturRechnen(punkte, seite, t.zahlOderNull(erste, Durchmesser));
    for (int r = erste; r <= letzte; ++r) {
        const KonturWert& w = werte[static_cast<size_t>(r - erste)];
        if (w.winkelGeschrieben) t.setzeZahlText(r, Winkel, w.winkel);
        t.setzeZahlText(r, XKorektur, w.xKorektur);
        t.setzeZahlText(r, YKorektur, w.yKorektur);
    }
}

void KonturBerechnen(Punkttabelle& t, int objekt) {
    if (objekt == 0) return;
    // Eine Nummer, die keine Zeile trägt, findet nichts: ein Durchgang über die Tabelle genügt
    ObjektZeilen z;
    for (int i = 1; i <= t.anzahl() - 1; ++i)
        if (GanzeObjektNummer(t, i) == objekt) {
            ++z.anzahl;
            z.LetzteObjektZeile = i;
        }
    if (z.anzahl == 0) return;
    KonturBerechnenZeilen(t, z.erste(), z.LetzteObjektZeile);
}

void AlleKonturenBerechnen(Programmzustand& z, Oberflaeche& ui, Anzeige& anzeige) {
    AlleBerechnen(
        z, ui, [&](const std::string& text) { anzeige.auswahlZeigen(text); },
        [&] { anzeige.neuZeichnen(); });
}

void AlleKonturenBerechnen(Befehlskontext& k) {
    AlleKonturenBerechnen(k.z, k.ui, k.anzeige);
}

void KonturDiensteBelegen(Befehlskontext& k) {
    // Die Objektbefehle rechnen die Kontur ihres Objekts in jedem Modus (auch beim Verbinden in
    // der Punktbearbeitung); nur das Rechnen aller Konturen hängt am Konturmodus
    k.dienste.konturBerechnen = [&k](int objekt) { KonturBerechnen(k.z.tabelle, objekt); };
    k.dienste.alleKonturenBerechnen = [&k] {
        if (k.z.ansicht.KonturModus != 1) return;
        Sanduhr sanduhr(k.ui);
        AlleKonturenBerechnen(k);
    };
}

}  // namespace kelvano
