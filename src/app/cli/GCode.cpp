// "kelvano-cli gcode": liest eine Zeichnung, rechnet alle Konturen und schreibt das Programm wie
// das "OK" des Dialogs G_CODE_Ausgabe, ohne die Optionsdatei anzufassen.
#include "app/cli/GCode.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "app/cli/CliNahtstellen.h"
#include "app/cli/Einstellungen.h"
#include "core/Anzeige.h"
#include "core/Einstellungsdatei.h"
#include "core/Fehlermeldung.h"
#include "core/Programmordner.h"
#include "core/Programmzustand.h"
#include "core/Textdatei.h"
#include "core/Zahlen.h"
#include "files/Zeichnungsdatei.h"
#include "geometry/Kontur.h"
#include "output/GCodeBefehl.h"
#include "output/GCodeSchreiben.h"

namespace kelvano {
namespace {

constexpr const char* Aufruf = GCodeAufruf;

// Zahl mit "." oder "," als Dezimalzeichen; sonst nichts
std::optional<double> Zahl(std::string text) {
    for (char& c : text)
        if (c == '.') c = ',';
    return GebietsZahlOptional(text);
}

// "X,Y" mit Punkten, "X;Y" mit beliebigen Dezimalzeichen, oder "X,x,Y,y" mit Dezimalkommas
std::optional<std::pair<double, double>> Paar(const std::string& text) {
    std::vector<std::string> teile{""};
    const char trenner = text.find(';') != std::string::npos ? ';' : ',';
    for (char c : text) {
        if (c == trenner)
            teile.emplace_back();
        else
            teile.back() += c;
    }
    if (trenner == ',' && teile.size() == 4)
        teile = {teile[0] + "," + teile[1], teile[2] + "," + teile[3]};
    if (teile.size() != 2) return std::nullopt;
    auto x = Zahl(teile[0]), y = Zahl(teile[1]);
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

// Objektanfänge zwischen Kopf- und Endezeile: so oft meldet das Rechnen der Konturen ein Objekt
long long Objektanfaenge(const Punkttabelle& t) {
    long long n = 0;
    for (int r = 2; r <= t.anzahl() - 1; ++r) n += t.penIst(r, PenEilgang) ? 1 : 0;
    return n;
}

int Falsch(const char* grund, const std::string& was) {
    std::fprintf(stderr, "%s%s\n%s", grund, was.c_str(), Aufruf);
    return 2;
}

}  // namespace

int GCodeBefehl(const std::vector<std::string>& args, Fortschrittszeile& zeile) {
    std::string quelle, ziel, einstellungen;
    GCodeEingaben e;
    std::optional<std::pair<double, double>> verschiebung;
    std::optional<double> hoehe;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool wert = i + 1 < args.size();
        if (a == "-o" && wert) {
            ziel = args[++i];
        } else if (a == "--g40") {
            e.g40 = true;
        } else if (a == "--drehen") {
            e.drehen = true;
        } else if (a == "--m23") {
            e.m23 = true;
        } else if (a == "--verschiebung" && wert) {
            verschiebung = Paar(args[++i]);
            if (!verschiebung) return Falsch("Keine Verschiebung X,Y: ", args[i]);
        } else if (a == "--z" && wert) {
            hoehe = Zahl(args[++i]);
            if (!hoehe) return Falsch("Keine Zahl: ", args[i]);
        } else if (a == "--einstellungen" && wert) {
            einstellungen = args[++i];
        } else if (!a.empty() && a[0] != '-' && quelle.empty()) {
            quelle = a;
        } else {
            return Falsch("Unbekanntes Argument: ", a);
        }
    }
    if (quelle.empty() || ziel.empty()) {
        std::fputs(Aufruf, stderr);
        return 2;
    }

    CliOberflaeche ui(zeile);
    Programmzustand z;
    z.programmOrdner = ProgrammOrdner();
    // Einstellungen (Objektwechselhöhe) lesen, ohne die Datei je zu schreiben; eine nicht ganz
    // lesbare gäbe eine falsche Sicherheitshöhe
    switch (CliEinstellungenLaden(z.daten, einstellungen, z.programmOrdner, ui)) {
        case CliEinstellungen::Fehlt:
            return 2;
        case CliEinstellungen::Beschaedigt:
            return 1;
        default:
            break;
    }

    FortschrittsAnzeige fenster(zeile);
    bool leer = false;
    const bool gut = Abgefangen(
        [&] {
            zeile.schritt("Zeichnung wird gelesen");
            ZeichnungLesen(z.tabelle, quelle, ui);
            if (z.tabelle.anzahl() < 2) {
                leer = true;
                return;
            }
            // Wie beim Wechsel in die Konturbearbeitung; jeder Objektanfang zählt ein Objekt
            zeile.schritt("Konturen werden berechnet");
            fenster.objekteErwarten(zeile.aktiv() ? Objektanfaenge(z.tabelle) : 0);
            AlleKonturenBerechnen(z, ui, fenster);
            // Wie das "OK": die Felder wie vorbelegt, dann die Angaben des Aufrufs
            GCodeOptionen o;
            const GCodeEingaben vor = GCodeVorbelegung(z.tabelle, o);
            e.x = verschiebung ? ZahlText(verschiebung->first) : vor.x;
            e.y = verschiebung ? ZahlText(verschiebung->second) : vor.y;
            e.z = hoehe ? ZahlText(*hoehe) : vor.z;
            e.parkX = e.parkY = "0";
            e.fraeserdurchmesser = !verschiebung;
            GCodeOptionenUebernehmen(o, e, z.tabelle);
            zeile.schritt("G-Code wird geschrieben");
            // Nie über die Quelle, die gelesenen Einstellungen oder den Programmordner
            Schutzliste schutz = NcSchutz(z);
            schutz.push_back({quelle, "die Quelle"});
            schutz.push_back({einstellungen.empty() ? z.einstellungsDatei() : einstellungen,
                              "die Einstellungsdatei"});
            GCodeSchreiben(z.tabelle, o, z.daten.ObjektWechselHoehe, ziel, schutz);
            zeile.fertig();
        },
        [&](const Laufzeitfehler& f) { FehlerMelden(ui, f); });
    if (leer) ui.meldung("Die Zeichnung hat keine Punkte: " + quelle, "Fehler", Symbol::Keins);
    return gut && !leer ? 0 : 1;
}

}  // namespace kelvano
