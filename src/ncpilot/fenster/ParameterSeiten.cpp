// Aufbau des Fensters "Einstellungen": sechs Seiten mit Beschriftungen, Feldern und Optionen.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/fenster/ZahlenFeld.h"
#include "ncpilot/fenster/Parameter.h"

namespace kelvano {
namespace {

// Joins a prefix and a decimal index into an object name, e.g. Name("Check1_", 3) gives
// "Check1_3".
QString Name(const char* vorn, int i) {
    return QString::fromUtf8(vorn) + QString::number(i);
}
// The label is created without a parent; Qt reparents it once it is placed in a layout that
// belongs to a widget.
QLabel* Text(const QString& text) {
    return new QLabel(text);
}
// Decodes the text as UTF-8, so units such as "mm/s²" display correctly.
QLabel* Text(const char* text) {
    return Text(QString::fromUtf8(text));
}

// Eine Zeile "Name  [Feld]  Einheit" im Raster
void Zeile(QGridLayout* raster, int zeile, const char* name, QWidget* feld, const char* einheit) {
    raster->addWidget(Text(name), zeile, 0);
    raster->addWidget(feld, zeile, 1);
    raster->addWidget(Text(einheit), zeile, 2);
}

// The tabs are added in this order, and seitenBauen adds the six pages to the stack in the same
// order, so tab i and page i belong together.
constexpr const char* Reiterliste[6] = {"MOTORTEST",     "GESCHWINDIGKEITSFUEHRUNG",
                                        "SCHNITTSTELLE", "REFERENZFAHRT",
                                        "Mechanik",      "SONSTIGE"};
// These serve as row labels on the Referenzfahrt page and as column headers on the Mechanik page.
constexpr const char* Achsen[4] = {"X", "Y", "Z", "C"};

}  // namespace

// Creates a numeric field with a width limit and registers it in felder_ under {gruppe, index};
// the later felder_.at lookups depend on this registration. Its object name follows the key, e.g.
// group 1, index 8 gives "Text1_8". Calling again with the same key replaces the stored pointer.
// The group number is the page's tab position, 0 to 5.
QLineEdit* Parameter::wertFeld(QWidget* eltern, int gruppe, int index) {
    auto* feld = new QLineEdit(eltern);
    feld->setObjectName(QString("Text%1_%2").arg(gruppe).arg(index));
    feld->setMaximumWidth(120);
    ZahlenFeld::installieren(feld);
    felder_[{gruppe, index}] = feld;
    return feld;
}

// Lays out the tab bar on top, the page stack below it and the two transfer buttons at the bottom.
// The page builders fill felder_ while they run, so the fields exist only after this call.
void Parameter::seitenBauen() {
    auto* haupt = new QVBoxLayout(this);
    reiter_ = new QTabBar(this);
    reiter_->setObjectName("TabStrip1");
    for (const char* r : Reiterliste) reiter_->addTab(QString::fromUtf8(r));
    haupt->addWidget(reiter_);
    seiten_ = new QStackedWidget(this);
    // Elements of a braced list are evaluated left to right, so the pages are built and added in
    // tab order.
    for (QWidget* s : {seiteMotortest(), seiteGeschwindigkeit(), seiteSchnittstelle(),
                       seiteReferenzfahrt(), seiteMechanik(), seiteSonstige()})
        seiten_->addWidget(s);
    haupt->addWidget(seiten_);
    auto* knoepfe = new QHBoxLayout;
    const char* texte[2] = {"Emfangen von Steuerung", "Senden zur Steuerung"};
    for (int i = 0; i < 2; ++i) {
        command1_[i] = new QPushButton(QString::fromUtf8(texte[i]), this);
        command1_[i]->setObjectName(Name("Command1_", i));
        // With auto-default off, pressing Enter in a field does not trigger one of the transfer
        // buttons.
        command1_[i]->setAutoDefault(false);
        knoepfe->addWidget(command1_[i]);
    }
    haupt->addLayout(knoepfe);
}

// Group 0, indices 0 to 3. The stretch on row 4 keeps the rows at the top.
QWidget* Parameter::seiteMotortest() {
    auto* seite = new QWidget;
    auto* raster = new QGridLayout(seite);
    Zeile(raster, 0, "Weglaenge", wertFeld(seite, 0, 0), "Schritte");
    Zeile(raster, 1, "Start-Stop", wertFeld(seite, 0, 1), "Schritte");
    Zeile(raster, 2, "Maximalgeschwindigkeit", wertFeld(seite, 0, 2), "mm / s");
    Zeile(raster, 3, "Motortestbeschleunigung", wertFeld(seite, 0, 3), "mm/s²");
    raster->setRowStretch(4, 1);
    return seite;
}

// Group 1: indices 0 to 6 are speeds, 7 is the acceleration, and 8 and 9 are shown but disabled.
QWidget* Parameter::seiteGeschwindigkeit() {
    auto* seite = new QWidget;
    auto* raster = new QGridLayout(seite);
    const char* namen[7] = {
        "Startgeschwindigkeit",       "Fahrgeschwindigkeit",        "Eilgang",
        "Manuelles Fahren (langsam)", "Manuelles Fahren (schnell)", "Referenzfahrt",
        "Referenzfahrt (freifahren)"};
    for (int i = 0; i < 7; ++i) Zeile(raster, i, namen[i], wertFeld(seite, 1, i), "mm / Sec.");
    Zeile(raster, 7, "Beschleunigung", wertFeld(seite, 1, 7), "mm/s²");
    // Nicht übertragen
    Zeile(raster, 8, "Bremswinkel", wertFeld(seite, 1, 8), "");
    Zeile(raster, 9, "Umschaltzeit", wertFeld(seite, 1, 9), "");
    felder_.at({1, 8})->setEnabled(false);
    felder_.at({1, 9})->setEnabled(false);
    return seite;
}

// Each of the four boxes holds three radio buttons in its own exclusive button group, so each
// signal gets its own choice. A button's number is 3*g+k; e.g. "Zusatzsignal Kuehlung" (g=1) with
// "deaktiviert" (k=2) becomes Option1_5. This numbering needs 12 slots in option1_.
QWidget* Parameter::seiteSchnittstelle() {
    auto* seite = new QWidget;
    auto* spalte = new QVBoxLayout(seite);
    const char* namen[4] = {"Zusatzsignal Spindel", "Zusatzsignal Kuehlung",
                            "Zusatzsignal Stromabsenkung", "Zusatzsignal Boost"};
    const char* optionen[3] = {"Low", "Hi", "deaktiviert"};
    for (int g = 0; g < 4; ++g) {
        auto* rahmen = new QGroupBox(QString::fromUtf8(namen[g]), seite);
        auto* zeile = new QHBoxLayout(rahmen);
        auto* gruppe = new QButtonGroup(rahmen);
        for (int k = 0; k < 3; ++k) {
            auto* o = new QRadioButton(QString::fromUtf8(optionen[k]), rahmen);
            o->setObjectName(Name("Option1_", 3 * g + k));
            option1_[static_cast<size_t>(3 * g + k)] = o;
            gruppe->addButton(o);
            zeile->addWidget(o);
        }
        // The field is parented to the box but added to no layout, and it is hidden. It exists
        // only as entry {2, g} in felder_.
        wertFeld(rahmen, 2, g)->hide();
        spalte->addWidget(rahmen);
    }
    spalte->addStretch();
    return seite;
}

// Group 3: indices 0 to 3 are disabled, 4 is read-only, and 5 to 8 are the per-axis order fields.
// Those four are also kept in reihenfolge_, each with a "Negativ anfahren" box in column 2 of the
// same row.
QWidget* Parameter::seiteReferenzfahrt() {
    auto* seite = new QWidget;
    auto* raster = new QGridLayout(seite);
    const char* referenz[4] = {"Referenz_x", "Referenz_y", "Referenz_z", "Referenz_c"};
    for (int i = 0; i < 4; ++i) {
        Zeile(raster, i, referenz[i], wertFeld(seite, 3, i), "");
        felder_.at({3, i})->setEnabled(false);
    }
    Zeile(raster, 4, "Richtung und Reihenfolge", wertFeld(seite, 3, 4), "");
    felder_.at({3, 4})->setReadOnly(true);
    for (int a = 0; a < 4; ++a) {
        reihenfolge_[static_cast<size_t>(a)] = wertFeld(seite, 3, 5 + a);
        Zeile(raster, 5 + a, Achsen[a], reihenfolge_[static_cast<size_t>(a)], "");
        check1_[static_cast<size_t>(a)] = new QCheckBox("Negativ anfahren", seite);
        check1_[static_cast<size_t>(a)]->setObjectName(Name("Check1_", a));
        raster->addWidget(check1_[static_cast<size_t>(a)], 5 + a, 2);
    }
    raster->setRowStretch(9, 1);
    return seite;
}

// Group 4: indices 0 to 3 hold the resolution and 4 to 7 the backlash. Index 8 and indices 9 to 12
// (one per position row) are hidden, and 13 is the safety distance. The 4×4 position grid is not
// part of felder_.
QWidget* Parameter::seiteMechanik() {
    auto* seite = new QWidget;
    auto* raster = new QGridLayout(seite);
    const char* aufloesung[4] = {"Aufloesung x", "Aufloesung y", "Aufloesung z", "Aufloesung c"};
    const char* spiel[4] = {"Umkehrspiel x", "Umkehrspiel y", "Umkehrspiel z", "Umkehrspiel c"};
    for (int i = 0; i < 4; ++i) {
        Zeile(raster, i, aufloesung[i], wertFeld(seite, 4, i), "Schritte/mm");
        Zeile(raster, 4 + i, spiel[i], wertFeld(seite, 4, 4 + i), "Schritte");
    }
    raster->addWidget(Text("Richtungsumkehr"), 8, 0);
    auto* umkehr = new QHBoxLayout;
    const char* achseEin[4] = {"X Achse ein", "Y Achse ein", "Z Achse ein", "C Achse ein"};
    for (int a = 0; a < 4; ++a) {
        check2_[static_cast<size_t>(a)] = new QCheckBox(QString::fromUtf8(achseEin[a]), seite);
        check2_[static_cast<size_t>(a)]->setObjectName(Name("Check2_", a));
        umkehr->addWidget(check2_[static_cast<size_t>(a)]);
    }
    // The direction checkboxes span columns 1 to 5 of row 8.
    raster->addLayout(umkehr, 8, 1, 1, 5);
    wertFeld(seite, 4, 8)->hide();
    const char* vier[4] = {"Verfahrbereich von", "Verfahrbereich bis", "Parkposition", "Nullpunkt"};
    for (int a = 0; a < 4; ++a) raster->addWidget(Text(Achsen[a]), 9, 1 + a);
    // Position p and axis a give field Text6_(4p+a) at grid row 10+p, column 1+a. E.g.
    // "Parkposition" (p=2) on Z (a=2) is Text6_10 at row 12, column 3.
    for (int p = 0; p < 4; ++p) {
        raster->addWidget(Text(vier[p]), 10 + p, 0);
        for (int a = 0; a < 4; ++a) {
            auto* f = new QLineEdit(seite);
            f->setObjectName(Name("Text6_", 4 * p + a));
            f->setMaximumWidth(70);
            ZahlenFeld::installieren(f);
            f->installEventFilter(this);  // nach dem Tastenfilter: läuft vor ihm
            text6_[static_cast<size_t>(4 * p + a)] = f;
            raster->addWidget(f, 10 + p, 1 + a);
        }
        raster->addWidget(Text("mm"), 10 + p, 5);
        wertFeld(seite, 4, 9 + p)->hide();
    }
    Zeile(raster, 14, "Sicherheitsabstand", wertFeld(seite, 4, 13), "mm");
    return seite;
}

// Each group's index is the felder_ key of its hidden field. Its erste is the first Option2_
// number, and the options are numbered on from there: 0–3, 4–6, 7–9. This needs 10 slots in
// option2_. The indices 0, 1 and 4 leave keys 2, 3 and 5 for the visible fields below.
QWidget* Parameter::seiteSonstige() {
    auto* seite = new QWidget;
    auto* spalte = new QVBoxLayout(seite);
    struct Gruppe {
        const char* name;
        int index, erste;
        std::vector<const char*> optionen;
    };
    const Gruppe gruppen[3] = {
        {"Werkzeugwechsel im Programm",
         0,
         0,
         {"ignorieren", "an Parkposition", "an aktueller Position", "nur Parameter übernehmen"}},
        {"Referenzfahrt Zeitpunkt",
         1,
         4,
         {"nur manuell", "auch beim Einschalten", "zusätzlich vor Programmstart"}},
        {"Unbekannte Programmbefehle", 4, 7, {"ignorieren", "abbrechen", "fragen"}},
    };
    for (const Gruppe& g : gruppen) {
        auto* rahmen = new QGroupBox(QString::fromUtf8(g.name), seite);
        auto* zeile = new QVBoxLayout(rahmen);
        auto* knopfGruppe = new QButtonGroup(rahmen);
        for (size_t k = 0; k < g.optionen.size(); ++k) {
            auto* o = new QRadioButton(QString::fromUtf8(g.optionen[k]), rahmen);
            const int nr = g.erste + static_cast<int>(k);
            o->setObjectName(Name("Option2_", nr));
            option2_[static_cast<size_t>(nr)] = o;
            knopfGruppe->addButton(o);
            zeile->addWidget(o);
        }
        wertFeld(rahmen, 5, g.index)->hide();
        spalte->addWidget(rahmen);
    }
    // The grid has no parent; it is placed under the page through addLayout.
    auto* raster = new QGridLayout;
    Zeile(raster, 0, "Spindelhochlauf", wertFeld(seite, 5, 2), "ms");
    Zeile(raster, 1, "Werkzeuganschnitt", wertFeld(seite, 5, 3), "ms");
    Zeile(raster, 2, "Weitere", wertFeld(seite, 5, 5), "");
    felder_.at({5, 5})->setEnabled(false);
    spalte->addLayout(raster);
    spalte->addStretch();
    return seite;
}

}  // namespace kelvano
