// Schreiben und Lesen der Zeichnungsdatei (*.KLW).
#include "files/Zeichnungsdatei.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"
#include "core/Zahlen.h"

namespace kelvano {
namespace {

// Pen-Text der Tabelle und Kennung in der Datei
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> PenKennungen = {{
    {PenKopf, "OB"},
    {PenEilgang, "PU"},
    {PenSchnitt, "PD"},
    {PenEnde, "EN"},
}};

std::string_view KennungAusPen(std::string_view pen) {
    for (const auto& [tabelle, datei] : PenKennungen)
        if (pen == tabelle) return datei;
    return pen;
}

std::string PenAusKennung(std::string kennung) {
    for (const auto& [tabelle, datei] : PenKennungen)
        if (kennung == datei) return std::string(tabelle);
    return kennung;
}

// Zeilen 1 bis 18 eines Satzes
// Ziel der Sätze: ein Text im Speicher oder gleich die Datei
struct StromZiel {
    TextDateiStrom& strom;
    void zeile(std::string_view text) { strom.zeile(text); }
    void zahl(double wert) { strom.zeile(DruckZahl(wert)); }
};

// Zahlenelement einer ganzen Zahl ohne Umweg über einen String
template <typename Ziel>
void GanzElement(Ziel& s, int32_t wert) {
    char puffer[24];
    s.zeile(DruckZahlGanz(wert, puffer));
}

template <typename Ziel>
void SatzSchreiben(Ziel& s, const Punkttabelle& t, int r) {
    s.zeile(ElementText(t.text(r, NR)));
    s.zeile(ElementText(KennungAusPen(t.text(r, Pen))));
    s.zeile(ElementText(t.text(r, Farbe)));
    s.zeile(ElementText(t.text(r, Korektur)));
    // Lagen: deutsche Zahl, zur Null hin abgeschnitten
    // Lagen mit allen Ziffern: auch unsinnig große Werte lesen sich ohne "." genau zurück
    for (Spalte sp : {XPos, YPos, ZPos}) {
        if (auto ganz = t.ganzzahl(r, sp))
            GanzElement(s, *ganz);
        else
            s.zeile(GanzDruckZahl(Fix(t.zahl(r, sp))));
    }
    for (Spalte sp : {XYmin, Zmin, Z_Max_Zu, Durchmesser}) s.zeile(ElementText(t.text(r, sp)));
    // Winkel und Maschinendaten: führende Zahl ("270,5" ergibt 270); Nachkommastellen mit "."
    for (Spalte sp : {Winkel, XKorektur, YKorektur, XStepDaten, YStepDaten, ZStepDaten}) {
        if (auto ganz = t.ganzzahl(r, sp))
            GanzElement(s, *ganz);
        else
            s.zahl(t.fuehrendeZahl(r, sp));
    }
    s.zeile(ElementText(t.text(r, Werkzeug_Art)));
}

// "N" und das Zehnfache der Satznummer (ab 0)
std::string Beschriftung(long long k) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "N%lld", 10 * k);
    return puffer;
}

}  // namespace

std::string ZeichnungText(const Punkttabelle& tabelle) {
    TextSchreiber s;
    for (int r = 1; r <= tabelle.anzahl(); ++r) SatzSchreiben(s, tabelle, r);
    return s.inhalt();
}

void ZeichnungSpeichern(const Punkttabelle& tabelle, const std::string& pfad, Oberflaeche& ui) {
    Sanduhr sanduhr(ui);
    // Satz für Satz in eine temporäre Datei, die erst vollständig die alte ersetzt: ein Fehler
    // lässt die alte Datei unberührt
    TextDateiStrom strom(pfad);
    StromZiel ziel{strom};
    for (int r = 1; r <= tabelle.anzahl(); ++r) SatzSchreiben(ziel, tabelle, r);
    strom.abschliessen();
}

void ZeichnungAusText(Punkttabelle& tabelle, std::string text) {
    // Felder nach Pen und NR, paarweise gelesen und erst dann gespeichert
    static constexpr std::array<std::pair<Spalte, Spalte>, 8> Paare = {{
        {Farbe, Korektur},
        {XPos, YPos},
        {ZPos, XYmin},
        {Zmin, Z_Max_Zu},
        {Durchmesser, Winkel},
        {XKorektur, YKorektur},
        {XStepDaten, YStepDaten},
        {ZStepDaten, Werkzeug_Art},
    }};
    ElementLeser leser(std::move(text));
    bool ende = false;
    for (long long k = 0; !ende; ++k) {
        std::string nr = leser.naechstes();
        Punktzeile z;
        z[Objekt] = Beschriftung(k);
        z[NR] = std::move(nr);
        // Bricht die Datei mitten im Satz ab, steht der Satz mit dem Gelesenen in der Tabelle
        try {
            z[Pen] = PenAusKennung(leser.naechstes());
            ende = z[Pen] == PenEnde;
            for (const auto& [erste, zweite] : Paare) {
                std::string a = leser.naechstes();
                std::string b = leser.naechstes();
                z[erste] = std::move(a);
                z[zweite] = std::move(b);
            }
        } catch (const Laufzeitfehler&) {
            tabelle.anhaengen(z);
            throw;
        }
        tabelle.anhaengen(z);
    }
}

void ZeichnungLesen(Punkttabelle& tabelle, const std::string& pfad, Oberflaeche& ui) {
    Sanduhr sanduhr(ui);
    ZeichnungAusText(tabelle, TextDateiLesen(pfad));
}

}  // namespace kelvano
