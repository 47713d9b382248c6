// Öffnen und Speichern der Zeichnungsdatei aus dem Menü "&Datei".
#include "files/Dateibefehle.h"

#include "core/Fehlermeldung.h"
#include "core/Laufzeitfehler.h"
#include "core/Modus.h"
#include "files/Zeichnungsdatei.h"

namespace kelvano {
namespace {

constexpr int UngueltigerAufruf = 5;
// A chosen name equal to the filter pattern is treated like an empty one: the command stops
// without reading or writing.
constexpr std::string_view NurMuster = "*.KLW";

// Führt einen Befehl aus und meldet jeden Fehler; das Programm läuft mit dem Erreichten weiter
template <typename Befehl>
bool Gemeldet(Oberflaeche& ui, Befehl&& befehl) {
    return Abgefangen(befehl, [&](const Laufzeitfehler& f) { FehlerMelden(ui, f); });
}

std::string Waehlen(Dateiauswahl& auswahl, DateiDialog dialog) {
    auto wahl = auswahl.waehlen(dialog);
    // A cancelled dialog becomes an error, so it is reported and the command returns false.
    if (!wahl) throw Laufzeitfehler(Fehler::DialogAbgebrochen);
    return wahl->name;
}

char Gross(char c) {
    // Uppercases ASCII letters only, independent of locale; every other byte passes unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IstServiceName(std::string_view name) {
    // Only the part after the last slash or backslash is compared, so the service name matches in
    // any folder, but not with any extra suffix.
    size_t schnitt = name.find_last_of("/\\");
    std::string_view teil = schnitt == std::string_view::npos ? name : name.substr(schnitt + 1);
    std::string_view dienst = ServiceDateiName;
    if (teil.size() != dienst.size()) return false;
    for (size_t i = 0; i < teil.size(); ++i)
        if (Gross(teil[i]) != Gross(dienst[i])) return false;
    return true;
}

// Speichern unter dem schon gesetzten PfadLetzteDatei
void Speichern(Befehlskontext& k) {
    // If writing throws, the next two lines are skipped, so zeichnungsDatei keeps the last file
    // written without error.
    ZeichnungSpeichern(k.z.tabelle, k.z.daten.PfadLetzteDatei, k.ui);
    k.z.zeichnungsDatei = k.z.daten.PfadLetzteDatei;
    k.anzeige.zeichenbereichZeigen();
}

}  // namespace

std::string MitEndungKLW(std::string_view pfad) {
    if (pfad.size() < 3)
        throw Laufzeitfehler(UngueltigerAufruf,
                             "Ungültiger Prozeduraufruf oder ungültiges Argument");
    // Exactly three characters are replaced without looking for a dot: "plan.txt" becomes
    // "plan.KLW".
    return std::string(pfad.substr(0, pfad.size() - 3)) + "KLW";
}

bool BefehlOeffnen(Befehlskontext& k) {
    // If another command holds the guard, nothing happens and false is returned.
    Befehlswache::Belegung belegung(k.wache, k.bedienung);
    if (!belegung) return false;
    Programmzustand& z = k.z;
    Oberflaeche& ui = k.ui;
    Anzeige& fenster = k.anzeige;
    bool geleert = false;
    const bool gut = Gemeldet(ui, [&] {
        // Contour mode is left before the dialog opens and stays left even if the dialog is then
        // cancelled.
        if (z.ansicht.KonturModus != 0) ModusWechseln(k);
        DateiDialog dialog;
        dialog.titel = "öffnen KLV Datei ";
        dialog.filter = "KLV Datei|*.KLW";
        dialog.filterIndex = 1;
        dialog.startOrdner = z.daten.PfadLetzteDatei;
        std::string name = Waehlen(k.dateiauswahl, dialog);
        // The service name only unlocks the data view; no file is read and the title is not
        // changed.
        if (IstServiceName(name)) {
            k.bedienung.datenAnsichtFreischalten();
            return;
        }
        // The title is set before the empty check, so an empty or pattern name still shows in it.
        fenster.titelSetzen("Kelvano XP 2005 " + name);
        if (name.empty() || name == NurMuster) return;
        z.daten.PfadLetzteDatei = name;
        z.zeichnungsDatei = name;
        z.tabelle.leeren();
        // Set right after clearing: from here on a failed read leaves a partial table that the
        // repair below completes.
        geleert = true;
        ZeichnungLesen(z.tabelle, z.daten.PfadLetzteDatei, ui);
        // Die Zahl der Objekte gehört zur geöffneten Zeichnung, nicht zur vorigen
        z.auswahl.ObjektAnzahl = ObjekteZaehlen(z.tabelle);
        k.bedienung.menueFreigeben("Speichern", true);
        k.bedienung.menueFreigeben("SpeichernUnter", true);
        k.bedienung.menueFreigeben("GCodeSpeichern", true);
        fenster.ansichtZuruecksetzen();
        fenster.neuZeichnen();
        z.auswahl.AktuellesObjekt = 1;
        z.auswahl.AktuelleZeile = 1;
        fenster.auswahlZeigen("");
    });
    // A failure before clearing, such as a cancelled dialog, leaves the old table untouched, so no
    // repair runs.
    if (!gut && geleert) {
        // Was gelesen wurde, bleibt stehen; mit Endezeile abgeschlossen und gezeigt, damit
        // Anzeige und Tabelle übereinstimmen
        EndezeileErgaenzen(z.tabelle, z.auswahl);
        z.auswahl.ObjektAnzahl = ObjekteZaehlen(z.tabelle);
        fenster.ansichtZuruecksetzen();
        fenster.neuZeichnen();
    }
    return gut;
}

bool BefehlSpeichern(Befehlskontext& k) {
    Befehlswache::Belegung belegung(k.wache, k.bedienung);
    if (!belegung) return false;
    Programmzustand& z = k.z;
    return Gemeldet(k.ui, [&] {
        const std::string& pfad = z.daten.PfadLetzteDatei;
        // Without a usable path nothing is written, and no error is raised.
        if (pfad.empty() || pfad == ".KLW") return;
        z.daten.PfadLetzteDatei = MitEndungKLW(pfad);
        k.anzeige.titelSetzen("Kelvano 2005 " + z.daten.PfadLetzteDatei);
        Speichern(k);
    });
}

bool BefehlSpeichernUnter(Befehlskontext& k) {
    Befehlswache::Belegung belegung(k.wache, k.bedienung);
    if (!belegung) return false;
    Programmzustand& z = k.z;
    return Gemeldet(k.ui, [&] {
        DateiDialog dialog;
        dialog.titel = "speichern von KLV Datei";
        dialog.filter = "KLV Datei Win|*.KLW";
        dialog.filterIndex = 1;
        dialog.startOrdner = z.daten.PfadLetzteDatei;
        dialog.speichern = true;
        std::string name = Waehlen(k.dateiauswahl, dialog);
        if (name.empty() || name == NurMuster) return;
        // Ein Name ohne Endung verliert so seine letzten drei Zeichen ("teil" wird "tKLW")
        z.daten.PfadLetzteDatei = MitEndungKLW(name);
        k.anzeige.titelSetzen("Kelvano 2005 " + z.daten.PfadLetzteDatei);
        Speichern(k);
        // A path is now set, so the Speichern and GCodeSpeichern menu entries are enabled.
        k.bedienung.menueFreigeben("Speichern", true);
        k.bedienung.menueFreigeben("GCodeSpeichern", true);
    });
}

}  // namespace kelvano
