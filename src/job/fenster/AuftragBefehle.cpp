// Verdrahtung der Auftragsfenster: Menü "Material & Werkzeuge", Werkzeugknöpfe, Hook der Importe.
#include "job/fenster/AuftragBefehle.h"

#include <QAbstractButton>
#include <QAction>

#include "job/fenster/HoehenForm.h"
#include "job/fenster/MaterialdatenFor.h"
#include "job/fenster/WerkZeugeForm.h"

namespace kelvano {
namespace {

// Both the menu entry and the tool button open the window with the main window locked. The window
// is the context object of each connection, so Qt drops the connections when the window is
// destroyed. A null entry or button is skipped.
void Verbinden(QAction* eintrag, QAbstractButton* knopf, Auftragsfenster* fenster) {
    if (eintrag)
        QObject::connect(eintrag, &QAction::triggered, fenster,
                         [fenster] { fenster->oeffnen(true); });
    if (knopf)
        QObject::connect(knopf, &QAbstractButton::clicked, fenster,
                         [fenster] { fenster->oeffnen(true); });
}

}  // namespace

AuftragsFensterSatz AuftragBefehleVerbinden(
    Befehlskontext& k, Referenzlauf& lauf, const std::function<QAction*(const char*)>& aktion,
    const std::function<QAbstractButton*(const char*)>& knopf, QWidget* hauptfenster) {
    AuftragsFensterSatz f;
    // Nach jedem Fenster der Fokus auf den Knopf des nächsten Schritts
    f.material = new MaterialdatenFor(k, lauf, knopf("HoehenBTN"), hauptfenster);
    f.hoehen = new HoehenForm(k, knopf("WerkzeugBTN"), hauptfenster);
    // The main window serves twice here: as the focus target after closing and as the Qt parent.
    f.werkzeuge = new WerkZeugeForm(k, hauptfenster, hauptfenster);
    Verbinden(aktion("MaterialDaten"), knopf("WerkstueckBTN"), f.material);
    Verbinden(aktion("HoehenZuweisen"), knopf("HoehenBTN"), f.hoehen);
    Verbinden(aktion("Werkzeuge"), knopf("WerkzeugBTN"), f.werkzeuge);
    // Only the pointer is captured, not the set f. Imports that open the material window this way
    // also lock the main window, just as the menu does.
    MaterialdatenFor* material = f.material;
    k.fenster.material = [material] { material->oeffnen(true); };
    return f;
}

}  // namespace kelvano
