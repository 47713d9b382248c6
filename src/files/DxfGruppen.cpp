// DXF-Import: Gruppen eines Objekts in die Register lesen und das fertige Objekt behandeln.
#include <cmath>
#include <cstdint>

#include "core/Zahlen.h"
#include "files/DxfLeser.h"

namespace kelvano {

namespace {

bool Ungerade(int32_t wert) {
    return wert % 2 != 0;
}

// Wert × 1000 als ganze Zahl (µm aus mm); außerhalb von 32 Bit Laufzeitfehler 6
double Mikrometer(std::string_view wert) {
    return Lang(DxfZahl(wert) * 1000);
}

enum class Art { Linie, Punkt, Kreis, Bogen, Scheitel, Polylinie, Ellipse, Andere };

Art ArtAusUnterklasse(std::string_view u) {
    if (u == "AcDbLine") return Art::Linie;
    if (u == "AcDbPoint") return Art::Punkt;
    if (u == "AcDbCircle") return Art::Kreis;
    if (u == "AcDbArc") return Art::Bogen;
    if (u == "AcDbVertex" || u == "AcDb2dVertex" || u == "AcDb3dPolylineVertex")
        return Art::Scheitel;
    if (u == "AcDbPolyline" || u == "AcDb2dPolyline" || u == "AcDb3dPolyline")
        return Art::Polylinie;
    if (u == "AcDbEllipse") return Art::Ellipse;
    return Art::Andere;
}

Art ArtAusName(std::string_view n) {
    if (n == "LINE") return Art::Linie;
    if (n == "POINT") return Art::Punkt;
    if (n == "CIRCLE") return Art::Kreis;
    if (n == "ARC") return Art::Bogen;
    if (n == "VERTEX") return Art::Scheitel;
    if (n == "POLYLINE") return Art::Polylinie;
    if (n == "ELLIPSE") return Art::Ellipse;
    return Art::Andere;
}

// 10^k für k = 0 .. 22: genau darstellbar, so dass m / 10^k richtig gerundet ist
constexpr double Zehnerpotenzen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

double DxfZahl(std::string_view wert) {
    // Schneller Weg für die üblichen Zahlen ("12.5", "-0.25", "     1"): Ziffern als ganze
    // Zahl unter 2^53 geteilt durch eine genaue Zehnerpotenz ergibt denselben richtig
    // gerundeten Wert wie die führende Zahl. Alles andere (Exponent, viele Stellen) geht
    // den allgemeinen Weg.
    size_t i = 0, n = wert.size();
    while (i < n && (wert[i] == ' ' || wert[i] == '\t')) ++i;
    bool negativ = false;
    if (i < n && (wert[i] == '-' || wert[i] == '+')) negativ = wert[i++] == '-';
    uint64_t m = 0;
    int stellen = 0, nachkomma = 0;
    bool ziffer = false;
    while (i < n && wert[i] >= '0' && wert[i] <= '9') {
        m = m * 10 + static_cast<uint64_t>(wert[i++] - '0');
        ziffer = true;
        if (m != 0) ++stellen;
    }
    if (i < n && wert[i] == '.') {
        ++i;
        while (i < n && wert[i] >= '0' && wert[i] <= '9') {
            m = m * 10 + static_cast<uint64_t>(wert[i++] - '0');
            ziffer = true;
            ++nachkomma;
            if (m != 0) ++stellen;
        }
    }
    bool exponent = i < n && (wert[i] == 'E' || wert[i] == 'e' || wert[i] == 'D' || wert[i] == 'd');
    if (!ziffer && !exponent) return 0;
    if (exponent || stellen > 15 || nachkomma > 22 || m >= (uint64_t{1} << 53))
        return FuehrendeZahl(wert);
    double v = static_cast<double>(m) / Zehnerpotenzen[nachkomma];
    return negativ ? -v : v;
}

void DxfLeser::punktRegisterZuruecksetzen() {
    x_ = y_ = z_ = 0;
    x2_ = y2_ = z2_ = 0;
    radius_ = 0;
    wulst_ = 0;
    flags_ = 0;
}

bool DxfLeser::DxfGruppenLesen(DxfPaarLeser& leser, std::string_view& naechsterName) {
    DxfPaar paar;
    while (leser.naechstes(paar)) {
        std::string_view w = paar.wert;
        switch (paar.code) {
            case 0:
                objektBehandeln();
                // Letzter Scheitel einer LWPOLYLINE: geschlossen zum Schliesspunkt
                if (objektName_ == "LWPOLYLINE" && scheitelAnzahl_ > 0) {
                    if (Ungerade(Schliessmerker)) {
                        x_ = schliessX_;
                        y_ = schliessY_;
                        z_ = schliessZ_;
                        Schliessmerker = flags_;
                        DxfScheitel();
                    }
                    scheitelAnzahl_ = scheitelRest_ = 0;
                }
                naechsterName = w;
                return paar.hatWert;
            case 10:
                // LWPOLYLINE: ein neues X schließt den vorigen Scheitel ab
                if (scheitelRest_ > 0 && scheitelRest_ < scheitelAnzahl_) {
                    folgen_ = 0;
                    if (Unterklasse == "AcDbPolyline") DxfScheitel();
                }
                x_ = Mikrometer(w);
                if (Ungerade(flags_)) {
                    schliessX_ = x_;
                    Schliessmerker = flags_;
                }
                if (scheitelRest_ > 0) --scheitelRest_;
                break;
            case 20:
                y_ = Mikrometer(w);
                if (Ungerade(flags_)) {
                    schliessY_ = y_;
                    Schliessmerker = flags_;
                }
                break;
            case 30:
                z_ = Mikrometer(w);
                if (Ungerade(flags_)) {
                    schliessZ_ = z_;
                    Schliessmerker = flags_;
                }
                break;
            case 11:
                x2_ = Mikrometer(w);
                break;
            case 21:
                y2_ = Mikrometer(w);
                break;
            case 31:
                z2_ = Mikrometer(w);
                break;
            case 40:
                radius_ = Mikrometer(w);
                break;
            case 42:
                wulst_ = DxfZahl(w);
                break;
            case 43:
                // Die Breite wird nicht gebraucht; die Gruppe merkt den Schliesspunkt vor
                schliessX_ = x_;
                schliessY_ = y_;
                schliessZ_ = z_;
                Schliessmerker = flags_;
                break;
            case 50:
                startWinkel_ = DxfZahl(w);
                break;
            case 51:
                endWinkel_ = DxfZahl(w);
                break;
            case 62:
                gedaechtnis_.farbe = Lang(DxfZahl(w));
                break;
            case 66:
                folgen_ = Lang(DxfZahl(w));
                break;
            case 70:
                flags_ = Lang(DxfZahl(w));
                if (flags_ == 32) {
                    // Scheitel einer 3D-Polylinie
                    if (Schliessmerker != 1) {
                        pen_ = PenSchnitt;
                    } else {
                        pen_ = PenEilgang;
                        Schliessmerker = 0;
                    }
                } else if (objektName_ != "VERTEX") {
                    // Die Scheitelmerker eines VERTEX (viele Programme schreiben 0) beginnen
                    // kein neues Objekt; sonst zerfiele jede 2D-Polylinie in Einzelpunkte
                    pen_ = PenEilgang;
                }
                break;
            case 90:
                scheitelAnzahl_ = scheitelRest_ = Lang(DxfZahl(w));
                break;
            case 100:
                Unterklasse = w;
                break;
            default:
                // Übrige Gruppen (Kennung, Linientyp, Layer, Dicke, Richtung ...) bleiben
                // ungenutzt; ihr Wert muss nicht einmal eine Zahl sein
                break;
        }
    }
    return false;
}

void DxfLeser::objektBehandeln() {
    Art art = Unterklasse.empty() ? ArtAusName(objektName_) : ArtAusUnterklasse(Unterklasse);
    switch (art) {
        case Art::Linie:
            pen_ = PenEilgang;
            DxfZeileAnhaengen();
            x_ = x2_;
            y_ = y2_;
            z_ = z2_;
            pen_ = PenSchnitt;
            DxfZeileAnhaengen();
            punktRegisterZuruecksetzen();
            break;
        case Art::Punkt:
            ++Objektzaehler;
            pen_ = PenEilgang;
            DxfZeileAnhaengen();
            pen_ = PenSchnitt;
            DxfZeileAnhaengen();
            punktRegisterZuruecksetzen();
            break;
        case Art::Kreis:
            ++Objektzaehler;
            pen_ = PenEilgang;
            DxfBogen(x_, y_, radius_, 0, 360);
            break;
        case Art::Bogen:
            pen_ = PenEilgang;
            DxfBogen(x_, y_, radius_, startWinkel_, endWinkel_);
            break;
        case Art::Scheitel:
            DxfScheitel();
            break;
        case Art::Polylinie:
            polylinieBehandeln();
            break;
        case Art::Ellipse:
            // Ellipsen werden nicht eingelesen. Ihre Gruppen (42 ist dort der Endparameter,
            // etwa 6,28) dürfen nicht als Wölbung am ersten Scheitel der nächsten Polylinie
            // hängen bleiben.
            punktRegisterZuruecksetzen();
            break;
        case Art::Andere:
            break;
    }
}

void DxfLeser::polylinieBehandeln() {
    if (Ungerade(folgen_)) {
        // Kopf einer POLYLINE: der erste Scheitel wird Schliesspunkt
        if (Unterklasse == "AcDb3dPolyline") {
            schliessX_ = x_;
            schliessY_ = y_;
            schliessZ_ = z_;
            Schliessmerker = flags_;
        }
        flags_ = folgen_;
        pen_ = PenEilgang;
    } else {
        DxfScheitel();
    }
}

}  // namespace kelvano
