// HPGL-Leser: Felder wie ein Komma-Leser, Felder in Befehle und Zahlen zerlegt, Stiftbewegungen als
// Zeilen.
#include "files/HpglImport.h"

#include <cmath>
#include <cstdint>

#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"
#include "core/Zahlen.h"

namespace kelvano {
namespace {

enum class Zeichenart { Buchstabe, Zahlzeichen, Trenner };

// Die Klassen gelten für die Bytes der Datei (Windows-1252): ein Byte ist ein Zeichen.
// Byte 0 trennt wie die anderen Steuerzeichen.
Zeichenart Art(char zeichen) {
    auto b = static_cast<unsigned char>(zeichen);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b > 127) return Zeichenart::Buchstabe;
    if ((b >= '0' && b <= '9') || b == '-') return Zeichenart::Zahlzeichen;
    return Zeichenart::Trenner;
}

// Legt die Tokens des Feldes in der Reihenfolge ab, in der sie stehen; sie zeigen in das Feld.
void Zerlegen(std::string_view feld, std::vector<std::string_view>& tokenliste) {
    size_t i = 0;
    while (i < feld.size()) {
        Zeichenart art = Art(feld[i]);
        if (art == Zeichenart::Trenner) {
            ++i;
            continue;
        }
        size_t anfang = i;
        while (i < feld.size() && Art(feld[i]) == art) ++i;
        if (art == Zeichenart::Zahlzeichen) {
            tokenliste.push_back(feld.substr(anfang, i - anfang));
        } else {
            // Buchstabenfolge in Befehle aus zwei Buchstaben, der Rest (einer) zuletzt
            for (size_t k = anfang; k < i; k += 2)
                tokenliste.push_back(feld.substr(k, k + 2 <= i ? 2 : 1));
        }
    }
}

class HpglLeser {
  public:
    HpglLeser(Punkttabelle& tabelle, const Maschinen_Daten& daten)
        : tabelle_(tabelle), daten_(daten) {}

    // Schritt 1: Tabelle leeren, Kopfzeile aus den Startwerten der Register
    void anfangen() {
        tabelle_.leeren();
        HpglZeileAnhaengen();
    }

    // Schritte 3 und 4: Feld für Feld zerlegen und behandeln, dann Endezeile und Verschieben
    void lesen(std::string bytes) {
        ElementLeser leser(std::move(bytes));
        std::vector<std::string_view> tokenliste;
        while (!leser.amEnde()) {
            std::string feld = leser.naechstes();
            feld += ' ';  // damit auch das letzte Stück an einem Trenner endet
            tokenliste.clear();
            Zerlegen(feld, tokenliste);
            for (size_t i = 0; i < tokenliste.size(); ++i) {
                std::string_view folgendes = i + 1 < tokenliste.size() ? tokenliste[i + 1] : "";
                behandeln(tokenliste[i], folgendes);
            }
        }
        ++Objektzaehler_;
        penText_ = PenEnde;
        farbe_ = 0;
        x_ = y_ = z_ = 0;
        HpglZeileAnhaengen();
        ZeichnungAufNullSchieben(tabelle_);
    }

  private:
    void behandeln(std::string_view t, std::string_view folgendes) {
        if (t == "SP" || t == "sp") {
            // Stiftnummer; das folgende Token wird danach wie jedes andere behandelt
            farbe_ = Lang(FuehrendeZahl(folgendes));
            if (farbe_ == 0) farbe_ = 1;
            koordinatenErlaubt_ = false;
        } else if (t == "PU" || t == "pu") {
            penText_ = PenEilgang;
            ++Objektzaehler_;
            phase_ = 0;
            koordinatenErlaubt_ = true;
        } else if (t == "PD" || t == "pd") {
            penText_ = PenSchnitt;
            phase_ = 0;
        } else if (t == "PA" || t == "pa") {
            phase_ = 0;
        } else if (t == "PR" || t == "pr") {
            penText_ = PenSchnitt;
            relativOffen_ = true;
            gemerktX_ = x_;
            gemerktY_ = y_;
            gemerktZ_ = z_;
            phase_ = 0;
        } else if (!koordinatenErlaubt_) {
            return;
        } else if (phase_ == 0) {
            xText_ = t;
            phase_ = 1;
        } else {
            yText_ = t;
            phase_ = 0;
            paarUebernehmen();
        }
    }

    // Wandelt X- und Y-Text um; ein relatives Paar zählt ab der beim Befehl gemerkten Stelle.
    void paarUebernehmen() {
        double x = Umrechnen(xText_, daten_.HpglFaktorX);
        double y = Umrechnen(yText_, daten_.HpglFaktorY);
        double z = 0;
        if (relativOffen_) {
            x = Endlich(gemerktX_ + x);
            y = Endlich(gemerktY_ + y);
            z = gemerktZ_;
            relativOffen_ = false;
        }
        x_ = x;
        y_ = y;
        z_ = z;
        HpglZeileAnhaengen();
    }

    // Plottereinheiten -> µm: gerundet(Wert × 1000) / Faktor × 1000 (Faktor in Einheiten je m)
    static double Umrechnen(std::string_view text, double faktor) {
        double gerundet = Lang(GebietsZahl(text) * 1000);
        if (faktor == 0) throw Laufzeitfehler(Fehler::DivisionDurchNull);
        return Endlich(gerundet / faktor * 1000);
    }

    // Ein Ergebnis außerhalb des Zahlbereichs ist ein Überlauf wie bei der Division selbst.
    static double Endlich(double wert) {
        if (!std::isfinite(wert)) throw Laufzeitfehler(Fehler::Ueberlauf);
        return wert;
    }

    void HpglZeileAnhaengen() {
        Punktzeile z;
        for (auto& zelle : z.zellen) zelle = "0";
        z[Objekt] = GanzText(Objektzaehler_);
        z[Pen] = penText_;
        z[Farbe] = GanzText(farbe_);
        z[XPos] = ZahlText(x_);
        z[YPos] = ZahlText(y_);
        z[ZPos] = ZahlText(z_);
        z[Werkzeug_Art] = "1 Fräser";
        z[NR] = GanzText(Objektzaehler_);
        tabelle_.anhaengen(z);
    }

    Punkttabelle& tabelle_;
    const Maschinen_Daten& daten_;

    // Register, bei jedem Lesen neu
    std::string penText_{PenKopf};
    int32_t farbe_ = 1;
    long long Objektzaehler_ = 0;
    bool koordinatenErlaubt_ = false;
    int phase_ = 0;  // 0: nächste Zahl ist X, 1: Y
    std::string xText_, yText_;
    bool relativOffen_ = false;
    double gemerktX_ = 0, gemerktY_ = 0, gemerktZ_ = 0;  // µm
    double x_ = 0, y_ = 0, z_ = 0;                       // µm
};

}  // namespace

std::vector<std::string> HpglTokens(std::string_view feld) {
    std::vector<std::string_view> tokenliste;
    Zerlegen(feld, tokenliste);
    return {tokenliste.begin(), tokenliste.end()};
}

void HpglLesen(Punkttabelle& tabelle, const Maschinen_Daten& daten, const std::string& pfad) {
    HpglLeser leser(tabelle, daten);
    leser.anfangen();
    if (pfad.empty() || pfad == "*.plt") return;
    leser.lesen(DateiLesen(pfad));
}

void HpglAusBytes(Punkttabelle& tabelle, const Maschinen_Daten& daten, std::string_view bytes) {
    HpglLeser leser(tabelle, daten);
    leser.anfangen();
    leser.lesen(std::string(bytes));
}

}  // namespace kelvano
