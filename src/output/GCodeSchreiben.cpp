// Kopf, Objekte und Ende des NC-Programms in einem Durchgang über die Tabelle.
#include "output/GCodeSchreiben.h"

#include <cmath>
#include <string>

#include "core/Laufzeitfehler.h"
#include "output/NcDatei.h"

namespace kelvano {
namespace {

// Größter Betrag einer Koordinate, die eine Maschine fahren könnte: 10 m in µm. Darüber wäre
// es ein Fehler der Zeichnung, der sonst als Wort mit Hunderten Ziffern im Programm stünde.
constexpr double HoechsteKoordinate = 10'000'000;

const char* SpaltenName(Spalte s) {
    return SpaltenKoepfe[static_cast<size_t>(s)].text;
}

// Fehler einer Zelle mit Zeile, Spalte und Text, damit man sie in der Tabelle findet
[[noreturn]] void ZellenFehler(int nummer, const char* was, const Punkttabelle& t, int r,
                               Spalte s) {
    throw Laufzeitfehler(nummer, FehlerBeschreibung(nummer) + ": " + was + " in Zeile " +
                                     std::to_string(r) + ", Spalte " + SpaltenName(s) + " (\"" +
                                     t.text(r, s) + "\")");
}

// Zahl einer Zelle; kein Zahltext: Fehler 13 mit der Zeile
double Zahl(const Punkttabelle& t, int r, Spalte s) {
    if (auto z = t.zahlOptional(r, s)) return *z;
    ZellenFehler(Fehler::TypenUnvertraeglich, "keine Zahl", t, r, s);
}

// Länge einer µm-Zelle in mm, vorher auf ganze µm abgerundet
void MmAnhaengen(NcZeile& z, double mikrometer) {
    z.mikrometer(static_cast<int64_t>(std::floor(mikrometer)));
}

// Ziel der Zeilen: die Datei oder ein Text im Speicher
struct TextZiel {
    std::string text;
    void zeile(std::string_view z) {
        text += z;
        text += "\r\n";
    }
};

template <typename Ziel>
class Schreiber {
  public:
    Schreiber(const Punkttabelle& t, const GCodeOptionen& o, int w, Ziel& ziel)
        : t_(t), o_(o), w_(w), ziel_(ziel) {}

    void kopf();
    void koerper();
    void ende();

  private:
    void aus() {
        ziel_.zeile(z_.text());
        z_.leeren();
    }
    // " X.. Y.." oder gedreht " X-.. Z.."
    void xyWorte(int r) {
        const bool g40 = o_.G40Ausgabe;
        const double x = NcLaenge(t_, r, g40 ? XKorektur : XPos);
        const double y = NcLaenge(t_, r, g40 ? YKorektur : YPos);
        if (!o_.KoordinatenDrehen) {
            z_ << " X";
            MmAnhaengen(z_, x);
        } else if (std::floor(x) < 0) {
            // X = −X: ein negatives X wird positiv statt "X--"
            z_ << " X";
            MmAnhaengen(z_, -std::floor(x));
        } else {
            z_ << " X-";
            MmAnhaengen(z_, x);
        }
        z_ << (o_.KoordinatenDrehen ? " Z" : " Y");
        MmAnhaengen(z_, y);
    }
    // " Z" oder gedreht " Y" für eine Höhe
    void hoehenWort() { z_ << (o_.KoordinatenDrehen ? " Y" : " Z"); }
    // "G4" und die Korrekturseite: 1 rechts (G41), 2 links (G42), alles andere wie 0 (G40),
    // damit kein anderer G-Befehl entsteht (9 gäbe sonst G49)
    void korrektur(int r) {
        const double seite = std::trunc(Zahl(t_, r, Korektur));
        z_ << (seite == 1 ? " G41" : seite == 2 ? " G42" : " G40");
    }
    // " F" und der Vorschub wie gespeichert; nur eine ganze Zahl ab 0 (so schreibt ihn das
    // Werkzeugfenster), sonst Fehler 13 statt eines F-Worts mit Text
    void vorschub(int r, Spalte s) {
        const auto f = t_.ganzzahl(r, s);
        if (!f || *f < 0)
            ZellenFehler(Fehler::TypenUnvertraeglich, "Vorschub keine ganze Zahl", t_, r, s);
        z_ << " F";
        z_.zelle(t_.text(r, s));
    }
    void werkzeugKommentar(int r) {
        z_ << "(TOOL T";
        z_.zelle(t_.text(r, Werkzeug_Art)) << " D";
        z_.zahl(NcLaenge(t_, r, Durchmesser) / 1000);
        z_ << " P";
        z_.zelle(t_.text(r, Farbe)) << ')';
        z_.kommaZuPunkt();
        aus();
    }

    const Punkttabelle& t_;
    const GCodeOptionen& o_;
    const int w_;  // mm
    Ziel& ziel_;
    NcZeile z_;
};

template <typename Ziel>
void Schreiber<Ziel>::kopf() {
    z_ << PenKopf;
    aus();
    PartZeile(t_, z_);
    aus();
    if (o_.G40Ausgabe) {
        z_ << "(G41 und G42 in G40 berechnet ausgegeben)";
        aus();
    }
    werkzeugKommentar(2);
    for (const char* zeile : {"N1 G90 (Absolut)", "N2 G71 (mm)", "N3 G53 (Nullpunkt Maschine)"}) {
        z_ << zeile;
        aus();
    }
    z_ << "N4 G00 X0 Y0 Z0 T ";
    z_.zelle(t_.text(2, Werkzeug_Art));
    vorschub(2, XYmin);
    aus();
    z_ << "N5";
    if (o_.G40Ausgabe)
        z_ << " G40";
    else
        korrektur(2);
    aus();
    z_ << "N7 G54 (Nullpunkt 1)";
    aus();
    z_ << "N8 G92 X";
    z_.zahl(-o_.VerschiebungX);
    z_ << " Y";
    z_.zahl(-o_.VerschiebungY);
    z_ << " Z";
    z_.zahl(o_.VerschiebungZ);
    z_ << "(Nullpunk verschiebeb)";
    aus();
}

template <typename Ziel>
void Schreiber<Ziel>::koerper() {
    int vorschubZeile = 0;  // Zeile, deren XYmin der Schnittvorschub des laufenden Objekts ist
    bool ersterSchnitt = false;
    const int n = t_.anzahl();
    for (int r = 2; r <= n; ++r) {
        const int64_t basis = 10 * static_cast<int64_t>(r);
        if (t_.penIst(r, PenEilgang)) {
            // 1: auf Objektwechselhöhe (oder Plasma aus)
            z_.satz(basis + 1);
            if (o_.ZAchseM23M22) {
                z_ << " M23 (Plasma aus)";
            } else {
                z_ << " G00";
                hoehenWort();
                z_.zahl(w_);
            }
            z_ << " (Wechsel zu Form ";
            z_.zelle(t_.text(r, NR)) << " )";
            z_.kommaZuPunkt();
            aus();
            // 2: im Eilgang zum ersten Punkt
            z_.satz(basis + 2) << " G00";
            xyWorte(r);
            z_.kommaZuPunkt();
            aus();
            // 3: Radiuskorrektur der Steuerung
            if (!o_.G40Ausgabe) {
                z_.satz(basis + 3);
                korrektur(r);
                aus();
            }
            werkzeugKommentar(r);
            z_.satz(basis + 4) << " T";
            z_.zelle(t_.text(r, Werkzeug_Art));
            vorschub(r, XYmin);
            aus();
            // 6: eintauchen auf die Tiefe des Objekts (oder Schlitten absenken)
            if (o_.ZAchseM23M22) {
                z_.satz(basis + 4) << " M22(Schlitten Absenken)";
            } else {
                z_.satz(basis + 6) << " G01";
                hoehenWort();
                MmAnhaengen(z_, -std::floor(NcLaenge(t_, r, ZPos)));
                z_.kommaZuPunkt();
                vorschub(r, Zmin);
            }
            aus();
            vorschubZeile = r;
            ersterSchnitt = true;
        } else if (t_.penIst(r, PenSchnitt)) {
            if (ersterSchnitt) {
                z_.satz(basis + 5);
                if (o_.G40Ausgabe)
                    z_ << " G40 ";
                else
                    korrektur(r);
                aus();
            }
            // Die Lagen schreibt MmAnhaengen mit Punkt: in diesem Satz steht kein Komma
            z_.satz(basis + 1) << " G01";
            xyWorte(r);
            if (ersterSchnitt) vorschub(vorschubZeile, XYmin);
            aus();
            ersterSchnitt = false;
        }
    }
}

template <typename Ziel>
void Schreiber<Ziel>::ende() {
    const int64_t basis = 10 * static_cast<int64_t>(t_.anzahl());
    z_.satz(basis + 20);
    if (o_.ZAchseM23M22) {
        z_ << " M23 (Plasma aus)";
        aus();
        z_.satz(basis + 21) << " M23";
    } else {
        z_ << (o_.KoordinatenDrehen ? " G00 Y" : " G01 Z");
        z_.zahl(w_);
    }
    aus();
    z_.satz(basis + 25) << " M30 (Programm Ende)";
    aus();
}

// Die Nullpunktverschiebung kommt aus den Feldern des Dialogs: dieselbe Grenze in mm
void OptionenPruefen(const GCodeOptionen& o) {
    for (double mm : {o.VerschiebungX, o.VerschiebungY, o.VerschiebungZ})
        if (!(std::fabs(mm) * 1000 <= HoechsteKoordinate))
            throw Laufzeitfehler(Fehler::Ueberlauf, "Überlauf: Nullpunktverschiebung über 10 m (" +
                                                        NcZahlText(mm) + ")");
}

template <typename Ziel>
void Schreiben(const Punkttabelle& t, const GCodeOptionen& o, int w, Ziel& ziel) {
    Schreiber<Ziel> s(t, o, w, ziel);
    s.kopf();
    s.koerper();
    s.ende();
}

}  // namespace

double NcLaenge(const Punkttabelle& t, int r, Spalte s) {
    const double um = Zahl(t, r, s);
    if (!(std::fabs(um) <= HoechsteKoordinate))
        ZellenFehler(Fehler::Ueberlauf, "Wert über 10 m", t, r, s);
    return um;
}

void PartZeile(const Punkttabelle& t, NcZeile& z) {
    const double x = NcLaenge(t, 1, XPos), y = NcLaenge(t, 1, YPos), zpos = NcLaenge(t, 1, ZPos);
    z << "(PART X";
    z.zahl(x / 1000) << " Y";
    z.zahl(y / 1000) << " Z";
    z.zahl(-zpos / 1000) << " I";
    z.zahl((x + NcLaenge(t, 1, Z_Max_Zu)) / 1000) << " J";
    z.zahl((y + NcLaenge(t, 1, Zmin)) / 1000) << " K";
    z.zahl(-(zpos + NcLaenge(t, 1, XYmin)) / 1000) << ')';
}

std::string PartZeile(const Punkttabelle& t) {
    NcZeile z;
    PartZeile(t, z);
    return std::string(z.text());
}

bool GCodeSchreiben(const Punkttabelle& t, const GCodeOptionen& o, int objektWechselHoehe,
                    const std::string& pfad, const Schutzliste& schutz) {
    if (t.anzahl() < 2) return false;
    OptionenPruefen(o);
    NcDatei datei(pfad, schutz);
    Schreiben(t, o, objektWechselHoehe, datei);
    datei.fertig();
    return true;
}

std::string GCodeText(const Punkttabelle& t, const GCodeOptionen& o, int objektWechselHoehe) {
    TextZiel ziel;
    if (t.anzahl() < 2) return ziel.text;
    OptionenPruefen(o);
    Schreiben(t, o, objektWechselHoehe, ziel);
    return ziel.text;
}

}  // namespace kelvano
