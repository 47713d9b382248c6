// Aufbau des Hauptfensters: Werkzeugleisten, Rahmen, Zeichenbereich, Datenansicht.
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "app/fenster/Datenansicht.h"
#include "app/fenster/Endschalteranzeige.h"
#include "app/fenster/Haubtprogramm.h"
#include "app/fenster/HauptMenue.h"
#include "app/fenster/HauptfensterTeile.h"
#include "app/fenster/Symbole.h"
#include "files/fenster/Vortschritt.h"
#include "view/fenster/Zeichenansicht.h"

namespace kelvano {

// Creates one square tool button of size KnopfGroesse at (x, y) inside eltern, which owns it as
// its Qt parent. The icon comes from KnopfSymbol of the same name that becomes the object name.
// The button is stored in knoepfe_ under that name, which is how other code reaches it, for
// example knoepfe_["Command15"] and knoepfe_["Command8"] when the hand control and milling dialogs
// are connected. A repeated name replaces the earlier hash entry while both buttons stay on
// screen.
QToolButton* Haubtprogramm::knopf(QWidget* eltern, const char* name, const char* tipp, int x,
                                  int y) {
    auto* k = new DrueckKnopf(eltern);
    k->setObjectName(name);
    k->setToolTip(QString::fromUtf8(tipp));
    k->setIcon(KnopfSymbol(name));
    k->setIconSize(QSize(30, 30));
    k->setGeometry(x, y, KnopfGroesse, KnopfGroesse);
    knoepfe_.insert(name, k);
    return k;
}

void Haubtprogramm::werkzeugleistenBauen(QWidget* mitte) {
    // Each bar is a bare QWidget child of mitte. The buttons inside are placed relative to it, so
    // moving or hiding the bar moves or hides all of its buttons.
    auto leiste = [&](const char* name, int x, int y, int breite, int hoehe) {
        auto* w = new QWidget(mitte);
        w->setObjectName(name);
        w->setGeometry(x, y, breite, hoehe);
        return w;
    };
    // Linke Spalte: Ansicht
    QWidget* toul05 = leiste("toul05", 0, 0, KnopfGroesse, 4 * KnopfGroesse);
    // Vertical column: button k sits at y = k * KnopfGroesse, so the four buttons exactly fill the
    // bar's height of 4 * KnopfGroesse.
    knopf(toul05, "ZommMinusBTN", "verkleiner der Ansicht um 1/2", 0, 0);
    knopf(toul05, "ZommPlusBTN", "Vergrössern", 0, KnopfGroesse);
    knopf(toul05, "ZommObjektBTN", "auf Objek zoomen", 0, 2 * KnopfGroesse);
    knopf(toul05, "ZoomSeiteBTN", "Ansicht Arbeitsbereich", 0, 3 * KnopfGroesse);

    // Placed directly on mitte, without a bar of its own.
    knopf(mitte, "AusWahl01BTN", "zur Kontur bearbeitung", Px(600), 0);

    // Horizontal bar: the buttons step by KnopfGroesse in x, so four of them fill a width of 4 *
    // KnopfGroesse.
    QWidget* toul06 = leiste("toul06", Px(1320), 0, 4 * KnopfGroesse, KnopfGroesse);
    knopf(toul06, "PunktPlusBTN", "Stüzstelle einfugen", 0, 0);
    knopf(toul06, "PunktMinusBTN", "Stüzstelle entfernen", KnopfGroesse, 0);
    knopf(toul06, "PunktTrennenBTN", "Stüzstelle Trennen", 2 * KnopfGroesse, 0);
    knopf(toul06, "PunktzusammenBNT", "Endpunkte von Objekten verbinden", 3 * KnopfGroesse, 0);

    // toul02 has the same geometry as toul06 and is hidden below, so at start only toul06 shows at
    // that spot.
    QWidget* toul02 = leiste("toul02", Px(1320), 0, 4 * KnopfGroesse, KnopfGroesse);
    knopf(toul02, "Command4", "Objekt nach hinten setzen", 0, 0);
    knopf(toul02, "Command3", "Fräsrichtung ändern", KnopfGroesse, 0);
    knopf(toul02, "Command5", "Anfangspunkt verschieben um 1 Punkt in Fräsrichtung",
          2 * KnopfGroesse, 0);
    knopf(toul02, "Command7", "Kontur drehen", 3 * KnopfGroesse, 0);
    toul02->hide();

    QWidget* toul03 = leiste("toul03", Px(3840), 0, 3 * KnopfGroesse, KnopfGroesse);
    knopf(toul03, "Command12", "skalieren der Objekte", 0, 0);
    knopf(toul03, "Command13", "drehen der Objekte", KnopfGroesse, 0);
    knopf(toul03, "Command14", "spiegeln der Objekte", 2 * KnopfGroesse, 0);

    QWidget* toul04 = leiste("toul04", Px(5760), 0, 2 * KnopfGroesse, KnopfGroesse);
    knopf(toul04, "Command15", "manuell verfahren", 0, 0);
    knopf(toul04, "Command8", "fräsen der Daten", KnopfGroesse, 0);

    QWidget* toul01 = leiste("toul01", Px(600), Px(600), KnopfGroesse, 3 * KnopfGroesse);
    knopf(toul01, "WerkstueckBTN", "Materialdaten", 0, 0);
    knopf(toul01, "HoehenBTN", "Höhen zu weisen im Mateial", 0, KnopfGroesse);
    knopf(toul01, "WerkzeugBTN", "Werkzeuge zuordnen", 0, 2 * KnopfGroesse);
}

void Haubtprogramm::rahmenBauen(QWidget* mitte) {
    // A single 7-point font is shared by every group box and label built here.
    QFont klein = font();
    klein.setPointSize(7);

    // Endschalter: fünf Lampen
    auto* endschalter = new QGroupBox("Endschalter", mitte);
    endschalter->setObjectName("Endschalter");
    endschalter->setFont(klein);
    endschalter->setGeometry(Px(6960), 0, Px(8640 - 6960), KnopfGroesse);
    // The order of namen fixes each lamp's index: abbildZeigen drives lampen_[i] from w.lampen[i],
    // so reordering the names would show states on the wrong lamp.
    const char* namen[] = {"X", "Y", "Z", "W", "NA"};
    for (int i = 0; i < 5; ++i) {
        lampen_[static_cast<size_t>(i)] = new Lampe(namen[i], endschalter);
        lampen_[static_cast<size_t>(i)]->setObjectName(QString("Lampe%1").arg(namen[i]));
        // Lamps sit 21 pixels apart starting at x = 4, so the fifth lamp (i = 4) starts at x = 88.
        lampen_[static_cast<size_t>(i)]->setGeometry(4 + i * 21, 12, 20, 27);
    }

    // The Init button starts hidden and carries the object name Command1.
    initKnopf_ = new QPushButton("Init", mitte);
    initKnopf_->setObjectName("Command1");
    initKnopf_->setToolTip("Signale auf 0 setzen!");
    QFont fett = font();
    fett.setBold(true);
    fett.setPointSize(12);
    initKnopf_->setFont(fett);
    initKnopf_->setStyleSheet("color: blue;");
    initKnopf_->setGeometry(Px(8640), 0, Px(720), KnopfGroesse);
    initKnopf_->hide();

    // Starts hidden. The empfangspuffer hook of the machine-data dialog resets the bar to 0 and
    // toggles the box's visibility, and abbildZeigen updates the bar's value.
    empfangspuffer_ = new QGroupBox("Empfangspuffer", mitte);
    empfangspuffer_->setObjectName("Empfangspuffer");
    empfangspuffer_->setFont(klein);
    empfangspuffer_->setGeometry(Px(9360), 0, 160, KnopfGroesse);
    empfangsBalken_ = new QProgressBar(empfangspuffer_);
    empfangsBalken_->setObjectName("EmpfangspufferBalken");
    empfangsBalken_->setGeometry(6, 16, 148, 18);
    empfangsBalken_->setValue(0);
    empfangspuffer_->hide();

    // Shares x = Px(9360) with the Empfangspuffer box and also starts hidden.
    datenEmpfangen_ = new QGroupBox("Daten Emfangen", mitte);
    datenEmpfangen_->setObjectName("DatenEmfangen");
    datenEmpfangen_->setFont(klein);
    datenEmpfangen_->setGeometry(Px(9360), 0, 200, KnopfGroesse);
    auto* empfangen = new QLineEdit(datenEmpfangen_);
    // Keep this object name: the txtEmpfangen callback finds this line edit with findChild by
    // "DatenEmfangenText" and writes the received text into it.
    empfangen->setObjectName("DatenEmfangenText");
    empfangen->setGeometry(6, 15, 188, 20);
    datenEmpfangen_->hide();

    // Rahmen "Position" und "Objekt" am linken Rand
    auto feldRahmen = [&](const char* titel, const char* name, int y,
                          std::array<std::pair<const char*, QLabel**>, 3> felder) {
        // Each frame is BildLinks wide and Px(1800) high, and it holds three label/value rows.
        auto* rahmen = new QGroupBox(titel, mitte);
        rahmen->setObjectName(name);
        rahmen->setFont(klein);
        rahmen->setGeometry(0, y, BildLinks, Px(1800));
        // In each row, a label 12 pixels high sits at zy and a sunken value field 17 pixels high
        // sits at zy + 12. zy starts at 16 and grows by 34, so the rows begin at 16, 50 and 84.
        int zy = 16;
        for (auto& [text, ziel] : felder) {
            auto* beschriftung = new QLabel(QString::fromUtf8(text), rahmen);
            beschriftung->setFont(klein);
            beschriftung->setGeometry(3, zy, BildLinks - 6, 12);
            auto* wert = new QLabel(rahmen);
            wert->setFrameShape(QFrame::Panel);
            wert->setFrameShadow(QFrame::Sunken);
            wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            wert->setGeometry(3, zy + 12, BildLinks - 6, 17);
            wert->setAutoFillBackground(true);
            wert->setBackgroundRole(QPalette::Base);
            *ziel = wert;
            zy += 34;
        }
    };
    // Passing the addresses of the member pointers lets the lambda store each value label it
    // creates. xPos_, yPos_ and zPos_ are set only by this call, so their setObjectName calls must
    // follow it. abbildZeigen later writes the positions into them.
    feldRahmen("Position", "Position", Px(2400),
               {{{"X POS:", &xPos_}, {"Y POS:", &yPos_}, {"Z POS:", &zPos_}}});
    xPos_->setObjectName("X_Pos");
    yPos_->setObjectName("Y_Pos");
    zPos_->setObjectName("Z_Pos");
    // The same three-row frame at y = Px(4200); its value labels land in label28_, label21_ and
    // zeilNr_.
    feldRahmen("Objekt", "Objekt", Px(4200),
               {{{"Anzahl :", &label28_}, {"Auswahl :", &label21_}, {"PunktNr.", &zeilNr_}}});
    label28_->setObjectName("Label28");
    label21_->setObjectName("Label21");
    zeilNr_->setObjectName("Zeil_NR");
}

void Haubtprogramm::oberflaecheBauen() {
    // The menu bar is built first, and its actions are kept in aktionen_ keyed by object name.
    aktionen_ = MenueleisteBauen(menuBar());
    // mitte becomes the central widget before the bars, frames and views are added to it as
    // children.
    auto* mitte = new QWidget(this);
    mitte->setObjectName("Mitte");
    setCentralWidget(mitte);
    werkzeugleistenBauen(mitte);
    rahmenBauen(mitte);

    // zeichenansicht_ and datenansicht_ are both moved to (BildLinks, BildOben). The table starts
    // hidden, so the drawing is what shows.
    zeichenansicht_ = new Zeichenansicht(z_, ui_, *this, *this, mitte);
    zeichenansicht_->move(BildLinks, BildOben);
    // The lambda reads z_.verbindung.VerbindenAktiv at each query, not once at construction.
    zeichenansicht_->verbindenAktivAbfrage([this] { return z_.verbindung.VerbindenAktiv; });
    // fortschritt_ is handed to the DXF import in dateiOeffnen.
    fortschritt_ = new Vortschritt(this);

    datenansicht_ = new QTableView(mitte);
    datenansicht_->setObjectName("Datenansicht");
    // The model reads z_.tabelle and is owned by the view as its Qt parent.
    datenModell_ = new DatenansichtModell(z_.tabelle, datenansicht_);
    datenansicht_->setModel(datenModell_);
    // Read-only table: it selects whole rows, one at a time, with no editing.
    datenansicht_->setSelectionBehavior(QAbstractItemView::SelectRows);
    datenansicht_->setSelectionMode(QAbstractItemView::SingleSelection);
    datenansicht_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    datenansicht_->verticalHeader()->hide();
    datenansicht_->verticalHeader()->setDefaultSectionSize(18);
    datenansicht_->move(BildLinks, BildOben);
    datenansicht_->hide();
    resize(1024, 700);
}

}  // namespace kelvano
