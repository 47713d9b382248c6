// "G Code Speichern": Dateiwahl, Optionen aus dem Dialog, Schreiben und Meldung.
#include "output/GCodeBefehl.h"

#include <cmath>

#include "core/Fehlermeldung.h"
#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"
#include "output/GCodeSchreiben.h"

namespace kelvano {
namespace {

// Entry i here belongs to filter entry i+1 of GCodeFilter.
constexpr const char* Endungen[] = {"TXT", "DIN", "ISO"};

}  // namespace

std::string MitGCodeEndung(std::string_view name, int filterIndex) {
    // A filter index outside 1 to 3 falls back to "TXT".
    const char* endung = Endungen[filterIndex >= 1 && filterIndex <= 3 ? filterIndex - 1 : 0];
    const size_t n = name.size();
    // A name counts as already having an extension when it has at least five characters, a '.'
    // fourth from the end, no '/' or '.' in the last three, and no '/' just before the dot. So
    // "Teil.txt" with index 2 gives "Teil.DIN", while "a/.txt" and "Teil.c" get ".TXT" appended.
    const bool dreistellig = n >= 5 && name[n - 4] == '.' &&
                             name.substr(n - 3).find_first_of("/.") == std::string_view::npos &&
                             name[n - 5] != '/';
    if (dreistellig) return std::string(name.substr(0, n - 3)) + endung;
    return std::string(name) + "." + endung;
}

// If the dialog is cancelled or the name is empty, DialogAbgebrochen is thrown and reported, and
// the function returns false. oeffnen is set only after ModusWechseln, so an error there still
// returns false, although the path and title have already changed.
bool BefehlGCodeSpeichern(Befehlskontext& k) {
    bool oeffnen = false;
    Abgefangen(
        [&] {
            DateiDialog dialog;
            dialog.titel = "speichern von G-Code Datei";
            dialog.filter = GCodeFilter;
            dialog.filterIndex = 1;
            dialog.startOrdner = k.z.daten.PfadLetzteDatei;
            dialog.speichern = true;
            auto wahl = k.dateiauswahl.waehlen(dialog);
            if (!wahl || wahl->name.empty()) throw Laufzeitfehler(Fehler::DialogAbgebrochen);
            // GCodeZielMerken later reads this corrected path as the write target.
            k.z.daten.PfadLetzteDatei = MitGCodeEndung(wahl->name, wahl->filterIndex);
            k.anzeige.titelSetzen("Kelvano 2003 " + k.z.daten.PfadLetzteDatei);
            ModusWechseln(k);
            oeffnen = true;
        },
        [&](const Laufzeitfehler& f) { FehlerMelden(k.ui, f); });
    return oeffnen;
}

GCodeEingaben GCodeVorbelegung(const Punkttabelle& t, const GCodeOptionen& o) {
    GCodeEingaben e;
    // Materiallage vom Referenzpunkt; eine leere Tabelle oder Zelle ohne Zahl gibt 0
    auto mm = [&](Spalte s) { return ZahlText(t.leer() ? 0 : t.zahlOderNull(1, s) / 1000); };
    e.x = mm(XPos);
    e.y = mm(YPos);
    e.z = mm(ZPos);
    e.parkX = ZahlText(o.ParkX);
    e.parkY = ZahlText(o.ParkY);
    e.fraeserdurchmesser = o.VerschiebungAusDurchmesser;
    e.g40 = o.G40Ausgabe;
    e.drehen = o.KoordinatenDrehen;
    e.m23 = o.ZAchseM23M22;
    return e;
}

void GCodeOptionenUebernehmen(GCodeOptionen& o, const GCodeEingaben& e, const Punkttabelle& t) {
    // Everything is changed on a copy and assigned at the end. If GebietsZahl throws on any input,
    // o stays exactly as it was.
    GCodeOptionen neu = o;
    if (e.fraeserdurchmesser) {
        // Durchmesser des ersten Werkzeugs; ohne Punktzeile bleibt die alte Verschiebung
        if (t.anzahl() >= 2) neu.VerschiebungX = neu.VerschiebungY = t.zahl(2, Durchmesser) / 1000;
    } else {
        neu.VerschiebungX = GebietsZahl(e.x);
        neu.VerschiebungY = GebietsZahl(e.y);
    }
    neu.ParkX = GebietsZahl(e.parkX);
    neu.ParkY = GebietsZahl(e.parkY);
    // The Z offset is always negative or zero: both "3" and "-3" give -3.
    neu.VerschiebungZ = -std::fabs(GebietsZahl(e.z));
    neu.VerschiebungAusDurchmesser = e.fraeserdurchmesser;
    neu.G40Ausgabe = e.g40;
    neu.KoordinatenDrehen = e.drehen;
    neu.ZAchseM23M22 = e.m23;
    o = neu;
}

GCodeZiel GCodeZielMerken(const Programmzustand& z) {
    return {z.daten.PfadLetzteDatei, z.zeichnungsDatei};
}

Schutzliste NcSchutz(const Programmzustand& z) {
    const char* ordner = "eine Datei des Programmordners";
    return {{z.zeichnungsDatei, "die offene Zeichnung"},
            {z.einstellungsDatei(), ordner},
            {z.positionsDatei(), ordner},
            {z.gcodeOptionenDatei(), ordner}};
}

// If nothing was written, the result only says whether the attempt ran without a Laufzeitfehler;
// the drawing is shown and the message given only after a write.
bool GCodeSpeichernUndMelden(Befehlskontext& k, const GCodeOptionen& o, const GCodeZiel& ziel) {
    bool geschrieben = false;
    const bool gut = Abgefangen(
        [&] {
            Sanduhr sanduhr(k.ui);
            geschrieben = GCodeSchreiben(k.z.tabelle, o, k.z.daten.ObjektWechselHoehe, ziel.pfad,
                                         NcSchutz(k.z));
        },
        [&](const Laufzeitfehler& f) { FehlerMelden(k.ui, f); });
    if (!geschrieben) return gut;
    k.anzeige.zeichenbereichZeigen();
    k.ui.mauszeigerSetzen(0);
    std::string text = "Daten wurden gespeichert unter\n" + ziel.pfad;
    // Das Hauptfenster hat inzwischen eine andere Zeichnung geöffnet: ihr Programm steht dort
    if (k.z.zeichnungsDatei != ziel.zeichnung)
        text += "\n(Programm der Zeichnung " + k.z.zeichnungsDatei + ")";
    k.ui.meldung(text, "Daten Speichern", Symbol::Information);
    return true;
}

bool GCodeAusgabeOk(Befehlskontext& k, GCodeOptionen& o, const GCodeEingaben& e,
                    const GCodeZiel& ziel) {
    // If the guard is not obtained, another long command is running; the result is false and the
    // dialog stays open.
    Befehlswache::Belegung belegung(k.wache, k.bedienung);
    if (!belegung) return false;
    const bool uebernommen = Abgefangen([&] { GCodeOptionenUebernehmen(o, e, k.z.tabelle); },
                                        [&](const Laufzeitfehler& f) { FehlerMelden(k.ui, f); });
    if (!uebernommen) return false;
    // Eine Optionsdatei, die sich nicht schreiben lässt, wird gemeldet; das Programm wird
    // trotzdem geschrieben
    Abgefangen([&] { GCodeOptionenSpeichern(o, k.z.gcodeOptionenDatei()); },
               [&](const Laufzeitfehler& f) { FehlerMelden(k.ui, f); });
    // The result is ignored: a write error is already reported, and the dialog closes anyway.
    GCodeSpeichernUndMelden(k, o, ziel);
    return true;
}

}  // namespace kelvano
