// Verschieben, Drehen, Skalieren, Spiegeln: jede Punktzeile einmal lesen, genau rechnen, einmal
// schreiben; das Normalisieren geschieht auf den gerechneten genauen Werten.
#include "edit/Transformationen.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/Zahlen.h"
#include "edit/Objektsuche.h"

namespace kelvano {
namespace {

constexpr double Pi = 3.14159265358979323846;  // = 4 · atan(1)

// Der Wert, den eine Zelle nach ZahlText und Wiederlesen hält (15 gültige Stellen)
double Auf15Stellen(double wert) {
    if (wert == 0 || !std::isfinite(wert)) return wert;
    char puffer[40];
    auto ende =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 14).ptr;
    double gelesen = wert;
    std::from_chars(puffer, ende, gelesen);
    return gelesen;
}

// Eine ganze Zahl, wie die Zelle sie hält: unter 1E+15 genau, darüber mit 15 gültigen Stellen
Genau AlsZelle(double ganz) {
    if (ganz > -1e15 && ganz < 1e15) return Genau(static_cast<int64_t>(ganz));
    return Genau::Gleitkomma(Auf15Stellen(ganz));
}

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
    Genau min(999999999);
    for (const Genau& w : werte)
        if (w < min) min = w;
    for (size_t i = 0; i < werte.size(); ++i)
        GanzeZahlSetzen(t, static_cast<int>(i) + 2, s, (werte[i] - min).abgeschnitten());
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
    std::vector<Genau> xs = Spalte_(t, XPos);
    std::vector<Genau> ys = Spalte_(t, YPos);
    const int s = zg.auswahl.AktuelleZeile;
    if (s >= 1 && s <= n - 1) {
        // Nur Punktzeilen: die Kopfzeile (Objekt 0) hält die Materiallage
        ObjektZeilen oz = ObjektUmZeile(t, s);
        const int von = std::max(oz.erste(), 2);
        const Genau dx = xMm.malZehnHoch(3), dy = yMm.malZehnHoch(3);
        for (int r = von; r <= oz.LetzteObjektZeile; ++r) {
            // Noch nicht abgeschnitten: der genaue Wert
            const size_t i = static_cast<size_t>(r - 2);
            xs[i] = xs[i] + dx;
            ys[i] = ys[i] + dy;
        }
    }
    AufNullSchreiben(t, XPos, xs);
    AufNullSchreiben(t, YPos, ys);
}

std::pair<double, double> PunktDrehen(double x, double y, const Genau& a) {
    const double r = Auf15Stellen(std::sqrt(x * x + y * y));
    double phi;
    if (x == 0 && y > 0)
        phi = 90;
    else if (x == 0 && y < 0)
        phi = 270;
    else if (y == 0)
        phi = 0;
    else
        phi = std::atan(y / x) * 180 / Pi;  // −90 .. 90, auch für negatives x
    // φ in ganzen Tausendstel Grad; s = floor(1000 · (a + φ)) / 1000 genau: a ist getippt
    const double tausendstel = std::floor(1000 * phi);
    const double s = (a.malZehnHoch(3).abgerundet() + tausendstel) / 1000;
    return {std::floor(r * std::cos(Pi * s / 180)), std::floor(r * std::sin(Pi * s / 180))};
}

void ObjekteDrehen(Punkttabelle& t, const Genau& grad) {
    std::vector<Genau> xs = Spalte_(t, XPos);
    std::vector<Genau> ys = Spalte_(t, YPos);
    for (size_t i = 0; i < xs.size(); ++i) {
        auto [x, y] = PunktDrehen(xs[i].wert(), ys[i].wert(), grad);
        xs[i] = AlsZelle(x);
        ys[i] = AlsZelle(y);
    }
    AufNullSchreiben(t, XPos, xs);
    AufNullSchreiben(t, YPos, ys);
}

namespace {

void Skalieren(Punkttabelle& t, Spalte s, const Genau& prozent) {
    for (int r = 2; r <= t.anzahl() - 1; ++r)
        GanzeZahlSetzen(t, r, s, (prozent * t.genau(r, s)).malZehnHoch(-2).abgerundet());
}

}  // namespace

void XSkalieren(Punkttabelle& t, const Genau& prozent) {
    Skalieren(t, XPos, prozent);
}

void YSkalieren(Punkttabelle& t, const Genau& prozent) {
    Skalieren(t, YPos, prozent);
}

void ObjekteSpiegeln(Punkttabelle& t) {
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
