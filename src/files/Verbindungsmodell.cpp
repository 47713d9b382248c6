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
#include "files/Verbindungsmodell.h"
#include "geometry/Kontur.h"

namespace kelvano {
namespace {

// Zeitstempel der Ereignisse (Umkehren, Verschieben, Vereinen): höchstens einige je Verbindung
using Zeit = int32_t;

// Zustand einer Tabellenzeile, die zu einem Objekt gehört (Index = alte Zeilennummer). Klein
// gehalten: das Modell legt ihn für jede Zeile an.
struct Zeilenstand {
    Zeit beitritt = 0;     // seit wann die Zeile in ihrem jetzigen Modellobjekt steht
    Zeit abgleich = 0;     // letzte Kontur ohne Korrektur (XKorektur := XPos)
    Zeit gerechnet = 0;    // letzte Kontur mit Korrektur (Werte in Konturstand)
    int beschriftung = 0;  // Objektnummer beim letzten Verschieben, 0: alte Beschriftung
    bool schnitt = false;  // Pen wird "G01"
};

// Das Ergebnis der letzten Kontur einer Zeile; nur für Zeichnungen mit Korrekturseiten angelegt
struct Konturstand {
    bool winkelNeu = false;
    double winkel = 0;      // Grad
    double xk = 0, yk = 0;  // µm
};

// Folge ganzer Zahlen, die an beiden Enden wächst: zuerst nur ein Bereich von .. bis (so
// beginnt jedes Objekt, ohne Speicher anzufordern), sobald sie wächst ein Vektor mit Platz vorn
// und hinten. Anders als std::deque lässt sie sich ohne Anfordern von Speicher verschieben.
class Zweiseitig {
  public:
    Zweiseitig() = default;
    Zweiseitig(int von, int bis) : von_(von), bis_(bis) {}
    size_t size() const {
        return werte_.empty() ? static_cast<size_t>(bis_ - von_ + 1) : werte_.size() - anfang_;
    }
    int operator[](size_t i) const {
        return werte_.empty() ? von_ + static_cast<int>(i) : werte_[anfang_ + i];
    }
    int front() const { return (*this)[0]; }
    int back() const { return (*this)[size() - 1]; }
    void push_back(int w) {
        ausbreiten(0);
        werte_.push_back(w);
    }
    void push_front(int w) {
        ausbreiten(std::max<size_t>(size(), 4));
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
    // Aus dem Bereich einen Vektor machen, vorn mit platz freien Stellen
    void ausbreiten(size_t platz) {
        if (!werte_.empty()) return;
        werte_.resize(platz + size());
        for (size_t i = 0; i < size_t(bis_ - von_ + 1); ++i)
            werte_[platz + i] = von_ + static_cast<int>(i);
        anfang_ = platz;
    }

    int von_ = 1, bis_ = 0;  // solange werte_ leer ist
    std::vector<int> werte_;
    size_t anfang_ = 0;
};

struct Modellobjekt {
    Zweiseitig zeilen;  // Tabellenzeilen in Reihenfolge (werden nie umgekehrt)
    Zweiseitig punkte;  // Punkte (Zeile, aus der XPos/YPos stammen), gespeichert
                        // rückwärts, solange umgekehrt gesetzt ist
    bool umgekehrt = false;
    // Lagen des ersten und letzten Punktes (µm), gemerkt: die Nachbarsuche fragt sie oft
    double sx = 0, sy = 0, ex = 0, ey = 0;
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
    explicit Platzzaehler(size_t plaetze) : baum_(plaetze + 1, 0) {
        while (hoechsterSchritt_ * 2 < baum_.size()) hoechsterSchritt_ *= 2;
    }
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
        for (size_t schritt = hoechsterSchritt_; schritt > 0; schritt /= 2) {
            if (pos + schritt < baum_.size() && baum_[pos + schritt] < k) {
                pos += schritt;
                k -= baum_[pos];
            }
        }
        return pos;  // 0-basierter Platz
    }

  private:
    std::vector<int> baum_;
    size_t hoechsterSchritt_ = 1;  // größte Zweierpotenz unter baum_.size()
};

// Raster aus Zellen der Kantenlänge 2 × LinieZusammenfassen (so berührt die Umgebung eines Punktes
// höchstens 2 × 2 Zellen); Zellen werden in Fächer gestreut,
// jeder Kandidat wird genau geprüft, Zusammenstöße kosten nur Zeit. Die Einträge liegen in einem
// Vektor, jedes Fach ist eine Kette darin: kein Speicher je Fach.
class Raster {
  public:
    // eintraege: die Enden zu Anfang; mit denen aus Verbindungen werden es höchstens doppelt so
    // viele
    Raster(double abstand, size_t eintraege) : abstand_(abstand), kante_(2 * abstand) {
        size_t n = 64;
        while (n < 2 * eintraege) n *= 2;
        kopf_.assign(n, Keiner);
        maske_ = n - 1;
        eintraege_.reserve(2 * eintraege);
    }
    void eintragen(int objekt, double x, double y) {
        int32_t& kopf = kopf_[fach(zelle(x), zelle(y))];
        eintraege_.push_back({objekt, kopf, x, y});
        kopf = static_cast<int32_t>(eintraege_.size() - 1);
    }
    // pruefen(objekt) für jeden Eintrag, der näher als abstand an (x, y) liegt (in beiden
    // Achsen); gibt pruefen false zurück, fällt der Eintrag aus seinem Fach
    template <class F>
    void umgebung(double x, double y, F&& pruefen) {
        // Gerundete Rechnung ist monoton: jeder Punkt p mit |p − x| < abstand liegt in einer
        // Zelle zwischen zelle(x − abstand) und zelle(x + abstand)
        const long long x0 = zelle(x - abstand_), x1 = zelle(x + abstand_);
        const long long y0 = zelle(y - abstand_), y1 = zelle(y + abstand_);
        for (long long cx = x0; cx <= x1; ++cx)
            for (long long cy = y0; cy <= y1; ++cy) {
                int32_t* glied = &kopf_[fach(cx, cy)];
                while (*glied != Keiner) {
                    Eintrag& e = eintraege_[static_cast<size_t>(*glied)];
                    if (std::fabs(e.x - x) < abstand_ && std::fabs(e.y - y) < abstand_ &&
                        !pruefen(e.objekt)) {
                        *glied = e.naechster;
                        continue;
                    }
                    glied = &e.naechster;
                }
            }
    }

  private:
    static constexpr int32_t Keiner = -1;
    // Ein Objektende mit seiner Lage: so fällt ein ferner Eintrag heraus, ohne das Objekt zu lesen
    struct Eintrag {
        int32_t objekt;
        int32_t naechster;  // nächster Eintrag desselben Fachs
        double x, y;        // µm
    };

    long long zelle(double v) const {
        double c = std::floor(v / kante_);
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
    double kante_;  // µm
    size_t maske_ = 0;
    std::vector<int32_t> kopf_;  // erster Eintrag je Fach
    std::vector<Eintrag> eintraege_;
};

class Modell {
  public:
    explicit Modell(double abstand) : abstand_(abstand) {}

    // false: die Tabelle hat eine Form, die das Modell nicht abbildet
    bool aufbauen(const Punkttabelle& t);
    int anzahl() const { return anzahl_; }
    bool geschlossen(int nummer) const {
        const Modellobjekt& o = amPlatz(platz(nummer));
        return o.sx == o.ex && o.sy == o.ey;
    }
    // Erster Test a .. d (0 .. 3), der für das Paar gilt, sonst −1
    int art(int nummer1, int nummer2) const { return artPlaetze(platz(nummer1), platz(nummer2)); }
    // Kleinste Nummer in von .. bis außer erstes, deren Enden nahe an denen von erstes liegen
    int partner(int erstes, int von, int bis);
    void verbinden(int erstes, int zweites, int art);
    // Dasselbe mit dem ersten Test, der für das Paar gilt (es muss einer gelten)
    void verbinden(int erstes, int zweites);
    void zurueckschreiben(Punkttabelle& t, Auswahl& auswahl);

  private:
    size_t platz(int nummer) const { return zaehler_.platzVon(nummer); }
    Modellobjekt& amPlatz(size_t p) { return objekte_[static_cast<size_t>(objektAmPlatz_[p])]; }
    const Modellobjekt& amPlatz(size_t p) const {
        return objekte_[static_cast<size_t>(objektAmPlatz_[p])];
    }
    bool nahe(double ax, double ay, double bx, double by) const {
        return std::fabs(ax - bx) < abstand_ && std::fabs(ay - by) < abstand_;
    }
    // Merkt die Lagen des ersten und letzten Punktes
    void endenMerken(Modellobjekt& o) const {
        const size_t s = static_cast<size_t>(o.ersterPunkt());
        const size_t e = static_cast<size_t>(o.letzterPunkt());
        o.sx = x_[s];
        o.sy = y_[s];
        o.ex = x_[e];
        o.ey = y_[e];
    }
    int artPlaetze(size_t p1, size_t p2) const;
    void verbindenPlaetze(int erstes, int zweites, size_t p1, size_t p2, int art);
    void umkehrenUndKontur(Modellobjekt& o);
    // Legt zweites hinter erstes in das größere der beiden; true, wenn es erstes ist
    bool vereinen(Modellobjekt& erstes, Modellobjekt& zweites);
    void einordnen(const Modellobjekt& alt, int zeile, Zeit jetzt);

    double abstand_;
    int zeilenAnzahl_ = 0;
    int vorspann_ = 1;  // Zeilen vor dem ersten Objekt (Kopfzeile und Zeilen mit NR 0)
    int anzahl_ = 0;
    // Die Objekte der Tabelle; ein verbundenes Objekt lebt im größeren der beiden weiter
    std::vector<Modellobjekt> objekte_;
    // Plätze in der Reihenfolge der Nummern, jeder mit seinem Objekt; neue Objekte hinten
    std::vector<int32_t> objektAmPlatz_;
    std::vector<bool> lebt_;  // je Platz
    Platzzaehler zaehler_{0};
    std::vector<Raster> raster_;  // leer, wenn nichts nahe sein kann (abstand ≤ 0)
    std::vector<double> x_, y_;   // µm je Punkt
    std::vector<Zeilenstand> stand_;
    std::vector<uint8_t> seite_;  // je Anfangszeile: KorrekturSeite
    // Nur mit Korrekturseiten angelegt: Durchmesser je Anfangszeile (µm), Kontur je Zeile
    std::vector<double> durchmesser_;
    std::vector<Konturstand> kontur_;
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
    const size_t zeilen = static_cast<size_t>(n) + 1;
    x_.assign(zeilen, 0);
    y_.assign(zeilen, 0);
    stand_.assign(zeilen, Zeilenstand{});
    seite_.assign(zeilen, static_cast<uint8_t>(KorrekturSeite::Keine));
    // Platz für alle Objekte und alle, die durch Verbinden entstehen, ohne Umzug
    size_t objekte = 0;
    for (int r = 2; r <= n - 1; ++r) objekte += t.penIst(r, PenEilgang) ? 1 : 0;
    objekte_.reserve(objekte);
    int anfang = 0;  // erste Zeile des laufenden Objekts
    auto abschliessen = [&](int letzte) {
        if (anfang == 0) return;
        Modellobjekt& o = objekte_.emplace_back();
        o.zeilen = Zweiseitig(anfang, letzte);
        o.punkte = Zweiseitig(anfang, letzte);
        endenMerken(o);
    };
    try {
        for (int r = 2; r <= n - 1; ++r) {
            if (t.penIst(r, PenEnde)) return false;
            if (t.penIst(r, PenEilgang)) {
                abschliessen(r - 1);
                anfang = r;
                auto korektur = t.zahlOptional(r, Korektur);
                if (!korektur) return false;
                const KorrekturSeite seite = SeiteAusKorektur(*korektur);
                seite_[static_cast<size_t>(r)] = static_cast<uint8_t>(seite);
                if (seite != KorrekturSeite::Keine) {
                    auto d = t.zahlOptional(r, Durchmesser);
                    if (!d) return false;
                    if (durchmesser_.empty()) {
                        durchmesser_.assign(zeilen, 0);
                        kontur_.assign(zeilen, Konturstand{});
                    }
                    durchmesser_[static_cast<size_t>(r)] = *d;
                }
            }
            if (anfang == 0) {
                vorspann_ = r;
                continue;
            }
            auto x = t.zahlOptional(r, XPos);
            auto y = t.zahlOptional(r, YPos);
            if (!x || !y) return false;
            x_[static_cast<size_t>(r)] = *x;
            y_[static_cast<size_t>(r)] = *y;
        }
        abschliessen(n - 1);
    } catch (const Laufzeitfehler&) {
        return false;  // Überlauf: die Paarschleife meldet ihn an der richtigen Stelle
    }
    anzahl_ = static_cast<int>(objekte_.size());
    const size_t plaetze = 2 * objekte_.size() + 1;
    objektAmPlatz_.reserve(plaetze);
    for (size_t p = 0; p < objekte_.size(); ++p) objektAmPlatz_.push_back(static_cast<int32_t>(p));
    lebt_.assign(objekte_.size(), true);
    zaehler_ = Platzzaehler(plaetze);
    for (size_t p = 0; p < objekte_.size(); ++p) zaehler_.aendern(p, 1);
    if (abstand_ > 0) {
        raster_.emplace_back(abstand_, 2 * objekte_.size());
        for (size_t p = 0; p < objekte_.size(); ++p) {
            const Modellobjekt& o = objekte_[p];
            raster_[0].eintragen(static_cast<int>(p), o.sx, o.sy);
            raster_[0].eintragen(static_cast<int>(p), o.ex, o.ey);
        }
    }
    return true;
}

int Modell::artPlaetze(size_t p1, size_t p2) const {
    const Modellobjekt& a = amPlatz(p1);
    const Modellobjekt& b = amPlatz(p2);
    if (nahe(a.sx, a.sy, b.sx, b.sy)) return 0;
    if (nahe(a.sx, a.sy, b.ex, b.ey)) return 1;
    if (nahe(a.ex, a.ey, b.sx, b.sy)) return 2;
    if (nahe(a.ex, a.ey, b.ex, b.ey)) return 3;
    return -1;
}

int Modell::partner(int erstes, int von, int bis) {
    if (raster_.empty() || von > bis) return 0;
    const size_t eigener = platz(erstes);
    int beste = INT_MAX;
    // Jedes Ende eines Kandidaten, das einem der eigenen Enden nahe liegt, steht in einem der
    // Fächer um dieses Ende: genau die Paare, für die einer der Tests a .. d gilt
    auto pruefen = [&](int p) {
        if (!lebt_[static_cast<size_t>(p)]) return false;  // verbundenes Objekt: entfernen
        if (static_cast<size_t>(p) == eigener) return true;
        const int nr = zaehler_.nummer(static_cast<size_t>(p));
        if (nr >= von && nr <= bis && nr < beste) beste = nr;
        return true;
    };
    const Modellobjekt& o = amPlatz(eigener);
    raster_[0].umgebung(o.sx, o.sy, pruefen);
    raster_[0].umgebung(o.ex, o.ey, pruefen);
    return beste == INT_MAX ? 0 : beste;
}

// FraesrichtungAendern: die Punktfolge kehrt sich um, dann KonturBerechnen über das Objekt
void Modell::umkehrenUndKontur(Modellobjekt& o) {
    o.umgekehrt = !o.umgekehrt;
    std::swap(o.sx, o.ex);
    std::swap(o.sy, o.ey);
    const Zeit t = ++jetzt_;
    const size_t erste = static_cast<size_t>(o.zeilen.front());
    const auto seite = static_cast<KorrekturSeite>(seite_[erste]);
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
        const size_t zeile = static_cast<size_t>(o.zeilen[i]);
        stand_[zeile].gerechnet = t;
        Konturstand& k = kontur_[zeile];
        k.xk = werte[i].xKorektur;
        k.yk = werte[i].yKorektur;
        if (werte[i].winkelGeschrieben) {
            k.winkelNeu = true;
            k.winkel = werte[i].winkel;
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

// Erstes Objekt, dann zweites; das kleinere wird in das größere umgezogen und bleibt leer
bool Modell::vereinen(Modellobjekt& erstes, Modellobjekt& zweites) {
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
        zweites = Modellobjekt{};  // sein Speicher ist frei
        return true;
    }
    for (size_t i = erstes.groesse(); i-- > 0;) {
        einordnen(erstes, erstes.zeilen[i], t);
        zweites.zeilen.push_front(erstes.zeilen[i]);
        if (zweites.umgekehrt)
            zweites.punkte.push_back(erstes.punkt(i));
        else
            zweites.punkte.push_front(erstes.punkt(i));
    }
    erstes = Modellobjekt{};
    return false;
}

// ObjekteVerbinden mit den Zeilen von ErstesObjekt und ZweitesObjekt (art: Test a .. d)
void Modell::verbinden(int erstes, int zweites, int art) {
    verbindenPlaetze(erstes, zweites, platz(erstes), platz(zweites), art);
}

void Modell::verbinden(int erstes, int zweites) {
    const size_t p1 = platz(erstes), p2 = platz(zweites);
    verbindenPlaetze(erstes, zweites, p1, p2, artPlaetze(p1, p2));
}

void Modell::verbindenPlaetze(int erstes, int zweites, size_t p1, size_t p2, int art) {
    Modellobjekt& o1 = amPlatz(p1);
    Modellobjekt& o2 = amPlatz(p2);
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

    const int32_t bleibt = vereinen(o1, o2) ? objektAmPlatz_[p1] : objektAmPlatz_[p2];
    lebt_[p1] = false;
    lebt_[p2] = false;
    zaehler_.aendern(p1, -1);
    zaehler_.aendern(p2, -1);
    const size_t p = objektAmPlatz_.size();
    objektAmPlatz_.push_back(bleibt);
    lebt_.push_back(true);
    zaehler_.aendern(p, 1);
    Modellobjekt& o = amPlatz(p);
    endenMerken(o);
    raster_[0].eintragen(static_cast<int>(p), o.sx, o.sy);
    raster_[0].eintragen(static_cast<int>(p), o.ex, o.ey);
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
    for (size_t p = 0; p < objektAmPlatz_.size(); ++p) {
        if (!lebt_[p]) continue;
        const Modellobjekt& o = amPlatz(p);
        for (size_t i = 0; i < o.groesse(); ++i)
            punktQuelle[static_cast<size_t>(o.zeilen[i] - 1)] = o.punkt(i);
    }
    t.spalteUmordnen(XPos, punktQuelle);
    t.spalteUmordnen(YPos, punktQuelle);
    // 2. Die Zeilen in die neue Reihenfolge: Vorspann, lebende Objekte, Endezeile
    std::vector<int> reihe;
    reihe.reserve(static_cast<size_t>(n));
    for (int r = 1; r <= vorspann_; ++r) reihe.push_back(r);
    for (size_t p = 0; p < objektAmPlatz_.size(); ++p) {
        if (!lebt_[p]) continue;
        const Modellobjekt& o = amPlatz(p);
        for (size_t i = 0; i < o.groesse(); ++i) reihe.push_back(o.zeilen[i]);
    }
    reihe.push_back(n);
    t.umordnen(reihe);
    // 3. Die gemerkten Zellen
    int nummer = 0;
    int k = vorspann_;
    for (size_t p = 0; p < objektAmPlatz_.size(); ++p) {
        if (!lebt_[p]) continue;
        const Modellobjekt& o = amPlatz(p);
        ++nummer;
        for (size_t i = 0; i < o.groesse(); ++i) {
            ++k;
            const size_t zeile = static_cast<size_t>(o.zeilen[i]);
            const Zeilenstand& s = stand_[zeile];
            const Zeit abgleich = o.abgleichMarke > s.beitritt ? o.abgleichMarke : s.abgleich;
            const int beschriftung =
                o.beschriftungZeit > s.beitritt ? o.beschriftungMarke : s.beschriftung;
            if (s.gerechnet > abgleich) {
                t.setzeZahlText(k, XKorektur, kontur_[zeile].xk);
                t.setzeZahlText(k, YKorektur, kontur_[zeile].yk);
            } else if (abgleich > 0) {
                t.zelleKopieren(k, XPos, XKorektur);
                t.zelleKopieren(k, YPos, YKorektur);
            }
            if (!kontur_.empty() && kontur_[zeile].winkelNeu)
                t.setzeZahlText(k, Winkel, kontur_[zeile].winkel);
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

bool ModellZusammenfassen(Programmzustand& z, Verbindungstakt& takt) {
    Modell m(z.daten.LinieZusammenfassen);
    if (!m.aufbauen(z.tabelle)) return false;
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
                m.verbinden(erstes, treffer);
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
    return true;
}

}  // namespace kelvano
