// Die Menüleiste des Hauptfensters als Tabelle: Menüs, Einträge, Tastenkürzel, Freigabe, Trenner.
#pragma once

#include <QHash>
#include <QString>
#include <span>

class QAction;
class QMenuBar;

namespace kelvano {

struct MenueEintragDaten {
    const char* objektName;
    const char* text;     // mit "&" vor dem Zugriffsbuchstaben
    const char* kuerzel;  // QKeySequence-Text, leer für keins
    bool frei;            // beim Start freigegeben
    bool trennerDanach;
    bool abhakbar;
};

struct MenueDaten {
    const char* objektName;
    const char* text;
    std::span<const MenueEintragDaten> eintraege;
};

// Die Menüs in der Reihenfolge der Menüleiste
std::span<const MenueDaten> HauptMenues();

// Baut die Menüleiste; gibt die Aktionen nach Objektnamen zurück (auch "DatenEinAus",
// den verborgenen Eintrag oben in der Leiste)
QHash<QString, QAction*> MenueleisteBauen(QMenuBar* leiste);

}  // namespace kelvano
