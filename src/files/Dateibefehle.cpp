// Öffnen und Speichern der Zeichnungsdatei aus dem Menü "&Datei".
#include "files/Dateibefehle.h"

#include "core/Fehlermeldung.h"
#include "core/Laufzeitfehler.h"
#include "files/Zeichnungsdatei.h"

namespace kelvano {
namespace {

constexpr int UngueltigerAufruf = 5;
constexpr std::string_view NurMuster = "*.KLW";

// Führt einen Befehl aus und meldet jeden Fehler; das Programm läuft mit dem Erreichten weiter
template <typename Befehl>
bool Gemeldet(Oberflaeche& ui, Befehl&& befehl) {
    return Abgefangen(befehl, [&](const Laufzeitfehler& f) { FehlerMelden(ui, f); });
}

std::string Waehlen(Dateiauswahl& auswahl, DateiDialog dialog) {
    auto wahl = auswahl.waehlen(dialog);
    if (!wahl) throw Laufzeitfehler(Fehler::DialogAbgebrochen);
    return wahl->name;
}

char Gross(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IstServiceName(std::string_view name) {
    size_t schnitt = name.find_last_of("/\\");
    std::string_view teil = schnitt == std::string_view::npos ? name : name.substr(schnitt + 1);
    std::string_view dienst = ServiceDateiName;
    if (teil.size() != dienst.size()) return false;
    for (size_t i = 0; i < teil.size(); ++i)
        if (Gross(teil[i]) != Gross(dienst[i])) return false;
    return true;
}

// Speichern unter dem schon gesetzten PfadLetzteDatei
void Speichern(Programmzustand& z, Oberflaeche& ui, Hauptfenster& fenster) {
    ZeichnungSpeichern(z.tabelle, z.daten.PfadLetzteDatei, ui);
    fenster.zeichenbereichZeigen();
}

}  // namespace

std::string MitEndungKLW(std::string_view pfad) {
    if (pfad.size() < 3)
        throw Laufzeitfehler(UngueltigerAufruf,
                             "Ungültiger Prozeduraufruf oder ungültiges Argument");
    return std::string(pfad.substr(0, pfad.size() - 3)) + "KLW";
}

bool BefehlOeffnen(Programmzustand& z, Dateiauswahl& auswahl, Oberflaeche& ui,
                   Hauptfenster& fenster) {
    bool geleert = false;
    const bool gut = Gemeldet(ui, [&] {
        if (z.ansicht.KonturModus != 0) fenster.modusWechseln();
        DateiDialog dialog;
        dialog.titel = "öffnen KLV Datei ";
        dialog.filter = "KLV Datei|*.KLW";
        dialog.filterIndex = 1;
        dialog.startOrdner = z.daten.PfadLetzteDatei;
        std::string name = Waehlen(auswahl, dialog);
        if (IstServiceName(name)) {
            fenster.datenAnsichtFreischalten();
            return;
        }
        fenster.titelSetzen("Kelvano XP 2005 " + name);
        if (name.empty() || name == NurMuster) return;
        z.daten.PfadLetzteDatei = name;
        z.tabelle.leeren();
        geleert = true;
        ZeichnungLesen(z.tabelle, z.daten.PfadLetzteDatei, ui);
        fenster.menueFreigeben(MenueEintrag::Speichern, true);
        fenster.menueFreigeben(MenueEintrag::SpeichernUnter, true);
        fenster.menueFreigeben(MenueEintrag::GCodeSpeichern, true);
        fenster.ansichtZuruecksetzen();
        fenster.neuZeichnen();
        z.auswahl.AktuellesObjekt = 1;
        z.auswahl.AktuelleZeile = 1;
        fenster.auswahlZeigen("");
    });
    if (!gut && geleert) {
        // Was gelesen wurde, bleibt stehen; mit Endezeile abgeschlossen und gezeigt, damit
        // Anzeige und Tabelle übereinstimmen
        EndezeileErgaenzen(z.tabelle, z.auswahl);
        fenster.ansichtZuruecksetzen();
        fenster.neuZeichnen();
    }
    return gut;
}

bool BefehlSpeichern(Programmzustand& z, Dateiauswahl&, Oberflaeche& ui, Hauptfenster& fenster) {
    return Gemeldet(ui, [&] {
        const std::string& pfad = z.daten.PfadLetzteDatei;
        if (pfad.empty() || pfad == ".KLW") return;
        z.daten.PfadLetzteDatei = MitEndungKLW(pfad);
        fenster.titelSetzen("Kelvano 2005 " + z.daten.PfadLetzteDatei);
        Speichern(z, ui, fenster);
    });
}

bool BefehlSpeichernUnter(Programmzustand& z, Dateiauswahl& auswahl, Oberflaeche& ui,
                          Hauptfenster& fenster) {
    return Gemeldet(ui, [&] {
        DateiDialog dialog;
        dialog.titel = "speichern von KLV Datei";
        dialog.filter = "KLV Datei Win|*.KLW";
        dialog.filterIndex = 1;
        dialog.startOrdner = z.daten.PfadLetzteDatei;
        dialog.speichern = true;
        std::string name = Waehlen(auswahl, dialog);
        if (name.empty() || name == NurMuster) return;
        // Ein Name ohne Endung verliert so seine letzten drei Zeichen ("teil" wird "tKLW")
        z.daten.PfadLetzteDatei = MitEndungKLW(name);
        fenster.titelSetzen("Kelvano 2005 " + z.daten.PfadLetzteDatei);
        Speichern(z, ui, fenster);
        fenster.menueFreigeben(MenueEintrag::Speichern, true);
        fenster.menueFreigeben(MenueEintrag::GCodeSpeichern, true);
    });
}

}  // namespace kelvano
