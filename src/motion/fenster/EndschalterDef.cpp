// Fenster der Endschalter: Anzeige alle 300 ms aus dem Maschinenfaden, Lernen und Negieren.
#include "motion/fenster/EndschalterDef.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "motion/Endschalter.h"

namespace kelvano {
namespace {

struct Feld {
    const char* name;
    const char* text;
};
// Index i ties each entry to grid row i and to zustand[i] in zeigen; index 4 is the NOT-AUS, the
// only field zeigen colours red.
constexpr Feld Felder[5] = {
    {"FeldX", "X - Endschalter Pin 13"}, {"FeldY", "Y - Ensdchalter Pin 12"},
    {"FeldZ", "Z - Endschalter Pin 10"}, {"FeldW", "W - Endschalter Pin 15"},
    {"FeldNotAus", "Not Aus Pin 11"},
};

// Each button is parented to eltern, so Qt deletes it with the window; autoDefault is switched
// off.
QPushButton* Knopf(QWidget* eltern, const char* name, const char* text) {
    auto* k = new QPushButton(QString::fromUtf8(text), eltern);
    k->setObjectName(name);
    k->setAutoDefault(false);
    return k;
}

QCheckBox* Haken(QWidget* eltern, const char* name, const char* text, bool an) {
    auto* h = new QCheckBox(QString::fromUtf8(text), eltern);
    h->setObjectName(name);
    h->setChecked(an);
    return h;
}

}  // namespace

// The flags make a top-level window with only a title and a close button, and WindowModal blocks
// the parent dialog while it is open; the timer starts last, so the first query runs 300 ms after
// construction.
EndschalterDef::EndschalterDef(Maschinen_Daten& d, Maschinenauftrag auftrag, QWidget* dialog)
    : QWidget(dialog, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      d_(d),
      auftrag_(std::move(auftrag)) {
    setObjectName("EndschalterDef");
    setWindowTitle("Endschalter und Sonderfunktionen");
    setWindowModality(Qt::WindowModal);
    auto* raster = new QGridLayout(this);
    // Column 0 holds the five fields in rows 0 to 4 and the legend in rows 5 and 6; column 1 holds
    // the buttons, spanning all seven rows.
    for (int i = 0; i < 5; ++i) {
        auto* feld = new QLabel(QString::fromUtf8(Felder[i].text), this);
        feld->setObjectName(Felder[i].name);
        feld->setFrameStyle(QFrame::Panel | QFrame::Raised);
        feld->setAlignment(Qt::AlignCenter);
        feld->setMinimumSize(180, 28);
        feld->setAutoFillBackground(true);
        felder_[static_cast<size_t>(i)] = feld;
        raster->addWidget(feld, i, 0);
    }
    auto* gesetzt = new QLabel(QString::fromUtf8("Grün oder Rot = Schalter gesetzt"), this);
    gesetzt->setObjectName("Label1");
    auto* grau = new QLabel(QString::fromUtf8("Grau = nicht  aktiv"), this);
    grau->setObjectName("Label2");
    raster->addWidget(gesetzt, 5, 0);
    raster->addWidget(grau, 6, 0);

    auto* knoepfe = new QVBoxLayout;
    QPushButton* definition = Knopf(this, "Definition", "Endschalter- Definition");
    QPushButton* notAus = Knopf(this, "NotAusNegieren", "Not Aus negieren");
    QPushButton* w = Knopf(this, "WNegieren", "W Endschalter negieren");
    QPushButton* xyz = Knopf(this, "EndschalterNegieren", "Endschalter negieren");
    // A box is ticked when the stored side is -1; d_ changes only in ende.
    richtungX_ = Haken(this, "EndschalterRichtungX", "Endschalter X  in negativer  Richtung",
                       d_.EndschalterRichtungX == -1);
    richtungY_ = Haken(this, "EndschalterRichtungY", "Endschalter Y  in negativer  Richtung",
                       d_.EndschalterRichtungY == -1);
    QPushButton* ende = Knopf(this, "Ende", "Ende");
    for (QWidget* k : {static_cast<QWidget*>(definition), static_cast<QWidget*>(notAus),
                       static_cast<QWidget*>(w), static_cast<QWidget*>(xyz),
                       static_cast<QWidget*>(richtungX_), static_cast<QWidget*>(richtungY_)})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    knoepfe->addWidget(ende);
    raster->addLayout(knoepfe, 0, 1, 7, 1);

    connect(definition, &QPushButton::clicked, this, &EndschalterDef::lernen);
    // EndschalterNegieren writes d_ at once, so these take effect even if the window is later
    // closed without "Ende".
    connect(notAus, &QPushButton::clicked, this, [this] { negieren({NotAus}); });
    connect(w, &QPushButton::clicked, this, [this] { negieren({SchalterW}); });
    connect(xyz, &QPushButton::clicked, this, [this] {
        negieren({SchalterX, SchalterY, SchalterZ});
    });
    connect(ende, &QPushButton::clicked, this, &EndschalterDef::ende);

    takt_ = new QTimer(this);
    takt_->setObjectName("Timer1");
    connect(takt_, &QTimer::timeout, this, &EndschalterDef::abfragen);
    takt_->start(TaktMs);
}

EndschalterDef::~EndschalterDef() = default;

void EndschalterDef::abfragen() {
    // Braucht der Maschinenfaden länger, wartet die nächste Abfrage, statt sich zu stauen
    if (abfrageOffen_ || !auftrag_) return;
    // The flag is set before dispatch and cleared only in the fertig callback, so at most one
    // query is in flight however slow the machine thread is.
    abfrageOffen_ = true;
    // The array is shared because the work lambda fills it in the machine thread and the fertig
    // lambda reads it later in the window thread, after this call has returned.
    auto zustand = std::make_shared<std::array<int16_t, 5>>();
    QPointer<EndschalterDef> selbst(this);
    auftrag_([zustand](Bewegung& b, const Maschinen_Daten& d,
                       PortZugriff& port) { *zustand = EndschalterAbfragen(d, b.zustand, port); },
             [selbst, zustand] {
                 // The window deletes itself on close, so a late answer for a closed window is
                 // dropped here.
                 if (!selbst) return;
                 selbst->abfrageOffen_ = false;
                 selbst->zeigen(*zustand);
             });
}

// Each field starts from the window's Button colour (grey, inactive); state 1 turns it green, or
// red for index 4. With zustand {0,1,0,0,1}, Y shows green and NOT-AUS red.
void EndschalterDef::zeigen(const std::array<int16_t, 5>& zustand) {
    for (size_t i = 0; i < felder_.size(); ++i) {
        QPalette farben = palette();
        QColor farbe = farben.color(QPalette::Button);
        // Die Schalter leuchten grün, der NOT-AUS rot
        if (zustand[i] == 1) farbe = i == 4 ? QColor(Qt::red) : QColor(0, 200, 0);
        // The Window role is the one that autoFillBackground paints.
        farben.setColor(QPalette::Window, farbe);
        felder_[i]->setPalette(farben);
    }
}

// The levels are read in the machine thread, and d_ is written in the window thread, only if the
// window still exists; abfrageOffen_ does not gate this call.
void EndschalterDef::lernen() {
    if (!auftrag_) return;
    auto pegel = std::make_shared<std::array<uint8_t, 5>>();
    QPointer<EndschalterDef> selbst(this);
    auftrag_([pegel](Bewegung&, const Maschinen_Daten& d,
                     PortZugriff& port) { *pegel = EndschalterPegelLesen(d, port); },
             [selbst, pegel] {
                 if (selbst) EndschalterLernen(selbst->d_, *pegel);
             });
}

void EndschalterDef::negieren(std::initializer_list<int> zeilen) {
    for (int zeile : zeilen) EndschalterNegieren(d_, zeile);
}

void EndschalterDef::ende() {
    // A ticked box stores -1 and an unticked one 1; close() then runs closeEvent, and
    // WA_DeleteOnClose deletes the window.
    d_.EndschalterRichtungX = richtungX_->isChecked() ? -1 : 1;
    d_.EndschalterRichtungY = richtungY_->isChecked() ? -1 : 1;
    close();
}

void EndschalterDef::closeEvent(QCloseEvent* ereignis) {
    // Die Häkchen gelten nur mit "Ende"
    takt_->stop();
    ereignis->accept();
}

EndschalterDef* EndschalterDefOeffnen(Maschinen_Daten& d, Maschinenauftrag auftrag,
                                      QWidget* dialog) {
    auto* fenster = new EndschalterDef(d, std::move(auftrag), dialog);
    // The window deletes itself when closed, so the returned pointer is valid only until then.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
    return fenster;
}

}  // namespace kelvano
