// Kopf, Objekte und Ende des NC-Programms in einem Durchgang über die Tabelle.
#include "output/GCodeSchreiben.h"

#include <cmath>

#include "output/NcDatei.h"

namespace kelvano {
namespace {

// Länge einer µm-Zelle in mm, vorher auf ganze µm abgerundet
void MmAnhaengen(NcZeile& z, double mikrometer) {
    const double ganz = std::floor(mikrometer);
    if (std::fabs(ganz) < 1e15)
        z.mikrometer(static_cast<int64_t>(ganz));
    else
        z.zahl(ganz / 1000);
}

class Schreiber {
  public:
    Schreiber(const Punkttabelle& t, const GCodeOptionen& o, int w, NcDatei& datei)
        : t_(t), o_(o), w_(w), datei_(datei) {}

    void kopf();
    void koerper();
    void ende();

  private:
    void aus() {
        datei_.zeile(z_.text());
        z_.leeren();
    }
    // " X.. Y.." oder gedreht " X-.. Z.."
    void xyWorte(int r) {
        const bool g40 = o_.G40Ausgabe;
        const double x = t_.zahl(r, g40 ? XKorektur : XPos);
        const double y = t_.zahl(r, g40 ? YKorektur : YPos);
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
    // "G4" und die Korrekturseite als ganze Zahl (G40, G41 rechts, G42 links)
    void korrektur(int r) {
        z_ << " G4";
        z_.zahl(std::trunc(t_.zahl(r, Korektur)));
    }
    void werkzeugKommentar(int r) {
        z_ << "(TOOL T" << t_.text(r, Werkzeug_Art) << " D";
        z_.zahl(t_.zahl(r, Durchmesser) / 1000);
        z_ << " P" << t_.text(r, Farbe) << ')';
        z_.kommaZuPunkt();
        aus();
    }

    const Punkttabelle& t_;
    const GCodeOptionen& o_;
    const int w_;  // mm
    NcDatei& datei_;
    NcZeile z_;
};

void Schreiber::kopf() {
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
    z_ << "N4 G00 X0 Y0 Z0 T " << t_.text(2, Werkzeug_Art) << " F" << t_.text(2, XYmin);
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

void Schreiber::koerper() {
    std::string vorschub;  // Schnittvorschub des laufenden Objekts (Zelltext)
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
            z_ << " (Wechsel zu Form " << t_.text(r, NR) << " )";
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
            z_.satz(basis + 4) << " T" << t_.text(r, Werkzeug_Art) << " F" << t_.text(r, XYmin);
            aus();
            // 6: eintauchen auf die Tiefe des Objekts (oder Schlitten absenken)
            if (o_.ZAchseM23M22) {
                z_.satz(basis + 4) << " M22(Schlitten Absenken)";
            } else {
                z_.satz(basis + 6) << " G01";
                hoehenWort();
                MmAnhaengen(z_, -std::floor(t_.zahl(r, ZPos)));
                z_.kommaZuPunkt();
                z_ << " F" << t_.text(r, Zmin);
            }
            aus();
            vorschub = t_.text(r, XYmin);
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
            z_.satz(basis + 1) << " G01";
            xyWorte(r);
            if (ersterSchnitt) z_ << " F" << vorschub;
            z_.kommaZuPunkt();
            aus();
            ersterSchnitt = false;
        }
    }
}

void Schreiber::ende() {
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

}  // namespace

void PartZeile(const Punkttabelle& t, NcZeile& z) {
    const double x = t.zahl(1, XPos), y = t.zahl(1, YPos), zpos = t.zahl(1, ZPos);
    z << "(PART X";
    z.zahl(x / 1000) << " Y";
    z.zahl(y / 1000) << " Z";
    z.zahl(-zpos / 1000) << " I";
    z.zahl((x + t.zahl(1, Z_Max_Zu)) / 1000) << " J";
    z.zahl((y + t.zahl(1, Zmin)) / 1000) << " K";
    z.zahl(-(zpos + t.zahl(1, XYmin)) / 1000) << ')';
}

std::string PartZeile(const Punkttabelle& t) {
    NcZeile z;
    PartZeile(t, z);
    return std::string(z.text());
}

bool GCodeSchreiben(const Punkttabelle& t, const GCodeOptionen& o, int objektWechselHoehe,
                    const std::string& pfad) {
    if (t.anzahl() < 2) return false;
    NcDatei datei(pfad);
    Schreiber s(t, o, objektWechselHoehe, datei);
    s.kopf();
    s.koerper();
    s.ende();
    datei.fertig();
    return true;
}

}  // namespace kelvano
