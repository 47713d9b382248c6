// "kelvano-cli fahren": Trockenlauf oder Verdrahtungstest des Bewegungskerns ohne Fenster.
#include "app/cli/Fahren.h"

#include "app/cli/CliMaschine.h"
#include "app/cli/FahrenNcPilot.h"
#include "motion/Handfahrt.h"

namespace kelvano {

int CliFahren(const std::vector<std::string>& args, Fortschrittszeile& zeile,
              SeriellerPortErzeuger seriell) {
    CliMaschine cli(zeile, FahrenAufruf);
    if (seriell) cli.geraetZulassen();
    std::vector<Streckenfahrt> fahrten;
    std::optional<std::vector<double>> tempo;
    bool spindel = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (const auto fehler = cli.optionLesen(args, i)) {
            if (*fehler != 0) return *fehler;
            continue;
        }
        const std::string& a = args[i];
        if (a == "--tempo" && i + 1 < args.size()) {
            tempo = CliZahlen(args[++i], 2);
            // Eine negative Geschwindigkeit führe nicht, sondern kröche mit einem Schritt je
            // Sekunde
            if (!tempo || (*tempo)[0] < 0 || (*tempo)[1] < 0)
                return cli.falsch("Falsches Tempo: " + args[i]);
        } else if (a == "--spindel") {
            spindel = true;
        } else if (!a.empty() && (a[0] != '-' || (a.size() > 1 && a[1] != '-'))) {
            auto w = CliZahlen(a, 3);
            if (!w) return cli.falsch("Falsche Strecke: " + a);
            Streckenfahrt f;
            f.xMillimeter = (*w)[0];
            f.yMillimeter = (*w)[1];
            f.zMillimeter = (*w)[2];
            fahrten.push_back(f);
        } else {
            return cli.falsch("Unbekanntes Argument: " + a);
        }
    }
    if (fahrten.empty()) return cli.falsch("Keine Strecke angegeben");
    if (const int fehler = cli.vorbereiten()) return fehler;

    const Maschinen_Daten& d = cli.daten();
    if (d.AusgabeForm == NCPilot) {
        std::vector<Streckenfahrt> mitTempo = fahrten;
        for (Streckenfahrt& f : mitTempo) {
            f.tempoXY = tempo ? (*tempo)[0] : d.ManuellXY;
            f.tempoZ = tempo ? (*tempo)[1] : d.ManuellZ;
            f.spindel = spindel;
        }
        const std::unique_ptr<SeriellerPort> port = seriell(cli.geraet());
        return NcPilotFahren(cli.zustand(), *port, cli.ui(), mitTempo, cli.positionsPfad(), zeile);
    }
    const double tempoXY = tempo ? (*tempo)[0] : d.ManuellXY;
    const double tempoZ = tempo ? (*tempo)[1] : d.ManuellZ;
    zeile.schritt("Fahrt");
    Postfach& postfach = cli.postfach();
    const Auftragsende ende = cli.fahren([&](Maschine& m) {
        m.bewegung.zustand.AusgabeAktiv = -1;
        m.bewegung.geschwindigkeiten.BremsenAmEnde = 1;
        m.bewegung.treiber.SignaleNullsetzen();
        const long long gesamt = static_cast<long long>(fahrten.size());
        long long gefahren = 0;
        for (auto f : fahrten) {
            f.tempoXY = tempoXY;
            f.tempoZ = tempoZ;
            f.spindel = spindel;
            StreckeVerfahren(m.bewegung, m.daten, f);
            if (m.bewegung.zustand.abgebrochen()) break;
            // Die Fortschrittszeile gehört diesem Faden: über das Postfach
            postfach.zustellen([&zeile, n = ++gefahren, gesamt] { zeile.anteil(n, gesamt); });
        }
    });
    return cli.abschliessen(ende.fehler || ende.angehalten ? 1 : 0);
}

}  // namespace kelvano
