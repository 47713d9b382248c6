// Verschieben, Drehen, Skalieren, Spiegeln: jede Punktzeile einmal lesen, genau rechnen, einmal
// schreiben; das Normalisieren geschieht auf den gerechneten genauen Werten. Halten alle Lagen
// ganze Zahlzellen (der übliche Fall), rechnen schnelle Wege ganzzahlig und ohne Text; jede
// andere Zelle nimmt den allgemeinen Weg über genaue Werte. Beide ergeben dieselben Zellen.
#include "edit/Transformationen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "core/Zahlen.h"
#include "edit/Objektsuche.h"
#include "edit/Winkeltafel.h"

namespace kelvano {
namespace {

constexpr double Pi = 3.14159265358979323846;  // = 4 · atan(1)
constexpr int64_t BereichStart = 999999999;    // Startwert von BereichMin

// ---------------------------------------------------------------- allgemeiner Weg

// XPos oder YPos aller Punktzeilen 2 .. Count−1, genau
std::vector<Genau> Spalte_(const Punkttabelle& t, Spalte s) {
    std::vector<Genau> werte;
    const int n = t.anzahl();
    if (n < 3) return werte;
    werte.reserve(static_cast<size_t>(n - 2));
    for (int r = 2; r <= n - 1; ++r) werte.push_back(t.genau(r, s));
    return werte;
}

// Wie XBereichSuchen und XAufNullSchieben auf den genauen Werten; schreibt sie in die Spalte
void AufNullSchreiben(Punkttabelle& t, Spalte s, const std::vector<Genau>& werte) {
    Genau min(BereichStart);
    for (const Genau& w : werte)
        if (w < min) min = w;
    for (size_t i = 0; i < werte.size(); ++i)
        GanzeZahlSetzen(t, static_cast<int>(i) + 2, s, (werte[i] - min).abgeschnitten());
}

// ---------------------------------------------------------------- schnelle Wege

// Kleinster Wert der Zeilen von .. bis, wenn alle ganze Zahlzellen sind (leer: nichts ändern)
bool GanzesMinimum(const Punkttabelle& t, Spalte s, int von, int bis, int64_t& min) {
    for (int r = von; r <= bis; ++r) {
        auto w = t.ganzzahl(r, s);
        if (!w) return false;
        if (*w < min) min = *w;
    }
    return true;
}

// Verschieben auf ganzen Lagen: jeder Wert w wird Fix(w + d − min) = w + floor(d − min), also
// eine feste Verschiebung je Zeile, verschieden nur für die Zeilen, zu denen d addiert wurde
struct GanzeVerschiebung {
    int64_t ruhig = 0, bewegt = 0;
};

// Liest die Spalte; false, wenn eine Zelle keine ganze Zahlzelle ist
bool VerschiebungBerechnen(const Punkttabelle& t, Spalte s, int von, int bis, const Genau& d,
                           GanzeVerschiebung& v) {
    const int n = t.anzahl();
    int64_t ruhig = INT64_MAX, bewegt = INT64_MAX;
    if (!GanzesMinimum(t, s, 2, von - 1, ruhig) || !GanzesMinimum(t, s, bis + 1, n - 1, ruhig) ||
        !GanzesMinimum(t, s, von, bis, bewegt))
        return false;
    Genau min(BereichStart);
    if (ruhig != INT64_MAX && Genau(ruhig) < min) min = Genau(ruhig);
    if (bewegt != INT64_MAX && Genau(bewegt) + d < min) min = Genau(bewegt) + d;
    const double vRuhig = (-min).abgerundet(), vBewegt = (d - min).abgerundet();
    // Ergebnisse ab 1E+15 schreibt der allgemeine Weg mit Exponent
    if (!(std::fabs(vRuhig) < 1e14 && std::fabs(vBewegt) < 1e14)) return false;
    v.ruhig = static_cast<int64_t>(vRuhig);
    v.bewegt = static_cast<int64_t>(vBewegt);
    return true;
}

void VerschiebungSchreiben(Punkttabelle& t, Spalte s, int von, int bis,
                           const GanzeVerschiebung& v) {
    for (int r = 2; r <= t.anzahl() - 1; ++r)
        t.setzeGanzzahl(r, s, *t.ganzzahl(r, s) + (r >= von && r <= bis ? v.bewegt : v.ruhig));
}

// Eine ganze Zahl, die setzeZahl geschrieben hat (außerhalb der Zahlzellen als Text)
int64_t GanzLesen(const Punkttabelle& t, int r, Spalte s) {
    if (auto w = t.ganzzahl(r, s)) return *w;
    return static_cast<int64_t>(t.zahl(r, s));
}

// floor für |v| < 2^62 ohne den allgemeinen Weg der Bibliothek (NaN, Unendlich, große Werte)
int64_t Abrunden(double v) {
    const auto i = static_cast<int64_t>(v);  // zur Null hin
    return i - (v < static_cast<double>(i));
}

// Richtung φ des Punktes in ganzen Tausendstel Grad: floor(1000 · φ)
double Tausendstel(double x, double y) {
    double phi;
    if (x == 0 && y > 0)
        phi = 90;
    else if (x == 0 && y < 0)
        phi = 270;
    else if (y == 0)
        phi = 0;
    else
        phi = std::atan(y / x) * 180 / Pi;             // −90 .. 90, auch für negatives x
    return static_cast<double>(Abrunden(1000 * phi));  // |1000 · φ| ≤ 270000
}

// x' = floor(r · cos(π · s / 180)), y' = floor(r · sin(π · s / 180)) mit s = tausendstel / 1000
std::pair<double, double> Gedreht(double r, double tausendstel) {
    const double s = tausendstel / 1000;
    return {std::floor(r * std::cos(Pi * s / 180)), std::floor(r * std::sin(Pi * s / 180))};
}

// floor(v), wenn v weiter als schranke von jeder ganzen Zahl liegt (|v| < 2^52)
bool SicherAbgerundet(double v, double schranke, double& ergebnis) {
    const double f = static_cast<double>(Abrunden(v));
    if (v - f <= schranke || f + 1 - v <= schranke) return false;
    ergebnis = f;
    return true;
}

// Ein Punkt aus ganzen Zahlzellen, gedreht mit der Winkeltafel; a = floor(1000 · Winkel),
// richtung = Tausendstel(x, y)
std::pair<double, double> MitTafelGedreht(double x, double y, double a, double richtung,
                                          const Winkeltafel& tafel) {
    const double radius = std::sqrt(x * x + y * y);
    const double s = a + richtung;  // genau: ganze Zahlen unter 2^53
    // Die Tafel trägt wenige 1E-15 Fehler, der Radius auf 15 Stellen 5E-15, die Rechnung mit cos
    // und sin ihre Rundung des Arguments: liegt r · cos näher an einer ganzen Zahl, als das alles
    // zusammen ausmachen kann, entscheidet die Rechnung selbst
    double c, sn, xn, yn;
    tafel.cosSin(static_cast<int64_t>(s), c, sn);
    const double schranke = radius * (3e-14 + 1e-19 * std::fabs(s)) + 1e-9;
    if (SicherAbgerundet(radius * c, schranke, xn) && SicherAbgerundet(radius * sn, schranke, yn))
        return {xn, yn};
    return Gedreht(Auf15Stellen(radius), s);
}

// floor(zaehler · w / nenner) für nenner > 0 und |zaehler · w| < 2^53, ohne Division
int64_t GanzAbgerundetGeteilt(int64_t produkt, int64_t nenner, double kehrwert) {
    // Der Schätzwert liegt höchstens eins neben dem floor
    int64_t q = static_cast<int64_t>(static_cast<double>(produkt) * kehrwert);
    int64_t rest = produkt - q * nenner;
    if (rest < 0) {
        --q;
        rest += nenner;
    }
    if (rest >= nenner) ++q;
    return q;
}

// XPos := −XPos auf ganzen Lagen, dann auf Null: max − x (mit dem Startwert von BereichMin)
bool GanzSpiegeln(Punkttabelle& t) {
    const int n = t.anzahl();
    int64_t negMax = INT64_MAX;  // kleinstes −x
    for (int r = 2; r <= n - 1; ++r) {
        auto x = t.ganzzahl(r, XPos);
        if (!x) return false;
        negMax = std::min<int64_t>(negMax, -*x);
    }
    const int64_t min = std::min<int64_t>(negMax, BereichStart);
    for (int r = 2; r <= n - 1; ++r) t.setzeGanzzahl(r, XPos, -*t.ganzzahl(r, XPos) - min);
    return true;
}

}  // namespace

void Normalisieren(Punkttabelle& t) {
    AufNullSchreiben(t, XPos, Spalte_(t, XPos));
    AufNullSchreiben(t, YPos, Spalte_(t, YPos));
}

void ObjektVerschieben(Zeichnung zg, const Genau& xMm, const Genau& yMm) {
    Punkttabelle& t = zg.tabelle;
    const int n = t.anzahl();
    if (n < 3) return;
    // Nur Punktzeilen: die Kopfzeile (Objekt 0) hält die Materiallage
    int von = n, bis = n - 1;  // leer: kein Objekt gewählt
    const int s = zg.auswahl.AktuelleZeile;
    if (s >= 1 && s <= n - 1) {
        ObjektZeilen oz = ObjektUmZeile(t, s);
        von = std::max(oz.erste(), 2);
        bis = oz.LetzteObjektZeile;
    }
    const Genau dx = xMm.malZehnHoch(3), dy = yMm.malZehnHoch(3);
    GanzeVerschiebung vx, vy;
    if (dx.istGenau() && dy.istGenau() && VerschiebungBerechnen(t, XPos, von, bis, dx, vx) &&
        VerschiebungBerechnen(t, YPos, von, bis, dy, vy)) {
        VerschiebungSchreiben(t, XPos, von, bis, vx);
        VerschiebungSchreiben(t, YPos, von, bis, vy);
        return;
    }
    std::vector<Genau> xs = Spalte_(t, XPos);
    std::vector<Genau> ys = Spalte_(t, YPos);
    for (int r = von; r <= bis; ++r) {
        // Noch nicht abgeschnitten: der genaue Wert
        const size_t i = static_cast<size_t>(r - 2);
        xs[i] = xs[i] + dx;
        ys[i] = ys[i] + dy;
    }
    AufNullSchreiben(t, XPos, xs);
    AufNullSchreiben(t, YPos, ys);
}

std::pair<double, double> PunktDrehen(double x, double y, const Genau& a) {
    const double r = Auf15Stellen(std::sqrt(x * x + y * y));
    // s = floor(1000 · (a + φ)) / 1000 genau: φ ist schon ganze Tausendstel, a getippt
    return Gedreht(r, a.malZehnHoch(3).abgerundet() + Tausendstel(x, y));
}

void ObjekteDrehen(Punkttabelle& t, const Genau& grad) {
    // Jede Punktzeile gedreht in ihre Zellen, dann auf Null. Ganze Zahlzellen rechnen mit der
    // Winkeltafel, jede andere Zelle mit PunktDrehen; beide ergeben dieselben Werte. Die Zellen
    // nehmen die Zwischenwerte auf: ein Zwischenspeicher kostete mit seinen frischen Seiten mehr
    // als die ganze Rechnung. Gerechnet wird in Stapeln und Stufen (lesen, Richtung, drehen):
    // jede Stufe ist eine kurze Schleife ohne Abhängigkeit zwischen den Punkten, so überlappt der
    // Prozessor die langen Ketten aus atan, Tafel und Abrunden mehrerer Punkte.
    const double a = grad.malZehnHoch(3).abgerundet();  // floor(1000 · a)
    const bool mitTafel = std::fabs(a) < 1e15;
    const Winkeltafel tafel;
    int64_t minX = BereichStart, minY = BereichStart;
    bool ganz = true;  // alle gedrehten Lagen unter 1E+15: ganze Zahlen ohne Exponent
    const int n = t.anzahl();
    constexpr int Stapel = 64;
    double xs[Stapel], ys[Stapel], richtung[Stapel];
    bool ausTafel[Stapel];
    for (int r0 = 2; r0 <= n - 1; r0 += Stapel) {
        const int m = std::min(Stapel, n - r0);
        for (int i = 0; i < m; ++i) {
            const auto x = t.ganzzahl(r0 + i, XPos), y = t.ganzzahl(r0 + i, YPos);
            ausTafel[i] = x && y && mitTafel;
            xs[i] = x ? *x : 0;
            ys[i] = y ? *y : 0;
        }
        for (int i = 0; i < m; ++i) richtung[i] = ausTafel[i] ? Tausendstel(xs[i], ys[i]) : 0;
        for (int i = 0; i < m; ++i) {
            const int r = r0 + i;
            const auto [xn, yn] =
                ausTafel[i] ? MitTafelGedreht(xs[i], ys[i], a, richtung[i], tafel)
                            : PunktDrehen(t.genau(r, XPos).wert(), t.genau(r, YPos).wert(), grad);
            if (std::fabs(xn) < 1e15 && std::fabs(yn) < 1e15) {
                const auto xg = static_cast<int64_t>(xn), yg = static_cast<int64_t>(yn);
                minX = std::min(minX, xg);
                minY = std::min(minY, yg);
                t.setzeGanzzahl(r, XPos, xg);
                t.setzeGanzzahl(r, YPos, yg);
            } else {
                ganz = false;
                GanzeZahlSetzen(t, r, XPos, xn);
                GanzeZahlSetzen(t, r, YPos, yn);
            }
        }
    }
    if (!ganz) {
        // Lagen mit Exponent: das Normalisieren liest die Zellen, wie sie stehen
        Normalisieren(t);
        return;
    }
    for (int r = 2; r <= n - 1; ++r) {
        t.setzeGanzzahl(r, XPos, GanzLesen(t, r, XPos) - minX);
        t.setzeGanzzahl(r, YPos, GanzLesen(t, r, YPos) - minY);
    }
}

namespace {

void Skalieren(Punkttabelle& t, Spalte s, const Genau& prozent) {
    // floor(p × w / 100): für ganze Zahlzellen und kurze p als floor(zaehler · w / nenner)
    int64_t zaehler = 0, nenner = 100;
    int stellen = 0;
    const bool kurz =
        prozent.ziffern(zaehler, stellen) && std::llabs(zaehler) <= 1000000 && stellen <= 12;
    for (int k = 0; kurz && k < stellen; ++k) nenner *= 10;
    const double kehrwert = 1.0 / static_cast<double>(nenner);
    for (int r = 2; r <= t.anzahl() - 1; ++r) {
        const auto w = t.ganzzahl(r, s);
        if (kurz && w)  // |zaehler · w| ≤ 10^6 · 2^30 < 2^50
            t.setzeGanzzahl(r, s, GanzAbgerundetGeteilt(zaehler * *w, nenner, kehrwert));
        else
            GanzeZahlSetzen(t, r, s, (prozent * t.genau(r, s)).malZehnHoch(-2).abgerundet());
    }
}

}  // namespace

void XSkalieren(Punkttabelle& t, const Genau& prozent) {
    Skalieren(t, XPos, prozent);
}

void YSkalieren(Punkttabelle& t, const Genau& prozent) {
    Skalieren(t, YPos, prozent);
}

void ObjekteSpiegeln(Punkttabelle& t) {
    if (GanzSpiegeln(t)) return;
    std::vector<Genau> xs = Spalte_(t, XPos);
    for (Genau& x : xs) x = -x;
    AufNullSchreiben(t, XPos, xs);
}

void ObjekteSpiegeln(Befehlskontext& k) {
    if (k.z.tabelle.leer()) return;
    Sanduhr sanduhr(k.ui);
    ObjekteSpiegeln(k.z.tabelle);
    k.anzeige.neuZeichnen();
    if (k.z.ansicht.KonturModus == 1 && k.dienste.alleKonturenBerechnen)
        k.dienste.alleKonturenBerechnen();
}

void NachDerTransformation(Befehlskontext& k) {
    k.anzeige.neuZeichnen();
    if (k.z.ansicht.KonturModus == 1 && k.dienste.alleKonturenBerechnen)
        k.dienste.alleKonturenBerechnen();
}

}  // namespace kelvano
