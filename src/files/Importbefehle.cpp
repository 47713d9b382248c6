// Abläufe der Importbefehle: Dialog, Titel, Pfade, Lesen, doppelte Punkte, Zeichnen, Material.
#include "files/Importbefehle.h"

#include "core/Fehlermeldung.h"
#include "core/Zahlen.h"
#include "files/DoppeltePunkte.h"
#include "files/HpglImport.h"
#include "geometry/Kontur.h"

namespace kelvano {
namespace {

// Zeigt den Importdialog; leerer Name, das bloße Muster oder Abbruch: nichts
std::optional<std::string> ImportDateiWaehlen(Programmzustand& z, Dateiauswahl& auswahl,
                                              const char* titel, const char* filter,
                                              const char* muster) {
    DateiDialog d;
    d.titel = titel;
    d.filter = filter;
    d.filterIndex = 1;
    d.startOrdner = z.daten.PfadLetzterImport;
    d.dateiName = z.daten.PfadLetzterImport;
    auto wahl = auswahl.waehlen(d);
    if (!wahl || wahl->name.empty() || wahl->name == muster) return std::nullopt;
    return wahl->name;
}

void ImportBeginnen(Programmzustand& z, Hauptfenster& fenster, const std::string& name) {
    fenster.titelSetzen("Kelvano XP 2004 " + name);
    z.daten.PfadLetzterImport = name;
    z.daten.PfadLetzteDatei = name;
    fenster.menueFreigeben(MenueEintrag::Speichern, false);
    fenster.menueFreigeben(MenueEintrag::SpeichernUnter, true);
}

// Nach dem Import: Konturen im Konturmodus, neu zeichnen, Materialfenster
void ImportAbschliessen(Programmzustand& z, Oberflaeche& ui, Hauptfenster& fenster) {
    if (z.ansicht.KonturModus == 1) AlleKonturenBerechnen(z, ui, fenster);
    fenster.neuZeichnen();
    fenster.materialFensterOeffnen();
}

// Fehler eines Imports: melden, Tabelle abschließen, Zeichnen wieder erlauben
void ImportFehler(Programmzustand& z, Oberflaeche& ui, Hauptfenster& fenster,
                  const Laufzeitfehler& fehler) {
    z.ansicht.ZeichnenGesperrt = false;
    fenster.meldungsfeld("");
    FehlerMelden(ui, fehler);
    EndezeileErgaenzen(z.tabelle, z.auswahl);
    fenster.ansichtZuruecksetzen();
    fenster.neuZeichnen();
}

}  // namespace

bool BefehlImportHpgl(Programmzustand& z, Dateiauswahl& auswahl, Oberflaeche& ui,
                      Hauptfenster& fenster) {
    return Abgefangen(
        [&] {
            auto name = ImportDateiWaehlen(z, auswahl, "impotieren HPGL",
                                           "HPGL Plotter Daten|*.plt", "*.plt");
            if (!name) return;
            ImportBeginnen(z, fenster, *name);
            Sanduhr sanduhr(ui);
            HpglLesen(z.tabelle, z.daten, z.daten.PfadLetzteDatei);
            fenster.menueFreigeben(MenueEintrag::SpeichernUnter, true);
            z.auswahl.AktuelleZeile = 1;
            DoppeltePunkteLoeschen(z.tabelle, z.daten, fenster);
            ImportAbschliessen(z, ui, fenster);
        },
        [&](const Laufzeitfehler& fehler) { ImportFehler(z, ui, fenster, fehler); });
}

bool BefehlImportDxf(Programmzustand& z, Dateiauswahl& auswahl, Oberflaeche& ui,
                     Hauptfenster& fenster, Fortschrittsfenster& fortschritt,
                     DxfGedaechtnis& gedaechtnis) {
    return Abgefangen(
        [&] {
            auto name =
                ImportDateiWaehlen(z, auswahl, "impotieren DXF", "DXF Daten|*.dxf", "*.dxf");
            if (!name) return;
            ImportBeginnen(z, fenster, *name);
            z.ansicht.ZeichnenGesperrt = true;
            fenster.meldungsfeld("Daten werden geladen");
            {
                Sanduhr sanduhr(ui);
                // Was das Löschen doppelter Punkte gleich danach entfernt, gar nicht erst speichern
                DxfLesen(z.tabelle, z.daten, z.Pi, z.daten.PfadLetzteDatei, gedaechtnis, ui,
                         fenster, LoeschAbstand(z.daten));
                fenster.menueFreigeben(MenueEintrag::SpeichernUnter, true);
                ObjekteNummerieren(z.tabelle, z.auswahl);
                DoppeltePunkteLoeschen(z.tabelle, z.daten, fenster);
            }
            if (ui.frageJaNein("Linien verbinden", "TOOL", Symbol::Information))
                DXF_Daten_zusammenfassen(z, ui, fenster, fortschritt);
            z.auswahl.AktuelleZeile = 1;
            z.ansicht.ZeichnenGesperrt = false;
            fenster.meldungsfeld("");
            ui.ereignisseVerarbeiten();
            ImportAbschliessen(z, ui, fenster);
        },
        [&](const Laufzeitfehler& fehler) { ImportFehler(z, ui, fenster, fehler); });
}

bool BefehlDoppeltePunkte(Programmzustand& z, Oberflaeche& ui, Hauptfenster& fenster) {
    return Abgefangen([&] { DoppeltePunkteLoeschen(z.tabelle, z.daten, fenster); },
                      [&](const Laufzeitfehler& fehler) {
                          fenster.meldungsfeld("");
                          FehlerMelden(ui, fehler);
                      });
}

bool BefehlAutomatischVerbinden(Programmzustand& z, Oberflaeche& ui, Hauptfenster& fenster,
                                Fortschrittsfenster& fortschritt) {
    return Abgefangen(
        [&] {
            fortschritt.zeigen();
            ui.ereignisseVerarbeiten();
            ObjekteNummerieren(z.tabelle, z.auswahl);
            DXF_Daten_zusammenfassen(z, ui, fenster, fortschritt);
        },
        [&](const Laufzeitfehler& fehler) {
            fortschritt.schliessen();
            z.ansicht.ZeichnenGesperrt = false;
            fenster.sperren(false);
            FehlerMelden(ui, fehler);
        });
}

}  // namespace kelvano
