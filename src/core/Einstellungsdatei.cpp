// Einstellungsdatei: 49 Gruppen aus Bezeichnung und Werten, gelesen wie kommagetrennter Text.
#include "core/Einstellungsdatei.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/Fehlermeldung.h"
#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"
#include "core/Zahlen.h"

namespace kelvano {
namespace {

// Größte Zahl, die mit 15 Stellen geschrieben wieder gelesen werden kann; was darüber liegt,
// schriebe die Datei als Zahl, die beim nächsten Lesen überläuft
constexpr double GroessteZahl = 1.79769313486231e308;

double Darstellbar(double wert) {
    // Returns the value unchanged; only a magnitude above GroessteZahl raises Ueberlauf, so 1e308
    // passes and -1.8e308 fails with the same error as +1.8e308.
    if (std::fabs(wert) > GroessteZahl) throw Laufzeitfehler(Fehler::Ueberlauf);
    return wert;
}

using Daten = Maschinen_Daten;
using Leser = ElementLeser;
using Schreiber = TextSchreiber;

// Wertformate der Datei
std::string I(double wert) {
    // The three one-letter formats each forward to one formatter. The group chooses which one
    // writes its value, while reading goes only by the group's own lesen function, not by the
    // format used.
    return DruckZahl(wert);
}
std::string S(double wert) {
    return StrText(wert);
}
std::string D(double wert) {
    return PunktText(wert);
}

// Takes the next element through zahlNaechstes and requires the whole element to be a number, so
// "12abc" fails with TypenUnvertraeglich here, whereas Fuehrend would accept its leading 12.
double Zahl(Leser& l) {
    return ZahlAusElement(l.zahlNaechstes());
}
// Narrows the parsed double through Lang; any range failure comes from that helper, as with Ganz
// in Zahl16 below.
int32_t Zahl32(Leser& l) {
    return Lang(Zahl(l));
}
int16_t Zahl16(Leser& l) {
    return Ganz(Zahl(l));
}
uint8_t Zahl8(Leser& l) {
    // Rounds through GeradeRunden before the range check, so the test applies to the rounded
    // value. The negated form also rejects NaN, because every comparison with NaN is false.
    double r = GeradeRunden(Zahl(l));
    if (!(r >= 0 && r <= 255)) throw Laufzeitfehler(Fehler::Ueberlauf);
    return static_cast<uint8_t>(r);
}
// Führende Zahl ("." als einziges Dezimalzeichen, endet beim ersten anderen Zeichen). Ein Wert,
// der gar nicht mit einer Zahl beginnt ("abc", leer), ist nicht lesbar: Laufzeitfehler 13
double Fuehrend(Leser& l) {
    // Uses zahlNaechstes like Zahl, but then checks only the start of the element and leaves the
    // rest to FuehrendeZahl.
    const std::string element = l.zahlNaechstes();
    // Blanks and tabs are skipped, then one optional sign and one optional '.'. For "  -.5x" the
    // index stops on '5', so the check passes. An empty or blank element gives npos and throws.
    size_t i = element.find_first_not_of(" \t");
    if (i != std::string::npos && (element[i] == '+' || element[i] == '-')) ++i;
    // The size check is needed because the sign step can move i past the end, as for the element
    // "-" alone.
    if (i != std::string::npos && i < element.size() && element[i] == '.') ++i;
    if (i == std::string::npos || i >= element.size() || element[i] < '0' || element[i] > '9')
        throw Laufzeitfehler(Fehler::TypenUnvertraeglich);
    // FuehrendeZahl parses the whole untrimmed element, and the result still goes through the
    // overflow limit.
    return Darstellbar(FuehrendeZahl(element));
}
int32_t Fuehrend32(Leser& l) {
    return Lang(Fuehrend(l));
}
int16_t Fuehrend16(Leser& l) {
    return Ganz(Fuehrend(l));
}

// Rampe: Form, N, dann N + 1 Werte. Erst wenn die Gruppe ganz gelesen ist, kommt sie in den
// Satz, damit RampenSteps und Tabellenlänge immer zusammenpassen.
void RampeLesen(Leser& l, Daten& d) {
    // Form and N are both read before any check. N must lie in 1..RampenStepsHoechstens before the
    // table is allocated, so a bad N never leads to a huge allocation.
    int16_t form = Zahl16(l);
    int16_t n = Zahl16(l);
    if (n < 1 || n > RampenStepsHoechstens) throw Laufzeitfehler(Fehler::TypenUnvertraeglich);
    // N + 1 entries: with N = 3 the group reads four more values after form and N.
    std::vector<double> tabelle(static_cast<size_t>(n) + 1);
    for (double& wert : tabelle) wert = Fuehrend(l);
    // Nothing is stored until every value has been read. If the fourth of four values fails, d
    // keeps its previous form, step count and table together.
    d.RampenForm = form;
    d.RampenSteps = n;
    d.RampenTabelle = std::move(tabelle);
}

void RampeSchreiben(Schreiber& s, const Daten& d) {
    // Writes form, N, then every table entry, matching the read order. Because the reader expects
    // RampenSteps + 1 values, the file reads back only when RampenTabelle holds exactly that many
    // entries.
    s.zeile(I(d.RampenForm));
    s.zeile(I(d.RampenSteps));
    for (double wert : d.RampenTabelle) s.zeile(S(wert));
}

// One entry per block of the file: a heading, then the values. schreiben and lesen must produce
// and consume the same number of elements in the same order; otherwise every later value would be
// read into the wrong group.
struct Gruppe {
    std::string_view bezeichnung;
    void (*schreiben)(Schreiber&, const Daten&);
    void (*lesen)(Leser&, Daten&);
    bool kannFehlen = false;  // erst später hinzugekommen: ältere Dateien haben die Gruppe nicht
};

// Die Gruppen in der Reihenfolge der Datei
const Gruppe Gruppen[] = {
    {"Linie zusammenfassen:",
     [](Schreiber& s, const Daten& d) { s.zeile(I(d.LinieZusammenfassen)); },
     [](Leser& l, Daten& d) { d.LinieZusammenfassen = Fuehrend32(l); }},
    {"ToolTexte ein/aus:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.ToolTexteEin)); },
     [](Leser& l, Daten& d) { d.ToolTexteEin = Fuehrend16(l); }},
    {"Com Port für NC Pilot:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.ComPortNcPilot)); },
     [](Leser& l, Daten& d) { d.ComPortNcPilot = Zahl16(l); }},
    {"Abstand zu Endschaltern:",
     [](Schreiber& s, const Daten& d) { s.zeile(I(d.AbstandEndschalter)); },
     [](Leser& l, Daten& d) { d.AbstandEndschalter = Fuehrend16(l); }},
    {"HPGL umrechnen Wert",
     [](Schreiber& s, const Daten& d) {
         // Two values under one heading, X then Y; the reader below keeps the same order.
         s.zeile(D(d.HpglFaktorX));
         s.zeile(D(d.HpglFaktorY));
     },
     [](Leser& l, Daten& d) {
         d.HpglFaktorX = Fuehrend(l);
         d.HpglFaktorY = Fuehrend(l);
     }},
    {"Kreis Bogen auflösung", [](Schreiber& s, const Daten& d) { s.zeile(S(d.KreisAufloesung)); },
     [](Leser& l, Daten& d) { d.KreisAufloesung = Fuehrend32(l); }},
    {"Punkt entfernug zum Löschen",
     [](Schreiber& s, const Daten& d) { s.zeile(S(d.PunktAbstandLoeschen)); },
     [](Leser& l, Daten& d) { d.PunktAbstandLoeschen = Fuehrend32(l); }},
    {"Fad der letzten Datei", [](Schreiber& s, const Daten& d) { s.text(d.PfadLetzteDatei); },
     [](Leser& l, Daten& d) { d.PfadLetzteDatei = l.naechstes(); }},
    {"Import Fad der letzten Datei",
     [](Schreiber& s, const Daten& d) { s.text(d.PfadLetzterImport); },
     [](Leser& l, Daten& d) { d.PfadLetzterImport = l.naechstes(); }},
    {"Manuell verfahren XY", [](Schreiber& s, const Daten& d) { s.zeile(S(d.ManuellXY)); },
     [](Leser& l, Daten& d) { d.ManuellXY = Fuehrend32(l); }},
    {"Manuell verfahren Z", [](Schreiber& s, const Daten& d) { s.zeile(S(d.ManuellZ)); },
     [](Leser& l, Daten& d) { d.ManuellZ = Fuehrend32(l); }},
    {"Objekt wegsel höhe", [](Schreiber& s, const Daten& d) { s.zeile(S(d.ObjektWechselHoehe)); },
     [](Leser& l, Daten& d) { d.ObjektWechselHoehe = Fuehrend16(l); }},
    {"nach x Objekten anfahren",
     [](Schreiber& s, const Daten& d) { s.zeile(S(d.ReferenzNachObjekten)); },
     [](Leser& l, Daten& d) { d.ReferenzNachObjekten = Fuehrend16(l); }},
    {"Motor Richtung     X:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.RichtungX)); },
     [](Leser& l, Daten& d) { d.RichtungX = Zahl32(l); }},
    {"Motor Richtung     Y:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.RichtungY)); },
     [](Leser& l, Daten& d) { d.RichtungY = Zahl32(l); }},
    {"Motor Richtung     Z:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.RichtungZ)); },
     [](Leser& l, Daten& d) { d.RichtungZ = Zahl32(l); }},
    {"Motor VollSteps    X:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.StepsX)); },
     [](Leser& l, Daten& d) { d.StepsX = Zahl32(l); }},
    {"Motor VollSteps    Y:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.StepsY)); },
     [](Leser& l, Daten& d) { d.StepsY = Zahl32(l); }},
    {"Motor VollSteps    Z:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.StepsZ)); },
     [](Leser& l, Daten& d) { d.StepsZ = Zahl32(l); }},
    {"Spindelsteigung   X:", [](Schreiber& s, const Daten& d) { s.zeile(D(d.SteigungX)); },
     [](Leser& l, Daten& d) { d.SteigungX = Fuehrend(l); }},
    {"Spindelsteigung   Y:", [](Schreiber& s, const Daten& d) { s.zeile(D(d.SteigungY)); },
     [](Leser& l, Daten& d) { d.SteigungY = Fuehrend(l); }},
    {"Spindelsteigung   Z:", [](Schreiber& s, const Daten& d) { s.zeile(D(d.SteigungZ)); },
     [](Leser& l, Daten& d) { d.SteigungZ = Fuehrend(l); }},
    {"Spindel Spiel      X:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.SpielX)); },
     [](Leser& l, Daten& d) { d.SpielX = Zahl32(l); }},
    {"Spindel Spiel      Y:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.SpielY)); },
     [](Leser& l, Daten& d) { d.SpielY = Zahl32(l); }},
    {"Spindel Spiel      Z:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.SpielZ)); },
     [](Leser& l, Daten& d) { d.SpielZ = Zahl32(l); }},
    {"Arbeitsbereich     X:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.ArbeitsbereichX)); },
     [](Leser& l, Daten& d) { d.ArbeitsbereichX = Zahl32(l); }},
    {"Arbeitsbereich     Y:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.ArbeitsbereichY)); },
     [](Leser& l, Daten& d) { d.ArbeitsbereichY = Zahl32(l); }},
    {"Arbeitsbereich     Z:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.ArbeitsbereichZ)); },
     [](Leser& l, Daten& d) { d.ArbeitsbereichZ = Zahl32(l); }},
    {"LPT x Adresse       :",
     [](Schreiber& s, const Daten& d) {
         // The two addresses share one heading but differ in width: the first is read as 32-bit,
         // the second as 16-bit.
         s.zeile(I(d.LptAdresse));
         s.zeile(I(d.Pcl839Adresse));
     },
     [](Leser& l, Daten& d) {
         d.LptAdresse = Zahl32(l);
         d.Pcl839Adresse = Zahl16(l);
     }},
    {"Ausgabe Form        :", [](Schreiber& s, const Daten& d) { s.zeile(I(d.AusgabeForm)); },
     [](Leser& l, Daten& d) { d.AusgabeForm = Zahl32(l); }},
    {"Eilgang Geschwindigkeit      XY :",
     [](Schreiber& s, const Daten& d) { s.zeile(I(d.EilgangXY)); },
     [](Leser& l, Daten& d) { d.EilgangXY = Zahl32(l); }},
    {"Eilgang Geschwindigkeit       Z :",
     [](Schreiber& s, const Daten& d) { s.zeile(I(d.EilgangZ)); },
     [](Leser& l, Daten& d) { d.EilgangZ = Zahl32(l); }},
    {"Grund Geschwindigkeit      XY :", [](Schreiber& s, const Daten& d) { s.zeile(I(d.GrundXY)); },
     [](Leser& l, Daten& d) { d.GrundXY = Zahl32(l); }},
    {"Grund Geschwindigkeit       Z :", [](Schreiber& s, const Daten& d) { s.zeile(I(d.GrundZ)); },
     [](Leser& l, Daten& d) { d.GrundZ = Zahl32(l); }},
    // 10 schaltet die Auswertung aus, jeder andere Wert ein
    {"Finger wech von den Schaltern hier hiter",
     [](Schreiber& s, const Daten& d) { s.zeile(I(d.EndschalterAuswerten ? 1 : 10)); },
     [](Leser& l, Daten& d) { d.EndschalterAuswerten = Zahl16(l) != 10; }},
    {"Form der Endschalter abfrage",
     [](Schreiber& s, const Daten& d) { s.zeile(I(d.EndschalterForm)); },
     [](Leser& l, Daten& d) { d.EndschalterForm = Zahl16(l); }},
    {"Endschalter            :", [](Schreiber& s, const Daten& d) { s.zeile(I(d.EndschalterAus)); },
     [](Leser& l, Daten& d) { d.EndschalterAus = Zahl16(l); }},
    // Platzhalter: eine leere Zeile, beim Lesen verworfen
    {"Werkzeugschalter       :", [](Schreiber& s, const Daten&) { s.zeile(""); },
     [](Leser& l, Daten&) { l.naechstes(); }},
    {"X Endschalter Richtung :",
     [](Schreiber& s, const Daten& d) { s.zeile(I(d.EndschalterRichtungX)); },
     [](Leser& l, Daten& d) { d.EndschalterRichtungX = Zahl16(l); }},
    {"Y Endschalter Richtung :",
     [](Schreiber& s, const Daten& d) { s.zeile(I(d.EndschalterRichtungY)); },
     [](Leser& l, Daten& d) { d.EndschalterRichtungY = Zahl16(l); }},
    {"X Endschalter:",
     [](Schreiber& s, const Daten& d) {
         // Rows 1 to 3 are X, Y and Z, each stored as column 0 then column 1. No group in this
         // table writes or reads row 0.
         s.zeile(I(d.EndschalterTabelle[1][0]));
         s.zeile(I(d.EndschalterTabelle[1][1]));
     },
     [](Leser& l, Daten& d) {
         d.EndschalterTabelle[1][0] = Zahl16(l);
         d.EndschalterTabelle[1][1] = Zahl16(l);
     }},
    {"Y Endschalter:",
     [](Schreiber& s, const Daten& d) {
         s.zeile(I(d.EndschalterTabelle[2][0]));
         s.zeile(I(d.EndschalterTabelle[2][1]));
     },
     [](Leser& l, Daten& d) {
         d.EndschalterTabelle[2][0] = Zahl16(l);
         d.EndschalterTabelle[2][1] = Zahl16(l);
     }},
    {"Z Endschalter:",
     [](Schreiber& s, const Daten& d) {
         s.zeile(I(d.EndschalterTabelle[3][0]));
         s.zeile(I(d.EndschalterTabelle[3][1]));
     },
     [](Leser& l, Daten& d) {
         d.EndschalterTabelle[3][0] = Zahl16(l);
         d.EndschalterTabelle[3][1] = Zahl16(l);
     }},
    // W und NOT AUS stehen mit Spalte 1 zuerst in der Datei
    {"W Endschalter:",
     [](Schreiber& s, const Daten& d) {
         // The writer and the reader swap the columns in the same way, so a round trip keeps each
         // value in its column.
         s.zeile(I(d.EndschalterTabelle[4][1]));
         s.zeile(I(d.EndschalterTabelle[4][0]));
     },
     [](Leser& l, Daten& d) {
         d.EndschalterTabelle[4][1] = Zahl16(l);
         d.EndschalterTabelle[4][0] = Zahl16(l);
     }},
    {"NOT AUS      :",
     [](Schreiber& s, const Daten& d) {
         s.zeile(I(d.EndschalterTabelle[5][1]));
         s.zeile(I(d.EndschalterTabelle[5][0]));
     },
     [](Leser& l, Daten& d) {
         d.EndschalterTabelle[5][1] = Zahl16(l);
         d.EndschalterTabelle[5][0] = Zahl16(l);
     }},
    {"Werkzeugschalter Position:",
     [](Schreiber& s, const Daten& d) {
         // Four values, alternating marker and position for X then Y. The markers are read as
         // 16-bit values and the positions as 32-bit.
         s.zeile(I(d.WerkzeugschalterMerkerX));
         s.zeile(I(d.WerkzeugschalterX));
         s.zeile(I(d.WerkzeugschalterMerkerY));
         s.zeile(I(d.WerkzeugschalterY));
     },
     [](Leser& l, Daten& d) {
         d.WerkzeugschalterMerkerX = Zahl16(l);
         d.WerkzeugschalterX = Zahl32(l);
         d.WerkzeugschalterMerkerY = Zahl16(l);
         d.WerkzeugschalterY = Zahl32(l);
     }},
    {"U Achse = X Achse", [](Schreiber& s, const Daten& d) { s.zeile(I(d.UAchseGleichX)); },
     [](Leser& l, Daten& d) { d.UAchseGleichX = Zahl8(l); }},
    // Reihenfolge Boost 2, Sleep 2, Boost 1, Sleep 1, je Zustand 0 und 1
    {" LPT +2 Werte",
     [](Schreiber& s, const Daten& d) {
         // Writes every pair of SteuerBitTabelle in table order. The reader fills the same pairs,
         // so the number of values in the file follows the size of that table.
         for (const auto& paar : d.SteuerBitTabelle) {
             s.zeile(I(paar[0]));
             s.zeile(I(paar[1]));
         }
     },
     [](Leser& l, Daten& d) {
         for (auto& paar : d.SteuerBitTabelle) {
             paar[0] = Zahl16(l);
             paar[1] = Zahl16(l);
         }
     }},
    {"Tabelle", RampeSchreiben, RampeLesen},
    // Zugang zum Druckerport: 0 automatisch, 1 ppdev, 2 direkt, 3 Simulation
    {"Portzugriff:", [](Schreiber& s, const Daten& d) { s.zeile(I(d.Portzugriff)); },
     [](Leser& l, Daten& d) { d.Portzugriff = Zahl16(l); }, true},
};
// Sizes the gefunden flags in EinstellungenGruppenLesen, one flag per entry of Gruppen.
constexpr size_t GruppenAnzahl = std::size(Gruppen);

// Der Leser verliert führende Leerzeichen, also auch die der Bezeichnung " LPT +2 Werte"
std::string_view Vergleichstext(std::string_view bezeichnung) {
    // Strips only leading spaces. Inner and trailing spaces stay part of the text, such as the run
    // of spaces in "Motor Richtung     X:", so those must match exactly.
    size_t start = bezeichnung.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : bezeichnung.substr(start);
}

bool IstZiffer(char z) {
    return z >= '0' && z <= '9';
}

}  // namespace

// Trims blanks and tabs at both ends. It then accepts an optional sign, digits, an optional '.'
// with digits and an optional exponent, and needs at least one digit before the exponent: "5.",
// ".5" and "1.87E-05" pass, while "-", "." and "" throw.
double ZahlAusElement(std::string_view element) {
    size_t a = element.find_first_not_of(" \t");
    size_t b = element.find_last_not_of(" \t");
    std::string_view t =
        a == std::string_view::npos ? std::string_view() : element.substr(a, b - a + 1);
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool ziffer = false;
    for (; i < t.size() && IstZiffer(t[i]); ++i) ziffer = true;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && IstZiffer(t[i]); ++i) ziffer = true;
    // Exponent "E-05" (auch "D"), wie die Zahlformate ihn schreiben
    if (ziffer && i < t.size() && std::string_view("EeDd").find(t[i]) != std::string_view::npos) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        if (j < t.size() && IstZiffer(t[j])) {
            while (j < t.size() && IstZiffer(t[j])) ++j;
            i = j;
        }
    }
    // The whole trimmed text must be consumed: "12abc" stops at 'a' and throws
    // TypenUnvertraeglich. Only then is the value parsed and checked for overflow.
    if (!ziffer || i != t.size()) throw Laufzeitfehler(Fehler::TypenUnvertraeglich);
    return Darstellbar(FuehrendeZahl(t));
}

std::string EinstellungenText(const Maschinen_Daten& d) {
    // Each heading goes on its own line, followed by that group's values, in table order. This is
    // exactly the sequence EinstellungenGruppenLesen matches back.
    Schreiber s;
    for (const Gruppe& g : Gruppen) {
        s.zeile(g.bezeichnung);
        g.schreiben(s, d);
    }
    return s.inhalt();
}

void EinstellungenSpeichern(const Maschinen_Daten& d, const std::string& pfad, Oberflaeche& ui) {
    // The Sanduhr lives for the whole write. An error from TextDateiSchreiben passes on to the
    // caller unchanged.
    Sanduhr sanduhr(ui);
    TextDateiSchreiben(pfad, EinstellungenText(d));
}

std::vector<std::string> EinstellungenGruppenLesen(Maschinen_Daten& d, const std::string& text) {
    // Walks the elements one at a time. An element that matches a heading runs that group's
    // reader, which consumes its values; all other elements are skipped. A repeated heading is
    // read again, and its later values win.
    Leser leser(text);
    std::array<bool, GruppenAnzahl> gefunden{};
    while (!leser.amEnde()) {
        std::string element = leser.naechstes();
        for (size_t i = 0; i < GruppenAnzahl; ++i) {
            const Gruppe& g = Gruppen[i];
            // The element must equal the heading exactly once the heading's leading spaces are
            // removed. A difference in case or inner spacing makes the whole group count as
            // missing.
            if (element != Vergleichstext(g.bezeichnung)) continue;
            try {
                // The error is rethrown with the same number and the heading appended, for example
                // "… bei \"Tabelle\"". The values read before it stay in d.
                g.lesen(leser, d);
            } catch (const Laufzeitfehler& f) {
                // Die Meldung sagt, bei welchem Eintrag
                throw Laufzeitfehler(f.nummer(), f.beschreibung() + " bei \"" +
                                                     std::string(Vergleichstext(g.bezeichnung)) +
                                                     "\"");
            }
            // A group is marked only after its reader succeeds. The break stops one element from
            // matching a second heading.
            gefunden[i] = true;
            break;
        }
    }
    // Lists every group that was never found and may not be missing, in table order.
    std::vector<std::string> fehlend;
    for (size_t i = 0; i < GruppenAnzahl; ++i)
        if (!gefunden[i] && !Gruppen[i].kannFehlen)
            fehlend.emplace_back(Vergleichstext(Gruppen[i].bezeichnung));
    return fehlend;
}

void EinstellungenAusText(Maschinen_Daten& d, const std::string& text) {
    const std::vector<std::string> fehlend = EinstellungenGruppenLesen(d, text);
    if (!fehlend.empty()) {
        // Names only the first missing group and counts the rest: two missing give "… und 1
        // weiterer", four give "… und 3 weitere".
        std::string beschreibung = "Es fehlt der Eintrag \"" + fehlend.front() + "\"";
        if (fehlend.size() > 1)
            beschreibung += " und " + GanzText(static_cast<long long>(fehlend.size() - 1)) +
                            (fehlend.size() == 2 ? " weiterer" : " weitere");
        throw Laufzeitfehler(Fehler::HinterDateiende, beschreibung);
    }
    // The value check runs only once every required group is present.
    MaschinenDatenPruefen(d);
}

void EinstellungsdateiLesen(Maschinen_Daten& d, const std::string& pfad,
                            const std::string& programmOrdner) {
    // The defaults come first, so an optional group that is absent, and every value after a read
    // error, keep their defaults.
    StandardwerteSetzen(d, programmOrdner);
    EinstellungenAusText(d, TextDateiLesenErkannt(pfad));
}

std::string BeschaedigteKopie(const std::string& pfad, int n) {
    // Inserts the suffix between stem and extension: "dir/P.INI" with n = 2 becomes "dir/P
    // (beschädigt 2).INI".
    const std::filesystem::path alt(pfad);
    const std::string zusatz = n == 1 ? " (beschädigt)" : " (beschädigt " + GanzText(n) + ")";
    return (alt.parent_path() / (alt.stem().string() + zusatz + alt.extension().string())).string();
}

std::string BeschaedigteDateiAufbewahren(const std::string& pfad) {
    namespace fs = std::filesystem;
    const fs::path alt(pfad);
    std::error_code fehler;
    // Tries at most 100 names. Names that already exist are skipped, and symlink_status makes even
    // a dangling link count as taken. A name that appears between the check and the copy leads to
    // the next n; any other copy error, or 100 taken names, throws PfadDateiZugriff.
    for (int n = 1; n <= 100; ++n) {
        const fs::path kopie(BeschaedigteKopie(pfad, n));
        if (fs::exists(fs::symlink_status(kopie, fehler))) continue;
        // Legt die Kopie nur neu an: eine frühere Kopie wird nie überschrieben
        if (fs::copy_file(alt, kopie, fs::copy_options::none, fehler)) return kopie.string();
        if (fehler != std::errc::file_exists) break;
    }
    throw Laufzeitfehler(Fehler::PfadDateiZugriff);
}

void EinstellungenLesen(Maschinen_Daten& d, bool& einstellungenFehlen, const std::string& pfad,
                        const std::string& programmOrdner, Oberflaeche& ui,
                        const std::function<void()>& signaleNullsetzen) {
    // The error is caught inside the block, so the Sanduhr ends before any copy, rewrite or
    // message.
    std::optional<Laufzeitfehler> fehler;
    {
        Sanduhr sanduhr(ui);
        try {
            EinstellungsdateiLesen(d, pfad, programmOrdner);
        } catch (const Laufzeitfehler& f) {
            fehler = f;
        }
    }
    if (!fehler) {
        // The callback is optional and runs only after a read without error.
        if (signaleNullsetzen) signaleNullsetzen();
        return;
    }

    // Die vorhandene Datei erst beiseite legen: neu geschrieben verlöre sie alle Werte nach dem
    // Schaden. Dann Vorgaben und das bis zum Fehler Gelesene neu schreiben. Geht das nicht
    // (Ordner schreibgeschützt), kommt die Meldung trotzdem, danach der Schreibfehler.
    einstellungenFehlen = true;
    std::string aufbewahrt;
    // A missing file is not copied, so aufbewahrt stays empty and the message has no line about a
    // copy.
    if (fehler->nummer() != Fehler::DateiNichtGefunden) {
        try {
            aufbewahrt =
                "\nDie bisherige Datei ist aufbewahrt als:\n" + BeschaedigteDateiAufbewahren(pfad);
        } catch (const Laufzeitfehler&) {
            // A failed copy does not stop the rewrite; the message only says so.
            aufbewahrt = "\nDie bisherige Datei ließ sich nicht aufbewahren.";
        }
    }
    // Ein Wert, der falsch führe, käme sonst wieder in die Datei, und jeder Start legte sie
    // erneut als beschädigt beiseite
    UngueltigeMaschinenwerteErsetzen(d);
    std::optional<Laufzeitfehler> schreibFehler;
    try {
        // The write error is held back so the main message comes first; FehlerMelden shows it
        // afterwards.
        EinstellungenSpeichern(d, pfad, ui);
    } catch (const Laufzeitfehler& f) {
        schreibFehler = f;
    }
    // The message joins the fixed text, the description of the read error (including any appended
    // group) and the line about the copy.
    ui.meldung(std::string("Maschinendaten fehlen ") + "\n" + " Bitte neu einstellen" + "\n" +
                   fehler->beschreibung() + aufbewahrt,
               "Fehler", Symbol::Keins);
    if (schreibFehler) FehlerMelden(ui, *schreibFehler);
}

}  // namespace kelvano
