// Zusammenfassen auf einem Arbeitsmodell: Objekte als Zeilenlisten, Nachbarn über ein Raster.
//
// Die Paar-für-Paar-Schleife vergleicht jedes Objekt mit jedem und durchsucht dafür jedes Mal
// die Tabelle. Paare, die nicht verbinden, ändern nichts; das Modell springt deshalb gleich zum
// kleinsten ZweitesObjekt, dessen Enden nahe genug liegen. Ein Verbinden legt die beiden
// Zeilenlisten hintereinander und kehrt Punktfolgen nur über einen Merker um; Beschriftung,
// XKorektur und YKorektur ganzer Objekte werden als Marken mit Zeitstempel gemerkt und erst beim
// Zurückschreiben den Zeilen gegeben.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"
#include "files/Zusammenfassen.h"
#include "geometry/Kontur.h"

namespace kelvano {
namespace {

using Zeit = long long;

// Zustand einer Tabellenzeile, die zu einem Objekt gehört (Index = alte Zeilennummer)
struct Zeilenstand {
    Zeit beitritt = 0;     // seit wann die Zeile in ihrem jetzigen Modellobjekt steht
    Zeit abgleich = 0;     // letzte Kontur ohne Korrektur (XKorektur := XPos)
    Zeit gerechnet = 0;    // letzte Kontur mit Korrektur
    int beschriftung = 0;  // Objektnummer beim letzten Verschieben, 0: alte Beschriftung
    bool schnitt = false;  // Pen wird "G01"
    bool winkelNeu = false;
    double winkel = 0;
    double xk = 0, yk = 0;  // µm
};

// Folge ganzer Zahlen, die an beiden Enden wächst: ein Vektor mit Platz vorn und hinten.
// Anders als std::deque lässt sie sich ohne Anfordern von Speicher verschieben.
class Zweiseitig {
  public:
    size_t size() const { return werte_.size() - anfang_; }
    int operator[](size_t i) const { return werte_[anfang_ + i]; }
    int front() const { return werte_[anfang_]; }
    int back() const { return werte_.back(); }
    void push_back(int w) { werte_.push_back(w); }
    void push_front(int w) {
        if (anfang_ == 0) {
            // Vorn so viel Platz schaffen, wie Werte da sind: jeder Wert wandert im Mittel
            // nur wenige Male
            const size_t platz = std::max<size_t>(size(), 4);
            std::vector<int> neu(platz + werte_.size());
            std::copy(werte_.begin(), werte_.end(), neu.begin() + static_cast<ptrdiff_t>(platz));
            werte_.swap(neu);
            anfang_ = platz;
        }
        werte_[--anfang_] = w;
    }

  private:
    std::vector<int> werte_;
    size_t anfang_ = 0;
};

struct Modellobjekt {
    Zweiseitig zeilen;  // Tabellenzeilen in Reihenfolge (werden nie umgekehrt)
    Zweiseitig punkte;  // Punkte (Zeile, aus der XPos/YPos stammen), gespeichert
                        // rückwärts, solange umgekehrt gesetzt ist
    bool umgekehrt = false;
    // Marken für alle Zeilen, die vor der Marke beigetreten sind
    Zeit abgleichMarke = 0;
    int beschriftungMarke = 0;
    Zeit beschriftungZeit = 0;

    size_t groesse() const { return zeilen.size(); }
    int punkt(size_t i) const { return umgekehrt ? punkte[punkte.size() - 1 - i] : punkte[i]; }
    int ersterPunkt() const { return umgekehrt ? punkte.back() : punkte.front(); }
    int letzterPunkt() const { return umgekehrt ? punkte.front() : punkte.back(); }
};

// Zählt lebende Plätze; Objektnummer = Zahl der lebenden Plätze bis einschließlich dem eigenen
class Platzzaehler {
  public:
    explicit Platzzaehler(size_t plaetze) : baum_(plaetze + 1, 0) {}
    void aendern(size_t platz, int d) {
        for (size_t i = platz + 1; i < baum_.size(); i += i & (~i + 1)) baum_[i] += d;
    }
    int nummer(size_t platz) const {
        int s = 0;
        for (size_t i = platz + 1; i > 0; i -= i & (~i + 1)) s += baum_[i];
        return s;
    }
    // Platz der Objektnummer k (1 .. Anzahl)
    size_t platzVon(int k) const {
        size_t pos = 0;
        size_t schritt = 1;
        while (schritt * 2 < baum_.size()) schritt *= 2;
        for (; schritt > 0; schritt /= 2) {
            if (pos + schritt < baum_.size() && baum_[pos + schritt] < k) {
                pos += schritt;
                k -= baum_[pos];
            }
        }
        return pos;  // 0-basierter Platz
    }

  private:
    std::vector<int> baum_;
};

// Raster aus Fächern der Kantenlänge LinieZusammenfassen; Zellen werden in Fächer gestreut,
// jeder Kandidat wird genau geprüft, Zusammenstöße kosten nur Zeit
class Raster {
  public:
    Raster(double abstand, size_t eintraege) : abstand_(abstand) {
        size_t n = 64;
        while (n < 2 * eintraege) n *= 2;
        faecher_.resize(n);
        maske_ = n - 1;
    }
    void eintragen(int objekt, double x, double y) {
        faecher_[fach(zelle(x), zelle(y))].push_back(objekt);
    }
    // Alle Fächer, in denen ein Punkt näher als abstand an (x, y) liegen kann
    template <class F>
    void umgebung(double x, double y, F&& pruefen) {
        // Gerundete Rechnung ist monoton: jeder Punkt p mit |p − x| < abstand liegt in einer
        // Zelle zwischen zelle(x − abstand) und zelle(x + abstand)
        const long long x0 = zelle(x - abstand_), x1 = zelle(x + abstand_);
        const long long y0 = zelle(y - abstand_), y1 = zelle(y + abstand_);
        for (long long cx = x0; cx <= x1; ++cx)
            for (long long cy = y0; cy <= y1; ++cy) pruefen(faecher_[fach(cx, cy)]);
    }

  private:
    long long zelle(double v) const {
        double c = std::floor(v / abstand_);
        if (!(c > -1e15)) c = -1e15;  // auch −∞
        if (c > 1e15) c = 1e15;
        return static_cast<long long>(c);
    }
    size_t fach(long long cx, long long cy) const {
        uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^
                     static_cast<uint64_t>(cy) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        return static_cast<size_t>(h) & maske_;
    }

    double abstand_;
    size_t maske_ = 0;
    std::vector<std::vector<int>> faecher_;
};

class Modell {
  public:
    explicit Modell(double abstand) : abstand_(abstand) {}

    // false: die Tabelle hat eine Form, die das Modell nicht abbildet
    bool aufbauen(const Punkttabelle& t);
    int anzahl() const { return anzahl_; }
    bool geschlossen(int nummer) const {
        const Modellobjekt& o = objekte_[platz(nummer)];
        int s = o.ersterPunkt(), e = o.letzterPunkt();
        return x_[s] == x_[e] && y_[s] == y_[e];
    }
    // Erster Test a .. d (0 .. 3), der für das Paar gilt, sonst −1
    int art(int nummer1, int nummer2) const { return artPlaetze(platz(nummer1), platz(nummer2)); }
    // Kleinste Nummer in von .. bis außer erstes, deren Enden nahe an denen von erstes liegen
    int partner(int erstes, int von, int bis);
    void verbinden(int erstes, int zweites, int art);
    void zurueckschreiben(Punkttabelle& t, Auswahl& auswahl);

  private:
    size_t platz(int nummer) const { return zaehler_.platzVon(nummer); }
    bool nahe(int p, int q) const {
        return std::fabs(x_[p] - x_[q]) < abstand_ && std::fabs(y_[p] - y_[q]) < abstand_;
    }
    int artPlaetze(size_t p1, size_t p2) const;
    void umkehrenUndKontur(Modellobjekt& o);
    Modellobjekt vereinen(Modellobjekt&& erstes, Modellobjekt&& zweites);
    void einordnen(const Modellobjekt& alt, int zeile, Zeit jetzt);

    double abstand_;
    int zeilenAnzahl_ = 0;
    int vorspann_ = 1;  // Zeilen vor dem ersten Objekt (Kopfzeile und Zeilen mit NR 0)
    int anzahl_ = 0;
    std::vector<Modellobjekt> objekte_;  // nach Platz; neue Objekte hinten
    std::vector<bool> lebt_;
    Platzzaehler zaehler_{0};
    std::vector<Raster> raster_;  // leer, wenn nichts nahe sein kann (abstand ≤ 0)
    std::vector<double> x_, y_;   // µm je Punkt
    std::vector<Zeilenstand> stand_;
    std::vector<KorrekturSeite> seite_;  // je Anfangszeile
    std::vector<double> durchmesser_;    // je Anfangszeile, µm
    Zeit jetzt_ = 0;
    int verbindungen_ = 0;
    int endeBeschriftung_ = 0;
    int auswahlZeile_ = 0;
};

bool Modell::aufbauen(const Punkttabelle& t) {
    const int n = t.anzahl();
    if (n < 2 || !t.penIst(n, PenEnde)) return false;
    if (t.penIst(1, PenEilgang) || t.penIst(1, PenEnde)) return false;
    zeilenAnzahl_ = n;
    x_.assign(static_cast<size_t>(n) + 1, 0);
    y_.assign(static_cast<size_t>(n) + 1, 0);
    stand_.assign(static_cast<size_t>(n) + 1, Zeilenstand{});
    seite_.assign(static_cast<size_t>(n) + 1, KorrekturSeite::Keine);
    durchmesser_.assign(static_cast<size_t>(n) + 1, 0);
    try {
        for (int r = 2; r <= n - 1; ++r) {
            if (t.penIst(r, PenEnde)) return false;
            if (t.penIst(r, PenEilgang)) {
                objekte_.emplace_back();
                auto korektur = t.zahlOptional(r, Korektur);
                if (!korektur) return false;
                seite_[static_cast<size_t>(r)] = SeiteAusKorektur(*korektur);
                if (seite_[static_cast<size_t>(r)] != KorrekturSeite::Keine) {
                    auto d = t.zahlOptional(r, Durchmesser);
                    if (!d) return false;
                    durchmesser_[static_cast<size_t>(r)] = *d;
                }
            }
            if (objekte_.empty()) {
                vorspann_ = r;
                continue;
            }
            auto x = t.zahlOptional(r, XPos);
            auto y = t.zahlOptional(r, YPos);
            if (!x || !y) return false;
            x_[static_cast<size_t>(r)] = *x;
            y_[static_cast<size_t>(r)] = *y;
            objekte_.back().zeilen.push_back(r);
            objekte_.back().punkte.push_back(r);
        }
    } catch (const Laufzeitfehler&) {
        return false;  // Überlauf: die Paarschleife meldet ihn an der richtigen Stelle
    }
    anzahl_ = static_cast<int>(objekte_.size());
    const size_t plaetze = 2 * objekte_.size() + 1;
    objekte_.reserve(plaetze);
    lebt_.assign(objekte_.size(), true);
    zaehler_ = Platzzaehler(plaetze);
    for (size_t p = 0; p < objekte_.size(); ++p) zaehler_.aendern(p, 1);
    if (abstand_ > 0) {
        raster_.emplace_back(abstand_, 2 * objekte_.size());
        for (size_t p = 0; p < objekte_.size(); ++p) {
            int s = objekte_[p].ersterPunkt(), e = objekte_[p].letzterPunkt();
            raster_[0].eintragen(static_cast<int>(p), x_[s], y_[s]);
            raster_[0].eintragen(static_cast<int>(p), x_[e], y_[e]);
        }
    }
    return true;
}

int Modell::artPlaetze(size_t p1, size_t p2) const {
    const Modellobjekt& a = objekte_[p1];
    const Modellobjekt& b = objekte_[p2];
    const int s1 = a.ersterPunkt(), e1 = a.letzterPunkt();
    const int s2 = b.ersterPunkt(), e2 = b.letzterPunkt();
    if (nahe(s1, s2)) return 0;
    if (nahe(s1, e2)) return 1;
    if (nahe(e1, s2)) return 2;
    if (nahe(e1, e2)) return 3;
    return -1;
}

int Modell::partner(int erstes, int von, int bis) {
    if (raster_.empty() || von > bis) return 0;
    const size_t eigener = platz(erstes);
    int beste = INT_MAX;
    auto pruefen = [&](std::vector<int>& fach) {
        for (size_t i = 0; i < fach.size();) {
            const int p = fach[i];
            if (!lebt_[static_cast<size_t>(p)]) {  // verbundenes Objekt: Eintrag entfernen
                fach[i] = fach.back();
                fach.pop_back();
                continue;
            }
            ++i;
            if (static_cast<size_t>(p) == eigener) continue;
            if (artPlaetze(eigener, static_cast<size_t>(p)) < 0) continue;
            const int nr = zaehler_.nummer(static_cast<size_t>(p));
            if (nr >= von && nr <= bis && nr < beste) beste = nr;
        }
    };
    const Modellobjekt& o = objekte_[eigener];
    const int s = o.ersterPunkt(), e = o.letzterPunkt();
    raster_[0].umgebung(x_[s], y_[s], pruefen);
    raster_[0].umgebung(x_[e], y_[e], pruefen);
    return beste == INT_MAX ? 0 : beste;
}

// FraesrichtungAendern: die Punktfolge kehrt sich um, dann KonturBerechnen über das Objekt
void Modell::umkehrenUndKontur(Modellobjekt& o) {
    o.umgekehrt = !o.umgekehrt;
    const Zeit t = ++jetzt_;
    const size_t erste = static_cast<size_t>(o.zeilen.front());
    const KorrekturSeite seite = seite_[erste];
    if (seite == KorrekturSeite::Keine || o.groesse() == 1) {
        o.abgleichMarke = t;
        return;
    }
    std::vector<KonturPunkt> punkte;
    punkte.reserve(o.groesse());
    for (size_t i = 0; i < o.groesse(); ++i) {
        const size_t p = static_cast<size_t>(o.punkt(i));
        punkte.push_back({x_[p], y_[p]});
    }
    const std::vector<KonturWert> werte = KonturRechnen(punkte, seite, durchmesser_[erste]);
    for (size_t i = 0; i < o.groesse(); ++i) {
        Zeilenstand& s = stand_[static_cast<size_t>(o.zeilen[i])];
        s.gerechnet = t;
        s.xk = werte[i].xKorektur;
        s.yk = werte[i].yKorektur;
        if (werte[i].winkelGeschrieben) {
            s.winkelNeu = true;
            s.winkel = werte[i].winkel;
        }
    }
}

// Gibt einer Zeile die Marken ihres alten Objekts und macht sie zum Neuling im neuen
void Modell::einordnen(const Modellobjekt& alt, int zeile, Zeit jetzt) {
    Zeilenstand& s = stand_[static_cast<size_t>(zeile)];
    if (alt.abgleichMarke > s.beitritt) s.abgleich = alt.abgleichMarke;
    if (alt.beschriftungZeit > s.beitritt) s.beschriftung = alt.beschriftungMarke;
    s.beitritt = jetzt;
}

// Erstes Objekt, dann zweites; das kleinere wird in das größere umgezogen
Modellobjekt Modell::vereinen(Modellobjekt&& erstes, Modellobjekt&& zweites) {
    const Zeit t = ++jetzt_;
    if (erstes.groesse() >= zweites.groesse()) {
        for (size_t i = 0; i < zweites.groesse(); ++i) {
            einordnen(zweites, zweites.zeilen[i], t);
            erstes.zeilen.push_back(zweites.zeilen[i]);
            if (erstes.umgekehrt)
                erstes.punkte.push_front(zweites.punkt(i));
            else
                erstes.punkte.push_back(zweites.punkt(i));
        }
        return std::move(erstes);
    }
    for (size_t i = erstes.groesse(); i-- > 0;) {
        einordnen(erstes, erstes.zeilen[i], t);
        zweites.zeilen.push_front(erstes.zeilen[i]);
        if (zweites.umgekehrt)
            zweites.punkte.push_back(erstes.punkt(i));
        else
            zweites.punkte.push_front(erstes.punkt(i));
    }
    return std::move(zweites);
}

// ObjekteVerbinden mit den Zeilen von ErstesObjekt und ZweitesObjekt (art: Test a .. d)
void Modell::verbinden(int erstes, int zweites, int art) {
    const size_t p1 = platz(erstes), p2 = platz(zweites);
    Modellobjekt& o1 = objekte_[p1];
    Modellobjekt& o2 = objekte_[p2];
    // Ein Objekt aus einer Zeile ist an Anfang und Ende gewählt und wird immer umgekehrt
    if (art == 0 || art == 1 || o1.groesse() == 1) umkehrenUndKontur(o1);
    if (erstes != anzahl_) {  // ObjektAnsEnde: das letzte Objekt bleibt stehen
        o1.beschriftungMarke = erstes;
        o1.beschriftungZeit = ++jetzt_;
        endeBeschriftung_ = anzahl_ + 1;
    }
    if (art == 1 || art == 3 || o2.groesse() == 1) umkehrenUndKontur(o2);
    o2.beschriftungMarke = zweites;
    o2.beschriftungZeit = ++jetzt_;
    endeBeschriftung_ = anzahl_ + 1;
    auswahlZeile_ = zeilenAnzahl_ - static_cast<int>(o2.groesse());
    stand_[static_cast<size_t>(o2.zeilen.front())].schnitt = true;

    Modellobjekt neu = vereinen(std::move(o1), std::move(o2));
    lebt_[p1] = false;
    lebt_[p2] = false;
    zaehler_.aendern(p1, -1);
    zaehler_.aendern(p2, -1);
    const size_t p = objekte_.size();
    objekte_.push_back(std::move(neu));
    lebt_.push_back(true);
    zaehler_.aendern(p, 1);
    const Modellobjekt& o = objekte_.back();
    const int s = o.ersterPunkt(), e = o.letzterPunkt();
    raster_[0].eintragen(static_cast<int>(p), x_[static_cast<size_t>(s)],
                         y_[static_cast<size_t>(s)]);
    raster_[0].eintragen(static_cast<int>(p), x_[static_cast<size_t>(e)],
                         y_[static_cast<size_t>(e)]);
    --anzahl_;
    ++verbindungen_;
}

void Modell::zurueckschreiben(Punkttabelle& t, Auswahl& auswahl) {
    if (verbindungen_ == 0) return;  // nichts verbunden: die Tabelle ist schon richtig
    const int n = t.anzahl();
    // 1. Die Positionen wandern mit den Punkten: jede Objektzeile bekommt XPos und YPos der
    //    Zeile, deren Punkt sie jetzt trägt (in den alten Zeilennummern)
    std::vector<int> punktQuelle(static_cast<size_t>(n));
    for (int r = 1; r <= n; ++r) punktQuelle[static_cast<size_t>(r - 1)] = r;
    for (size_t p = 0; p < objekte_.size(); ++p) {
        if (!lebt_[p]) continue;
        const Modellobjekt& o = objekte_[p];
        for (size_t i = 0; i < o.groesse(); ++i)
            punktQuelle[static_cast<size_t>(o.zeilen[i] - 1)] = o.punkt(i);
    }
    t.spalteUmordnen(XPos, punktQuelle);
    t.spalteUmordnen(YPos, punktQuelle);
    // 2. Die Zeilen in die neue Reihenfolge: Vorspann, lebende Objekte, Endezeile
    std::vector<int> reihe;
    reihe.reserve(static_cast<size_t>(n));
    for (int r = 1; r <= vorspann_; ++r) reihe.push_back(r);
    for (size_t p = 0; p < objekte_.size(); ++p) {
        if (!lebt_[p]) continue;
        const Modellobjekt& o = objekte_[p];
        for (size_t i = 0; i < o.groesse(); ++i) reihe.push_back(o.zeilen[i]);
    }
    reihe.push_back(n);
    t.umordnen(reihe);
    // 3. Die gemerkten Zellen
    int nummer = 0;
    int k = vorspann_;
    for (size_t p = 0; p < objekte_.size(); ++p) {
        if (!lebt_[p]) continue;
        const Modellobjekt& o = objekte_[p];
        ++nummer;
        for (size_t i = 0; i < o.groesse(); ++i) {
            ++k;
            const Zeilenstand& s = stand_[static_cast<size_t>(o.zeilen[i])];
            const Zeit abgleich = o.abgleichMarke > s.beitritt ? o.abgleichMarke : s.abgleich;
            const int beschriftung =
                o.beschriftungZeit > s.beitritt ? o.beschriftungMarke : s.beschriftung;
            if (s.gerechnet > abgleich) {
                t.setzeText(k, XKorektur, ZahlText(s.xk));
                t.setzeText(k, YKorektur, ZahlText(s.yk));
            } else if (abgleich > 0) {
                t.zelleKopieren(k, XPos, XKorektur);
                t.zelleKopieren(k, YPos, YKorektur);
            }
            if (s.winkelNeu) t.setzeText(k, Winkel, ZahlText(s.winkel));
            if (beschriftung != 0) t.setzeZahl(k, Objekt, beschriftung);
            if (s.schnitt) t.setzeText(k, Pen, PenSchnitt);
            t.setzeZahl(k, NR, nummer);
        }
    }
    if (endeBeschriftung_ != 0) t.setzeZahl(n, Objekt, endeBeschriftung_);
    t.setzeZahl(n, NR, nummer + 1);
    auswahl.AktuelleZeile = auswahlZeile_;
    auswahl.ObjektAnzahl = anzahl_;
    auswahl.AktuellesObjekt = anzahl_;
}

}  // namespace

void ObjekteZusammenfassen(Programmzustand& z, Verbindungstakt& takt, Oberflaeche& ui,
                           Anzeige& fenster) {
    Modell m(z.daten.LinieZusammenfassen);
    if (!m.aufbauen(z.tabelle)) {
        ObjekteZusammenfassenZeilenweise(z, takt, ui, fenster);
        return;
    }
    int erstes = 1, zweites = 1;
    int n = m.anzahl();
    long long paare = 0;  // untersuchte Paare, auch die übersprungenen
    while (erstes <= n) {
        n = m.anzahl();
        erstes = std::max(erstes, 1);
        takt.runde(erstes, n);
        // Eine Nummer ohne Objekt (n ist älter als die Tabelle) hat keinen Partner
        if (erstes <= m.anzahl() && !m.geschlossen(erstes)) {
            while (zweites < n) {
                if (z.NeuBeginnen) {
                    // Vom letzten Lauf vorgemerkter Neustart: genau ein Paar, dann von vorn
                    takt.schritt(erstes, zweites, n, ++paare);
                    if (zweites != erstes && zweites <= m.anzahl()) {
                        int art = m.art(erstes, zweites);
                        if (art >= 0) m.verbinden(erstes, zweites, art);
                    }
                    z.NeuBeginnen = false;
                    erstes = std::max(erstes - 1, 1);
                    zweites = 1;
                    if (takt.abgebrochen()) break;
                    continue;
                }
                const int treffer = m.partner(erstes, zweites, std::min(n - 1, m.anzahl()));
                if (treffer == 0) {  // bis n − 1 verbindet nichts mehr
                    paare += n - zweites;
                    takt.schritt(erstes, n - 1, n, paare);
                    zweites = n;
                    break;
                }
                if (treffer > zweites) {  // Paare ohne Verbindung dazwischen
                    paare += treffer - zweites;
                    zweites = treffer;
                    takt.schritt(erstes, zweites, n, paare);
                    if (takt.abgebrochen()) break;
                }
                m.verbinden(erstes, treffer, m.art(erstes, treffer));
                ++paare;
                erstes = std::max(erstes - 1, 1);
                zweites = 1;
                takt.schritt(erstes, zweites, n, paare);
                if (takt.abgebrochen()) break;
            }
        }
        ++erstes;
        zweites = 1;
        if (takt.abgebrochen()) break;
    }
    m.zurueckschreiben(z.tabelle, z.auswahl);
}

}  // namespace kelvano
