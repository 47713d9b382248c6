// "kelvano-cli referenz": Referenzfahrt auf dem Maschinenfaden, in der Simulation mit Schaltern.
#include "app/cli/Referenz.h"

#include <memory>

#include "app/cli/CliMaschine.h"
#include "milling/Handsteuerung.h"
#include "motion/SimulierteEndschalter.h"

namespace kelvano {

int CliReferenz(const std::vector<std::string>& args, Fortschrittszeile& zeile) {
    // Jede Wiederholung wird bejaht: die Suche endet an ihrer Grenze
    CliMaschine cli(zeile, ReferenzAufruf, true);
    // Default distance of 10 mm for each axis; it is used only with the simulation.
    std::vector<double> schalter{10, 10, 10};
    for (size_t i = 0; i < args.size(); ++i) {
        if (const auto fehler = cli.optionLesen(args, i)) {
            if (*fehler != 0) return *fehler;
            continue;
        }
        const std::string& a = args[i];
        if (a == "--schalter" && i + 1 < args.size()) {
            // Exactly three numbers are required, and none may be negative.
            auto w = CliZahlen(args[++i], 3);
            if (!w || (*w)[0] < 0 || (*w)[1] < 0 || (*w)[2] < 0)
                return cli.falsch("Falsche Schalterabstände: " + args[i]);
            schalter = *w;
        } else {
            return cli.falsch("Unbekanntes Argument: " + a);
        }
    }
    if (const int fehler = cli.vorbereiten()) return fehler;

    const Maschinen_Daten& d = cli.daten();
    std::unique_ptr<SimulierteEndschalter> schalterModell;
    if (cli.simulation()) {
        // mm × 1000 gives micrometres, which are then converted to steps per axis: 10 mm becomes
        // 10000 µm before conversion.
        const std::array<int64_t, 3> abstand{SchritteAusMikrometerX(d, schalter[0] * 1000),
                                             SchritteAusMikrometerY(d, schalter[1] * 1000),
                                             SchritteAusMikrometerZ(d, schalter[2] * 1000)};
        // Built only for the simulation and attached to its port; the model lives until the
        // function returns, past the end of cli.fahren.
        schalterModell = std::make_unique<SimulierteEndschalter>(
            d, cli.simMaschine(), abstand, SimulierteEndschalter::Richtungen(d));
        schalterModell->anschliessen(cli.simPort());
    }
    zeile.schritt("Referenzfahrt");
    std::optional<Referenzergebnis> ergebnis;
    const Auftragsende ende = cli.fahren([&](Maschine& m) {
        // These machine settings are put in place before the reference run starts.
        m.bewegung.zustand.AusgabeAktiv = -1;
        m.bewegung.geschwindigkeiten.BremsenAmEnde = 1;
        m.bewegung.treiber.SignaleNullsetzen();
        KeinSteuerungsanschluss ohne;  // Form 4 fährt nicht über diesen Befehl
        ergebnis = ReferenzPunktAnfahren(m, ohne);
    });
    // The result is 0 only without a fault at the end, with a result present, a successful
    // reference and no reported step error.
    const bool gut =
        !ende.fehler && ergebnis && ergebnis->gelungen() && !ergebnis->schrittfehlerGemeldet;
    return cli.abschliessen(gut ? 0 : 1);
}

}  // namespace kelvano
