// Verdrahtung der Bearbeitung: Eintrag -> Befehl, Knopf -> derselbe Eintrag, Fenster öffnen.
#include "edit/fenster/BearbeitungBefehle.h"

#include "core/Fehlermeldung.h"
#include "edit/Bearbeitungsmodus.h"
#include "edit/Objektbefehle.h"
#include "edit/Punktbefehle.h"
#include "edit/Transformationen.h"
#include "edit/fenster/Transformfenster.h"

namespace kelvano {
namespace {

// Opens one edit dialog of type Fenster over eltern. If eltern is null, no search is made and a
// new dialog always opens.
template <typename Fenster>
void Oeffnen(Befehlskontext& k, QWidget* eltern) {
    // Schon ein Bearbeitungsfenster offen (ein Tastenkürzel trotz gesperrtem Hauptfenster):
    // dieses nach vorn statt eines zweiten, das beim Schließen das Hauptfenster freigäbe
    if (eltern)
        for (auto* offen : eltern->findChildren<Bearbeitungsfenster*>())
            if (offen->isVisible()) {
                offen->raise();
                offen->activateWindow();
                return;
            }
    // The new dialog gets eltern as its parent and deletes itself on close through
    // WA_DeleteOnClose, so no pointer to it is kept here.
    auto* fenster = new Fenster(k, eltern);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

}  // namespace

// Opens only when AktuelleZeile is a point row. For a header row, an end row or an out-of-range
// row, it returns without any message.
void PunkteFensterOeffnen(Befehlskontext& k, QWidget* eltern) {
    if (!IstPunktzeile(k.z.tabelle, k.z.auswahl.AktuelleZeile)) return;
    Oeffnen<Punkte>(k, eltern);
}

void VerschiebenFensterOeffnen(Befehlskontext& k, QWidget* eltern) {
    Oeffnen<Verschieben>(k, eltern);
}

// Every lambda captures k by reference, so k must outlive all connected actions and buttons.
// eltern and ansicht are copied when the connections are made.
void BearbeitungBefehleVerbinden(Befehlskontext& k, const Bearbeitungsanschluss& anschluss) {
    QWidget* eltern = anschluss.hauptfenster;
    const Ansichtshaken ansicht = anschluss.ansicht;
    // These are set before the table because the "PunktVerschieben" and "ObjektVerschieben"
    // entries call through k.fenster when they fire.
    k.fenster.verschieben = [&k, eltern] { VerschiebenFensterOeffnen(k, eltern); };
    k.fenster.punkte = [&k, eltern] { PunkteFensterOeffnen(k, eltern); };

    struct Eintrag {
        const char* menue;
        std::function<void()> befehl;
    };
    // Maps each menu object name to its command. The same name also picks out the toolbar buttons
    // that share that command.
    const Eintrag eintraege[] = {
        {"M_Punkt_Plus", [&k, ansicht] { PunktEinfuegen(k, ansicht); }},
        {"M_Punkt_minus", [&k, ansicht] { PunktEntfernen(k, ansicht); }},
        {"M_Punkt_trennen", [&k, ansicht] { PunktTrennen(k, ansicht); }},
        {"M_Punkt_verbinden", [&k, ansicht] { EndpunkteVerbinden(k, ansicht); }},
        {"PunktVor", [&k] { PunktVor(k); }},
        {"PunktZurueck", [&k] { PunktZurueck(k); }},
        {"PunktVerschieben", [&k] { k.fenster.punkte(); }},
        {"ObjektHinten", [&k] { ObjektNachHinten(k); }},
        {"ObjektRichtung", [&k] { FraesrichtungAendern(k); }},
        {"Objekteinvor", [&k] { AnfangspunktVor(k); }},
        {"ObjektKonturDrehen", [&k] { OPKonturDrehen(k); }},
        {"ObjektVor", [&k, ansicht] { ObjektVor(k, ansicht); }},
        {"ObjektZurueck", [&k, ansicht] { ObjektZurueck(k, ansicht); }},
        {"ObjektKopieren", [&k] { ObjektKopieren(k); }},
        {"ObjektVerschieben", [&k] { k.fenster.verschieben(); }},
        {"OpjeckteDrehen", [&k, eltern] { Oeffnen<Drehen>(k, eltern); }},
        {"OpjeckteSkalieren", [&k, eltern] { Oeffnen<Skalieren>(k, eltern); }},
        {"Opjektspiegeln", [&k] { ObjekteSpiegeln(k); }},
    };
    // menue and befehl are copied out because eintraege is local and is gone once this function
    // returns. The connected lambda must own its values.
    for (const Eintrag& e : eintraege) {
        const char* menue = e.menue;
        auto befehl = e.befehl;
        // Ein Befehl zur Zeit, und nur in dem Modus, in dem sein Eintrag frei ist
        auto ausfuehren = [&k, menue, befehl] {
            // A click while another command holds k.wache, or an entry that is locked in the
            // current KonturModus, is dropped silently.
            if (k.wache.belegt() || !EintragFrei(menue, k.z.ansicht.KonturModus)) return;
            Abgefangen(befehl, [&k](const Laufzeitfehler& f) { FehlerMelden(k.ui, f); });
        };
        // A missing action is skipped. Passing a as the context object ends the connection when a
        // is destroyed.
        if (QAction* a = anschluss.aktion(menue))
            QObject::connect(a, &QAction::triggered, a, ausfuehren);
        // Names are compared by content through string_view, so any number of buttons whose
        // KnopfEintrag has the same text get this guarded command.
        for (const KnopfEintrag& kn : BearbeitungsKnoepfe())
            if (std::string_view(kn.menue) == menue)
                if (QAbstractButton* b = anschluss.knopf(kn.knopf))
                    QObject::connect(b, &QAbstractButton::clicked, b, ausfuehren);
    }
}

}  // namespace kelvano
