// DXF-Import: Datei als Gruppenpaare lesen, Abschnitt ENTITIES suchen, Objekte erkennen.
#include "files/DxfImport.h"

#include <algorithm>
#include <new>

#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"
#include "files/DoppeltePunkte.h"
#include "files/DxfLeser.h"

namespace kelvano {

namespace {

bool Ungerade(int32_t wert) {
    return wert % 2 != 0;
}

// Text der Meldung zu "$INSUNITS": vor dem Wert steht die Erklärung der Einheiten
constexpr const char* EinheitenZeilen[] = {
    "$INSUNITS   70  Default drawing units for AutoCAD DesignCenter blocks:",
    "0 = Unitless; 1 = Inches; 2 = Feet; 3 = Miles; 4 = Millimeters;",
    "5 = Centimeters; 6 = Meters; 7 = Kilometers; 8 = Microinches;",
    "9 = Mils; 10 = Yards; 11 = Angstroms; 12 = Nanometers;",
    "13 = Microns; 14 = Decimeters; 15 = Decameters;",
    "16 = Hectometers; 17 = Gigameters; 18 = Astronomical units;",
    "19 = Light years; 20 = Parsecs",
};

}  // namespace

int DxfCode(std::string_view zeile) {
    size_t a = 0, b = zeile.size();
    while (a < b && (zeile[a] == ' ' || zeile[a] == '\t')) ++a;
    while (b > a && (zeile[b - 1] == ' ' || zeile[b - 1] == '\t')) --b;
    bool negativ = false;
    if (a < b && (zeile[a] == '-' || zeile[a] == '+')) negativ = zeile[a++] == '-';
    // Gruppencodes haben höchstens vier Stellen; mehr als neun wären keine Zahl mehr
    if (a == b || b - a > 9) return -1;
    int code = 0;
    for (size_t i = a; i < b; ++i) {
        if (zeile[i] < '0' || zeile[i] > '9') return -1;
        code = code * 10 + (zeile[i] - '0');
    }
    // Negative Codes gibt es in DXF-Dateien nicht zu behandeln; sie gelten als unbekannt
    return negativ ? -2 : code;
}

bool DxfPaarLeser::naechstes(DxfPaar& paar) {
    paar.zeilen = 0;
    while (!zeilen_.amEnde()) {
        std::string_view zeile = zeilen_.naechste();
        ++paar.zeilen;
        int code = DxfCode(zeile);
        if (code == -1) continue;
        paar.code = code;
        paar.codeZeile = zeile;
        paar.hatWert = !zeilen_.amEnde();
        paar.wert = paar.hatWert ? zeilen_.naechste() : std::string_view();
        if (paar.hatWert) ++paar.zeilen;
        return true;
    }
    return false;
}

std::string_view DxfPaarLeser::naechsteZeile() const {
    ZeilenLeser vorschau = zeilen_;
    return vorschau.amEnde() ? std::string_view() : vorschau.naechste();
}

DxfLeser::DxfLeser(Punkttabelle& tabelle, const Maschinen_Daten& daten, double pi,
                   DxfGedaechtnis& gedaechtnis, Oberflaeche& ui, Anzeige& fenster,
                   int32_t doppeltAbstand)
    : tabelle_(tabelle),
      daten_(daten),
      pi_(pi),
      gedaechtnis_(gedaechtnis),
      ui_(ui),
      fenster_(fenster),
      filter_(tabelle, doppeltAbstand) {}

void DxfLeser::lesen(std::string_view text) {
    // 1. Tabelle leeren, Kopfzeile
    tabelle_.leeren();
    vorlage_.fill(NullZelle);
    vorlage_[Werkzeug_Art] = tabelle_.kodieren("1 (Fräser)");
    Objektzaehler = 0;
    Unterklasse = {};
    pen_ = PenKopf;
    punktRegisterZuruecksetzen();
    DxfZeileAnhaengen();
    // 2. Datei durchsuchen; eine Byte-Order-Mark vor UTF-8-Dateien gehört nicht zum ersten Code
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    DxfPaarLeser leser(text);
    dateiDurchsuchen(leser);
    // Der Stand der Objektsuche zuletzt, auch wenn der letzte Takt länger zurückliegt
    fenster_.anzahlZeigen(GanzText(Objektzaehler));
    // 3. Endezeile mit der zuletzt umgesetzten Farbe
    ++Objektzaehler;
    pen_ = PenEnde;
    x_ = y_ = z_ = 0;
    DxfZeileAnhaengen();
    // 4. Kleinstes X und Y auf 0
    // (über den Bereich aller gelesenen Punkte, auch der weggelassenen)
    XAufNullSchieben(tabelle_, filter_.xBereich().BereichMin);
    YAufNullSchieben(tabelle_, filter_.yBereich().BereichMin);
    ui_.mauszeigerSetzen(0);
}

void DxfLeser::dateiDurchsuchen(DxfPaarLeser& leser) {
    DxfPaar paar;
    while (leser.naechstes(paar)) {
        if (paar.code == 9 && paar.wert == "$INSUNITS") {
            einheitenMelden(leser);
        } else if (paar.code == 0 && paar.wert == "SECTION") {
            if (leser.naechsteZeile() == "ENDSEC") return;
            // Der Name folgt als Gruppe 2; sonst geht die Suche mit diesem Paar weiter
            DxfPaarLeser vorschau = leser;
            DxfPaar name;
            if (vorschau.naechstes(name) && name.code == 2) {
                leser = vorschau;
                if (name.wert == "ENTITIES") objekteDurchsuchen(leser);
            }
        }
    }
}

void DxfLeser::einheitenMelden(DxfPaarLeser& leser) {
    DxfPaar paar;
    std::string text = leser.naechstes(paar) ? Utf8AusWindows1252(paar.wert) : std::string();
    for (const char* zeile : EinheitenZeilen) {
        text += '\n';
        text += zeile;
    }
    ui_.meldung(text, "", Symbol::Information);
}

void DxfLeser::fortschritt(int zeilen) {
    // Die Uhr nur alle 256 Zeilen fragen; gezeigt wird höchstens alle 20 ms, damit das Fenster
    // bedienbar bleibt, ohne dass das Zeichnen den Import bremst
    zeilenSeitTakt_ += zeilen;
    if (zeilenSeitTakt_ < 256 && letzterTakt_ != std::chrono::steady_clock::time_point{}) return;
    zeilenSeitTakt_ = 0;
    const auto jetzt = std::chrono::steady_clock::now();
    if (jetzt - letzterTakt_ < std::chrono::milliseconds(20)) return;
    letzterTakt_ = jetzt;
    fenster_.anzahlZeigen(GanzText(Objektzaehler));
    ui_.ereignisseVerarbeiten();
}

void DxfLeser::objekteDurchsuchen(DxfPaarLeser& leser) {
    DxfPaar paar;
    std::string_view name;
    bool nameGelesen = false;  // DxfGruppenLesen hat den Code 0 schon verbraucht
    for (;;) {
        if (nameGelesen) {
            fortschritt(1);
        } else {
            if (!leser.naechstes(paar)) return;
            fortschritt(paar.zeilen);
            if (paar.code != 0 || !paar.hatWert) continue;
            name = paar.wert;
        }
        nameGelesen = false;
        if (name == "ENDSEC") return;
        bool gruppen = true;
        if (name == "LINE" || name == "ARC") {
            ++Objektzaehler;
        } else if (name == "LWPOLYLINE" || name == "POLYLINE") {
            ++Objektzaehler;
            if (name == "POLYLINE") pen_ = PenEilgang;
            // Ein Bogen, der vom letzten Scheitel einer offenen Polylinie übrig ist, gehört
            // nicht zur neuen Polylinie
            gedaechtnis_.bogenOffen = false;
        } else if (name == "SEQEND") {
            polylinieSchliessen();
            gruppen = false;
        } else if (name != "POINT" && name != "CIRCLE" && name != "VERTEX" && name != "ELLIPSE") {
            gruppen = false;
        }
        if (gruppen) {
            objektName_ = name;
            nameGelesen = DxfGruppenLesen(leser, name);
        }
    }
}

void DxfLeser::polylinieSchliessen() {
    if (Ungerade(Schliessmerker)) {
        x_ = schliessX_;
        y_ = schliessY_;
        z_ = schliessZ_;
        wulst_ = 0;
        DxfScheitel();
    }
    scheitelAnzahl_ = scheitelRest_ = 0;
    Schliessmerker = 0;
    pen_ = PenEilgang;
}

void DxfAusText(Punkttabelle& tabelle, const Maschinen_Daten& daten, double pi,
                std::string_view text, DxfGedaechtnis& gedaechtnis, Oberflaeche& ui,
                Anzeige& fenster, int32_t doppeltAbstand) {
    try {
        DxfLeser(tabelle, daten, pi, gedaechtnis, ui, fenster, doppeltAbstand).lesen(text);
    } catch (const std::bad_alloc&) {
        // Eine kleine Datei voller Kreise kann Millionen Zeilen ergeben: melden statt abstürzen
        SpeicherMangelAusloesen();
    }
}

void DxfLesen(Punkttabelle& tabelle, const Maschinen_Daten& daten, double pi,
              const std::string& pfad, DxfGedaechtnis& gedaechtnis, Oberflaeche& ui,
              Anzeige& fenster, int32_t doppeltAbstand) {
    std::string text = DateiLesen(pfad);
    DxfAusText(tabelle, daten, pi, text, gedaechtnis, ui, fenster, doppeltAbstand);
}

}  // namespace kelvano
