// Die eine Verdrahtung der Punkt- und Objektbearbeitung: Menüeinträge (mit ihren Tastenkürzeln),
// Knöpfe der Werkzeugleisten und die Fenster "Objekt verschieben" und "Punkt verschieben".
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QWidget>
#include <functional>

#include "core/Befehlskontext.h"
#include "edit/Ansichtshaken.h"

namespace kelvano {

// Was die Verdrahtung vom Hauptfenster braucht
struct Bearbeitungsanschluss {
    std::function<QAction*(const char* objektName)> aktion;         // Menüeintrag
    std::function<QAbstractButton*(const char* objektName)> knopf;  // Knopf einer Leiste
    QWidget* hauptfenster = nullptr;                                // Eltern der Fenster
    Ansichtshaken ansicht;                                          // ZoomObjekt, Zeiger des Bildes
};

// Verbindet alle Menüeinträge und Knöpfe der Punkt- und Objektbearbeitung mit ihren Befehlen.
// Jeder Befehl läuft nur, wenn kein anderer läuft und sein Eintrag im jetzigen Modus frei ist;
// Fehler kommen als Meldung "Fehler". Belegt k.fenster.verschieben und k.fenster.punkte.
// ("Punkte automatisch verbinden" und "Punkte doppelte löschen" verbindet das Hauptfenster.)
void BearbeitungBefehleVerbinden(Befehlskontext& k, const Bearbeitungsanschluss& anschluss);

// Öffnet "Punkt verschieben" für AktuelleZeile, wenn sie eine Punktzeile ist (Menü und die
// rechte Taste auf dem gefassten Punkt)
void PunkteFensterOeffnen(Befehlskontext& k, QWidget* eltern);
// Öffnet "Objekt verschieben"
void VerschiebenFensterOeffnen(Befehlskontext& k, QWidget* eltern);

}  // namespace kelvano
