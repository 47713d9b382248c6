// Abläufe der Importbefehle: Dialog, Titel, Pfade, Lesen, doppelte Punkte, Zeichnen, Material.
#include "files/Importbefehle.h"

#include "core/Fehlermeldung.h"
#include "core/Zahlen.h"
#include "files/DoppeltePunkte.h"
#include "files/HpglImport.h"

namespace kelvano {
namespace {

// Zeigt den Importdialog; leerer Name, das bloße Muster oder Abbruch: nichts
std::optional<std::string> ImportDateiWaehlen(Programmzustand& z, Dateiauswahl& auswahl,
                                              const char* titel, const char* filter,
                                              const char* muster) {
    // The dialog offers one filter, so filter index 1 selects it; both the start folder and the
    // suggested name come from the last import path.
    DateiDialog d;
    d.titel = titel;
    d.filter = filter;
    d.filterIndex = 1;
    d.startOrdner = z.daten.PfadLetzterImport;
    d.dateiName = z.daten.PfadLetzterImport;
    auto wahl = auswahl.waehlen(d);
    // A cancelled dialog, an empty name or the bare pattern such as "*.plt" all count as no
    // choice; the command then ends without reading anything.
    if (!wahl || wahl->name.empty() || wahl->name == muster) return std::nullopt;
    return wahl->name;
}

void ImportBeginnen(Befehlskontext& k, const std::string& name) {
    // The chosen path becomes the last import, the last file and the drawing file; the readers
    // take it from PfadLetzteDatei, so this must run before them.
    k.anzeige.titelSetzen("Kelvano XP 2004 " + name);
    k.z.daten.PfadLetzterImport = name;
    k.z.daten.PfadLetzteDatei = name;
    k.z.zeichnungsDatei = name;
    // Save is disabled and Save As enabled, so the imported drawing can only be stored under a
    // newly chosen name.
    k.bedienung.menueFreigeben("Speichern", false);
    k.bedienung.menueFreigeben("SpeichernUnter", true);
}

// Nach dem Import: Konturen im Konturmodus, neu zeichnen, Materialfenster
void ImportAbschliessen(Befehlskontext& k) {
    // Contours are recomputed only when KonturModus is 1 and the service is set.
    if (k.z.ansicht.KonturModus == 1 && k.dienste.alleKonturenBerechnen)
        k.dienste.alleKonturenBerechnen();
    k.anzeige.neuZeichnen();
    if (k.fenster.material) k.fenster.material();
}

// Fehler eines Imports: melden, Tabelle abschließen, Zeichnen wieder erlauben
void ImportFehler(Befehlskontext& k, const Laufzeitfehler& fehler) {
    // The DXF import locks drawing while loading; unlocking here lets the redraw below run after a
    // failure.
    k.z.ansicht.ZeichnenGesperrt = false;
    k.anzeige.meldungsfeld("");
    FehlerMelden(k.ui, fehler);
    // Reading may stop partway, so the table gets its end line back before the view is reset and
    // redrawn.
    EndezeileErgaenzen(k.z.tabelle, k.z.auswahl);
    k.anzeige.ansichtZuruecksetzen();
    k.anzeige.neuZeichnen();
}

}  // namespace

bool BefehlImportHpgl(Befehlskontext& k) {
    // The guard is held for the whole command; if another command is already running, nothing
    // happens and false is returned.
    Befehlswache::Belegung belegung(k.wache, k.bedienung);
    if (!belegung) return false;
    Programmzustand& z = k.z;
    return Abgefangen(
        [&] {
            auto name = ImportDateiWaehlen(z, k.dateiauswahl, "impotieren HPGL",
                                           "HPGL Plotter Daten|*.plt", "*.plt");
            if (!name) return;
            ImportBeginnen(k, *name);
            Sanduhr sanduhr(k.ui);
            // Reads from PfadLetzteDatei, which ImportBeginnen has just set to the chosen name.
            HpglLesen(z.tabelle, z.daten, z.daten.PfadLetzteDatei);
            k.bedienung.menueFreigeben("SpeichernUnter", true);
            // The current row starts at 1 before duplicate points are removed and the drawing is
            // finished.
            z.auswahl.AktuelleZeile = 1;
            DoppeltePunkteLoeschen(z.tabelle, z.daten, k.anzeige);
            ImportAbschliessen(k);
        },
        [&](const Laufzeitfehler& fehler) { ImportFehler(k, fehler); });
}

bool BefehlImportDxf(Befehlskontext& k, Fortschrittsfenster& fortschritt,
                     DxfGedaechtnis& gedaechtnis) {
    Befehlswache::Belegung belegung(k.wache, k.bedienung);
    if (!belegung) return false;
    Programmzustand& z = k.z;
    Oberflaeche& ui = k.ui;
    return Abgefangen(
        [&] {
            auto name =
                ImportDateiWaehlen(z, k.dateiauswahl, "impotieren DXF", "DXF Daten|*.dxf", "*.dxf");
            if (!name) return;
            ImportBeginnen(k, *name);
            // Drawing stays locked during loading and joining; it is released again further down,
            // or by ImportFehler on failure.
            z.ansicht.ZeichnenGesperrt = true;
            k.anzeige.meldungsfeld("Daten werden geladen");
            {
                Sanduhr sanduhr(ui);
                // Was das Löschen doppelter Punkte gleich danach entfernt, gar nicht erst speichern
                DxfLesen(z.tabelle, z.daten, z.Pi, z.daten.PfadLetzteDatei, gedaechtnis, ui,
                         k.anzeige, LoeschAbstand(z.daten));
                k.bedienung.menueFreigeben("SpeichernUnter", true);
                // Objects are numbered after reading, before duplicates are removed and lines are
                // joined.
                ObjekteNummerieren(z.tabelle, z.auswahl);
                DoppeltePunkteLoeschen(z.tabelle, z.daten, k.anzeige);
            }
            // Lines are joined only when the user answers yes.
            if (ui.frageJaNein("Linien verbinden", "TOOL", Symbol::Information))
                DXF_Daten_zusammenfassen(k, fortschritt);
            z.auswahl.AktuelleZeile = 1;
            z.ansicht.ZeichnenGesperrt = false;
            k.anzeige.meldungsfeld("");
            // Pending events are processed so the cleared message field shows before the final
            // redraw.
            ui.ereignisseVerarbeiten();
            ImportAbschliessen(k);
        },
        [&](const Laufzeitfehler& fehler) { ImportFehler(k, fehler); });
}

bool BefehlDoppeltePunkte(Befehlskontext& k) {
    Befehlswache::Belegung belegung(k.wache, k.bedienung);
    if (!belegung) return false;
    // Only the message field is cleared on failure: no table was read, so no end line or view
    // reset is needed.
    return Abgefangen([&] { DoppeltePunkteLoeschen(k.z.tabelle, k.z.daten, k.anzeige); },
                      [&](const Laufzeitfehler& fehler) {
                          k.anzeige.meldungsfeld("");
                          FehlerMelden(k.ui, fehler);
                      });
}

bool BefehlAutomatischVerbinden(Befehlskontext& k, Fortschrittsfenster& fortschritt) {
    Befehlswache::Belegung belegung(k.wache, k.bedienung);
    if (!belegung) return false;
    return Abgefangen(
        [&] {
            // The progress window is shown and events processed before the lengthy joining; on
            // failure it is closed again.
            fortschritt.zeigen();
            k.ui.ereignisseVerarbeiten();
            ObjekteNummerieren(k.z.tabelle, k.z.auswahl);
            DXF_Daten_zusammenfassen(k, fortschritt);
        },
        [&](const Laufzeitfehler& fehler) {
            fortschritt.schliessen();
            k.z.ansicht.ZeichnenGesperrt = false;
            FehlerMelden(k.ui, fehler);
        });
}

DateiArt DateiArtNachEndung(std::string_view pfad) {
    // Only '/' separates folders: for "a.b/plan" the last dot lies before the last slash, giving
    // Unbekannt; "x/Plan.PLT" yields "PLT".
    const size_t punkt = pfad.find_last_of('.');
    const size_t schnitt = pfad.find_last_of('/');
    if (punkt == std::string_view::npos || (schnitt != std::string_view::npos && punkt < schnitt))
        return DateiArt::Unbekannt;
    std::string endung(pfad.substr(punkt + 1));
    // Only ASCII capitals are lowered, so "PLT" becomes "plt"; a trailing dot leaves an empty
    // ending and gives Unbekannt.
    for (char& c : endung)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (endung == "klw") return DateiArt::Zeichnung;
    if (endung == "plt") return DateiArt::Hpgl;
    if (endung == "dxf") return DateiArt::Dxf;
    return DateiArt::Unbekannt;
}

}  // namespace kelvano
