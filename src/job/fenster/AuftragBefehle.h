// Verdrahtung der Auftragsfenster mit Menü und Werkzeugknöpfen des Hauptfensters.
#pragma once

#include <functional>

#include "core/Befehlskontext.h"
#include "job/Materialdaten.h"

class QAbstractButton;
class QAction;
class QWidget;

namespace kelvano {

class HoehenForm;
class MaterialdatenFor;
class WerkZeugeForm;

// Die drei Fenster; sie gehören als Qt-Kinder dem Hauptfenster
struct AuftragsFensterSatz {
    MaterialdatenFor* material = nullptr;
    HoehenForm* hoehen = nullptr;
    WerkZeugeForm* werkzeuge = nullptr;
};

// Legt die Fenster an und verbindet die Menüeinträge "MaterialDaten", "HoehenZuweisen",
// "Werkzeuge" und die Knöpfe "WerkstueckBTN", "HoehenBTN", "WerkzeugBTN" (jeweils mit Sperre
// des Hauptfensters); belegt k.fenster.material für die Importe. k und lauf müssen die
// Fenster überleben. Ein fehlender Eintrag oder Knopf (nullptr) wird übergangen.
AuftragsFensterSatz AuftragBefehleVerbinden(
    Befehlskontext& k, Referenzlauf& lauf, const std::function<QAction*(const char*)>& aktion,
    const std::function<QAbstractButton*(const char*)>& knopf, QWidget* hauptfenster);

}  // namespace kelvano
