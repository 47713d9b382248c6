// "kelvano-cli fraesen": Zeichnung lesen, Konturen und Schrittspalten, der Lauf im Maschinenfaden.
#include "app/cli/Fraesen.h"

#include <cmath>
#include <cstdio>

#include "app/cli/CliMaschine.h"
#include "core/Fehlermeldung.h"
#include "core/Positionsdatei.h"
#include "core/Zahlen.h"
#include "files/Zeichnungsdatei.h"
#include "milling/Fraeslauf.h"
#include "motion/Endschalter.h"

namespace kelvano {
namespace {

// Answers every file dialog with no choice.
class KeineAuswahl : public Dateiauswahl {
  public:
    std::optional<DateiWahl> waehlen(const DateiDialog&) override { return std::nullopt; }
};

// "Objekt 2 von 5, Durchgang 1 von 3, noch 0:42"
std::string FortschrittsText(const Anzeigewerte& w) {
    // The pass part appears only when Durchgaenge > 0, and the remaining time only when
    // RestSekunden >= 0. For RestSekunden 124.6, lround gives 125, which is written as "2:05".
    std::string t =
        "Objekt " + std::to_string(w.LaufObjekt) + " von " + std::to_string(w.LaufObjekte);
    if (w.Durchgaenge > 0)
        t += ", Durchgang " + std::to_string(w.Durchgang) + " von " + std::to_string(w.Durchgaenge);
    if (w.RestSekunden >= 0) {
        const long s = std::lround(w.RestSekunden);
        char puffer[32];
        std::snprintf(puffer, sizeof puffer, ", noch %ld:%02ld", s / 60, s % 60);
        t += puffer;
    }
    return t;
}

// Formen 4, 7 und 8: ein Maschinenraum ohne Druckerport; 4 und 7 an der seriellen Schnittstelle
Auftragsende SteuerungFraesen(CliMaschine& cli, SeriellerPort* port, Maschinenraum::Arbeit arbeit,
                              Postfach& postfach) {
    // The command context gets no file choice and a silent display.
    KeineAuswahl auswahl;
    StilleAnzeige fenster;
    Fensteroeffner oeffner;
    Dienste dienste;
    Befehlswache wache;
    Befehlskontext k{cli.zustand(), cli.ui(), auswahl, fenster, fenster, oeffner, dienste, wache};
    SteadyUhr uhr;
    // Recording is switched off on the simulated printer port.
    SimulierterPort druckerport;  // diese Formen fassen den Druckerport nicht an
    druckerport.aufzeichnen = false;
    Maschinenanschluss anschluss{druckerport, uhr, postfach.post(), {}, {}, {}};
    // Null for form 8, because CliFraesen creates a port only for forms other than NCDrive.
    anschluss.seriell = port;
    Auftragsende ende;
    Maschinenraum raum(k, std::move(anschluss));
    // The completion callback copies the Auftragsende into ende.
    raum.befehl(true, std::move(arbeit), [&](const Auftragsende& e) { ende = e; });
    // This thread works off the post box until the machine room is idle, so the progress tasks
    // posted by fortschrittMelden run here; ende is read only after that.
    postfach.abarbeitenBis([&] { return !raum.beschaeftigt(); });
    return ende;
}

}  // namespace

int CliFraesen(const std::vector<std::string>& args, Fortschrittszeile& zeile,
               SeriellerPortErzeuger seriell) {
    CliMaschine cli(zeile, FraesenAufruf, true);
    // The serial forms are allowed only when a port factory was passed in.
    if (seriell) cli.stromFormenZulassen();
    std::string quelle, ziel, wechselhoehe, winkel;
    FraesOptionen o;
    for (size_t i = 0; i < args.size(); ++i) {
        // Shared options go to cli.optionLesen first: a value of 0 means the option was consumed,
        // any other value is the exit code.
        if (const auto fehler = cli.optionLesen(args, i)) {
            if (*fehler != 0) return *fehler;
            continue;
        }
        const std::string& a = args[i];
        // An option that needs a value but comes last falls through to "Unbekanntes Argument".
        const bool wert = i + 1 < args.size();
        if (a == "-o" && wert) {
            ziel = args[++i];
        } else if ((a == "--ab" || a == "--bis") && wert) {
            const auto n = CliZahl(args[++i]);
            // Must be a whole number from 0 to 1e9, so "2.5" and "-1" are rejected.
            if (!n || *n < 0 || *n != std::floor(*n) || *n > 1e9)
                return cli.falsch("Falsche Objektnummer: " + args[i]);
            (a == "--ab" ? o.abObjekt : o.bisObjekt) = static_cast<int>(*n);
        } else if (a == "--wechselhoehe" && wert) {
            wechselhoehe = args[++i];
            const auto h = CliZahl(wechselhoehe);
            // Accepted only when the absolute value is at most 32767, then converted with Fix to
            // an int.
            if (!h || std::fabs(*h) > 32767) return cli.falsch("Falsche Wechselhöhe: " + args[i]);
            o.Wechselhoehe = static_cast<int>(Fix(*h));
        } else if (a == "--winkel" && wert) {
            winkel = args[++i];
        } else if (!a.empty() && a[0] != '-' && quelle.empty()) {
            quelle = a;
        } else {
            return cli.falsch("Unbekanntes Argument: " + a);
        }
    }
    if (quelle.empty()) return cli.falsch("Keine Zeichnung angegeben");
    if (const int fehler = cli.vorbereiten()) return fehler;
    const Maschinen_Daten& d = cli.daten();
    const int form = d.AusgabeForm;
    // Form 8 needs -o, and -o is refused with every other form.
    if (form == NCDrive && ziel.empty()) return cli.falsch("Form 8 schreibt nach -o ZIEL");
    if (form != NCDrive && !ziel.empty()) return cli.falsch("-o gilt nur mit --form 8");
    // Without --wechselhoehe, ObjektWechselHoehe from the settings is used.
    if (wechselhoehe.empty()) o.Wechselhoehe = d.ObjektWechselHoehe;
    // Wie das Feld: führende Zahl, über 45 wird 45, die nächste ganze Zahl
    o.B_B_Winkel = WinkelAusFeld(winkel);

    // Zeichnung, Konturen, Schrittspalten wie "Objekte fräsen"
    Programmzustand& z = cli.zustand();
    try {
        zeile.schritt("Zeichnung wird gelesen");
        ZeichnungLesen(z.tabelle, quelle, cli.ui());
        KeineAuswahl auswahl;
        StilleAnzeige anzeige;
        Fensteroeffner oeffner;
        Dienste dienste;
        Befehlswache wache;
        Befehlskontext k{z, cli.ui(), auswahl, anzeige, anzeige, oeffner, dienste, wache};
        // A table with two rows or fewer counts as holding no objects.
        if (!FraesenVorbereiten(k) || z.tabelle.anzahl() <= 2) {
            cli.ui().meldung("Die Zeichnung enthält keine Objekte: " + quelle, "Fehler",
                             Symbol::Keins);
            return 1;
        }
    } catch (const Laufzeitfehler& fehler) {
        FehlerMelden(cli.ui(), fehler);
        return 1;
    }
    // Clears the reading step before the run reports its own progress.
    zeile.fertig();

    auto lauf = std::make_shared<Fraeslauf>(
        std::make_shared<FraesAuftrag>(FraesAuftragBauen(z.tabelle, form, o)), GCodeOptionen{});
    // The plan from the estimate over the current positions is installed before the run starts.
    lauf->planSetzen(lauf->schaetzen(d, z.positionen, false).plan);
    std::unique_ptr<NcDatei> datei;
    if (form == NCDrive) {
        try {
            datei = std::make_unique<NcDatei>(ziel);
        } catch (const Laufzeitfehler& fehler) {
            FehlerMelden(cli.ui(), fehler);
            return 1;
        }
    }
    Postfach eigenesPostfach;
    // Forms 4, 7 and 8 use a post box of their own, worked off in SteuerungFraesen; all other
    // forms use the post box of cli.
    const bool druckerport = form != NCPilot && form != Beamicon && form != NCDrive;
    Postfach& postfach = druckerport ? cli.postfach() : eigenesPostfach;
    // w is captured by value because the posted task runs later. The bar counts finished objects:
    // object 2 of 5 shows 1/5, which is 20 %.
    lauf->fortschrittMelden = [&zeile, &postfach](const Anzeigewerte& w) {
        postfach.zustellen([&zeile, w] {
            zeile.schritt(FortschrittsText(w));
            if (w.LaufObjekte > 0) zeile.anteil(std::max(0, w.LaufObjekt - 1), w.LaufObjekte);
        });
    };
    // The file goes into a shared pointer captured by the work closure, and starten moves it out.
    auto dateiZeiger = std::make_shared<std::unique_ptr<NcDatei>>(std::move(datei));
    Maschinenraum::Arbeit arbeit = [lauf, dateiZeiger](Maschine& m) {
        m.bewegung.treiber.SignaleNullsetzen();
        lauf->starten(m, std::move(*dateiZeiger));
    };
    if (druckerport) {
        const Auftragsende ende = cli.fahren(std::move(arbeit));
        // A fault or a halt gives 1.
        return cli.abschliessen(ende.fehler || ende.angehalten ? 1 : 0);
    }
    std::unique_ptr<SeriellerPort> port;
    // Forms 4 and 7 open the device given by cli.geraet() through the factory; form 8 keeps port
    // null.
    if (form != NCDrive) port = seriell(cli.geraet());
    const Auftragsende ende = SteuerungFraesen(cli, port.get(), std::move(arbeit), postfach);
    zeile.fertig();
    int rueckgabe = ende.fehler || ende.angehalten ? 1 : 0;
    // The positions reported at the end replace the state. They are saved for every form except 8,
    // and a failed save makes the result 1 but the positions are still printed.
    z.positionen = ende.positionen;
    // Die Steuerung hat die Maschine bewegt: ihre Position kommt in die Positionsdatei
    if (form != NCDrive) {
        try {
            PositionenSpeichern(z.positionen, cli.positionsPfad(), cli.ui());
        } catch (const Laufzeitfehler& fehler) {
            FehlerMelden(cli.ui(), fehler);
            rueckgabe = 1;
        }
    }
    PositionenAusgeben(z.positionen);
    return rueckgabe;
}

}  // namespace kelvano
