// Tabelle der Menüeinträge des Hauptfensters und der Bau der Menüleiste daraus.
#include "app/fenster/HauptMenue.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kelvano {
namespace {

// Each entry gives an object name, a menu text, a shortcut string and three flags.
// MenueleisteBauen applies the flags as enabled state, a separator after the entry and
// checkability. The object name becomes the key in the returned action hash.
constexpr MenueEintragDaten Datei[] = {
    {"Oeffnen", "Ö&ffnen", "", true, true, false},
    {"Speichern", "&Speichern", "", false, false, false},
    {"SpeichernUnter", "Speichern &unter", "", false, false, false},
    {"GCodeSpeichern", "G Code Speichern", "", false, true, false},
    {"ImportierenDXF", "Importieren DXF", "", true, false, false},
    {"ImportierenHPGL", "&Importieren HPGL", "", true, true, false},
    {"Beenden", "Beenden", "", true, false, false},
};

constexpr MenueEintragDaten Ansicht[] = {
    {"ZoomPlus", "Zoom &+", "Ctrl+F1", true, false, false},
    {"ZoomMinus", "Zoom &-", "Ctrl+F2", true, false, false},
    {"ZoomObjekt", "Zoom &Objekt", "Ctrl+F3", true, false, false},
    {"ZoomSeite", "Zoom auf &Seite", "Ctrl+F4", true, true, false},
    {"Refanzeigen", "Ref.Anzeigen", "Ctrl+R", true, false, false},
    {"ObjektNummernAnzeigen", "Objekt Nummern", "", true, false, true},
    {"Objekt_Nummern_Zoom", "Objekt Nummern Zoom", "Ctrl+F5", true, false, true},
};

constexpr MenueEintragDaten MaterialWerkzeuge[] = {
    {"Konturanzeigen", "Konturanzeigen ", "F4", true, true, true},
    {"MaterialDaten", "&Material Daten", "", true, false, false},
    {"HoehenZuweisen", "&Höhen zuweisen", "", true, false, false},
    {"Werkzeuge", "&Werkzeuge", "", true, false, false},
};

constexpr MenueEintragDaten Objekte[] = {
    {"ObjektHinten", "Objekt nach &hinten", "Ctrl+H", false, false, false},
    {"ObjektRichtung", "Objekt &Fräsrichtung", "Ctrl+F", false, false, false},
    {"Objekteinvor", "Objekt &Anfangspunkt einen vor", "Ctrl+A", false, false, false},
    {"ObjektKonturDrehen", "Objekt &Kontur ändern", "Ctrl+K", false, true, false},
    {"ObjektVor", "ein Objekt vor", "F3", true, false, false},
    {"ObjektZurueck", "ein Objekt zurück", "F2", true, true, false},
    {"Opjektspiegeln", "Objekte s&piegeln", "F12", true, false, false},
    {"OpjeckteDrehen", "Objekte &drehen", "F11", true, false, false},
    {"OpjeckteSkalieren", "Objekte &skalieren", "F9", true, false, false},
    {"ObjektKopieren", "Objekt kopieren", "Ctrl+C", true, false, false},
    {"ObjektVerschieben", "Objekt verschieben", "Ctrl+V", true, false, false},
};

constexpr MenueEintragDaten Punkt[] = {
    {"M_Punkt_Plus", "Punkt einfügen", "Ctrl+X", true, false, false},
    {"M_Punkt_minus", "Punkt entfernen", "Ctrl+Y", true, false, false},
    {"M_Punkt_trennen", "Punkt trennen", "Ctrl+T", true, false, false},
    {"M_Punkt_verbinden", "Punkte verbinden", "Ctrl+Z", true, false, false},
    {"PunkteAutomatischVerbinden", "Punkte automatisch verbinden", "", true, false, false},
    {"M_Punkte_doppelte_loeschen", "Punkte doppelte löschen", "", true, true, false},
    {"PunktVor", "Punkt &vor", "F8", true, false, false},
    {"PunktZurueck", "Punkt &zurück", "F7", true, false, false},
    {"PunktVerschieben", "Punkt verschieben", "F6", true, false, false},
};

// These two object names are looked up with aktion when the hand control and milling dialogs are
// connected, so renaming them breaks that connection.
constexpr MenueEintragDaten Fraesen[] = {
    {"manuell_fraesen", "Manuell fräsen", "Ctrl+M", true, false, false},
    {"OBfraesen", "Objekte fräsen", "", true, false, false},
};

constexpr MenueEintragDaten MaschinenDatenMenue[] = {
    {"MaschinenDaten", "Maschinen Daten", "", true, false, false},
};

constexpr MenueEintragDaten InfoMenue[] = {
    {"Info", "Info", "", true, false, false},
    {"Hilfe", "Hilfe", "F1", true, false, false},
};

// Menus appear in the menu bar in this order, and each is filled from its table in table order.
constexpr MenueDaten Menues[] = {
    {"MenueDatei", "&Datei", Datei},
    {"MenueAnsicht", "&Ansicht", Ansicht},
    {"MenueMaterial", "Material & &Werkzeuge", MaterialWerkzeuge},
    {"MenueObjekte", "&Objekte", Objekte},
    {"MenuePunkt", "&Punkt", Punkt},
    {"MenueFraesen", "&Fräsen", Fraesen},
    {"MenueMaschinenDaten", "&Maschinen Daten", MaschinenDatenMenue},
    {"MenueInfo", "Info", InfoMenue},
};

// In Qt-Menütexten zeigt "&&" ein "&"; "Material & &Werkzeuge" hat ein alleinstehendes "&"
QString MenueText(const char* text) {
    // Every "& " becomes "&& ", so "Material & &Werkzeuge" turns into "Material && &Werkzeuge": Qt
    // shows a literal ampersand and takes W as the mnemonic. An "&" followed by any other
    // character is left unchanged, so "Ö&ffnen" keeps its mnemonic on f.
    QString t = QString::fromUtf8(text);
    t.replace("& ", "&& ");
    return t;
}

}  // namespace

// Returns the static table itself as a view, so the span stays valid for the whole program.
std::span<const MenueDaten> HauptMenues() {
    return Menues;
}

QHash<QString, QAction*> MenueleisteBauen(QMenuBar* leiste) {
    QHash<QString, QAction*> aktionen;
    for (const MenueDaten& m : Menues) {
        QMenu* menue = leiste->addMenu(MenueText(m.text));
        menue->setObjectName(m.objektName);
        for (const MenueEintragDaten& e : m.eintraege) {
            // Entry texts go through the same MenueText conversion as menu titles.
            QAction* a = menue->addAction(MenueText(e.text));
            a->setObjectName(e.objektName);
            // Only a non-empty shortcut string is parsed, as Latin-1, into a QKeySequence.
            if (*e.kuerzel) a->setShortcut(QKeySequence(QString::fromLatin1(e.kuerzel)));
            a->setEnabled(e.frei);
            a->setCheckable(e.abhakbar);
            // insert overwrites on a repeated object name, so only the last action with that name
            // stays reachable through the hash.
            aktionen.insert(e.objektName, a);
            if (e.trennerDanach) menue->addSeparator();
        }
    }
    // Added straight to the menu bar rather than to a menu, and hidden. It still goes into the
    // hash, so it can be reached under "DatenEinAus" like the menu entries.
    QAction* daten = leiste->addAction("Daten ein / aus");
    daten->setObjectName("DatenEinAus");
    daten->setVisible(false);
    aktionen.insert("DatenEinAus", daten);
    return aktionen;
}

}  // namespace kelvano
