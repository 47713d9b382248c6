// Aufbau der Handsteuerung: Rahmen, Knöpfe wie ein Ziffernblock, Felder, Anzeigen.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/fenster/ZahlenFeld.h"
#include "milling/fenster/RichtTakt01.h"

namespace kelvano {
namespace {

// autoDefault is off, so the button never becomes a default that Enter would trigger. An empty
// tipp leaves the tooltip unset, because only its first character is tested.
QPushButton* Knopf(QWidget* eltern, const char* name, const char* text, const char* tipp = "") {
    auto* k = new QPushButton(QString::fromUtf8(text), eltern);
    k->setObjectName(name);
    k->setAutoDefault(false);
    if (*tipp) k->setToolTip(QString::fromUtf8(tipp));
    return k;
}

// Every numeric field is capped at 90 pixels and has ZahlenFeld installed. Texts pass through as
// UTF-8, so umlauts and the decimal comma stay intact.
QLineEdit* Feld(QWidget* eltern, const char* name, const char* text, const char* tipp = "") {
    auto* f = new QLineEdit(QString::fromUtf8(text), eltern);
    f->setObjectName(name);
    f->setMaximumWidth(90);
    if (*tipp) f->setToolTip(QString::fromUtf8(tipp));
    ZahlenFeld::installieren(f);
    return f;
}

// The title is decoded as UTF-8; the frame takes parent ownership, so it needs no explicit delete.
QGroupBox* Rahmen(QWidget* eltern, const char* name, const char* titel) {
    auto* r = new QGroupBox(QString::fromUtf8(titel), eltern);
    r->setObjectName(name);
    return r;
}

// Zeile und Spalte eines Tippknopfs im Ziffernblock
constexpr int BlockZeile[10] = {3, 2, 2, 2, 1, 1, 1, 0, 0, 0};
// Index i is tip button i, and row 0 is the top row. Example: button 0 sits at row 3, column 0
// (bottom left); buttons 7, 8 and 9 fill row 0, laid out like a numeric keypad. Tippknoepfe must
// not have more than ten entries, since these arrays and tipp_ have ten.
constexpr int BlockSpalte[10] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2};

}  // namespace

// setChecked runs before verbinden connects toggled, so no feinZeigen call happens during
// construction. The left column holds the mode choice and both frames; the right column holds the
// positions, zero points, hint, Stop and Ende.
void RichtTakt01::aufbauen() {
    setObjectName("RichtTakt01");
    setWindowTitle("manuell verfahren");
    auto* spalten = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    streckenWahl_ = new QRadioButton("Strecke durch Zahlen eingabe", this);
    streckenWahl_->setObjectName("StreckenWahl");
    streckenWahl_->setChecked(true);
    feinWahl_ = new QRadioButton("fein an fahren ", this);
    feinWahl_->setObjectName("FeinWahl");
    links->addWidget(streckenWahl_);
    links->addWidget(feinWahl_);
    links->addWidget(streckenRahmen());
    links->addWidget(feinRahmen());
    links->addStretch();
    spalten->addLayout(links);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(positionsAnzeige());
    rechts->addWidget(nullpunktRahmen());
    hinweis_ = new QLabel(this);
    hinweis_->setObjectName("ReferenzHinweis");
    hinweis_->setWordWrap(true);
    rechts->addWidget(hinweis_);
    auto* unten = new QHBoxLayout;
    // Stop starts disabled; arbeit and anzeigen enable it while work is open.
    stop_ = Knopf(this, "Stop", "Stop", "Fahrt sofort anhalten (Esc)");
    QFont fett = stop_->font();
    fett.setBold(true);
    stop_->setFont(fett);
    stop_->setStyleSheet("color: red;");
    stop_->setEnabled(false);
    ende_ = Knopf(this, "Ende", "Ende", "mannuell verfahren beenden");
    unten->addWidget(stop_);
    unten->addStretch();
    unten->addWidget(ende_);
    rechts->addLayout(unten);
    spalten->addLayout(rechts);
}

// The pointers are kept in strecke_ because verfahren reads them. "XYZ"[i] picks the axis letter.
// The button spans both columns in row 3.
QWidget* RichtTakt01::streckenRahmen() {
    streckenRahmen_ = Rahmen(this, "StreckenRahmen", "Strecken verfahren in mm");
    auto* raster = new QGridLayout(streckenRahmen_);
    constexpr const char* namen[3] = {"xVerfahren", "yVerfahren", "zVerfahren"};
    constexpr const char* tipps[3] = {"zu verfahrende Strecke X-Schlitten",
                                      "zu verfahrende Strecke Y-Schlitten",
                                      "zu verfahrende Strecke Z-Schlitten"};
    for (int i = 0; i < 3; ++i) {
        raster->addWidget(new QLabel(QString("XYZ"[i]), streckenRahmen_), i, 0);
        strecke_[static_cast<size_t>(i)] = Feld(streckenRahmen_, namen[i], "0", tipps[i]);
        raster->addWidget(strecke_[static_cast<size_t>(i)], i, 1);
    }
    verfahren_ = Knopf(streckenRahmen_, "Verfahren", "verfahten");
    raster->addWidget(verfahren_, 3, 0, 1, 2);
    return streckenRahmen_;
}

// Each step button passes a literal path to tippwegSetzen; "0,1" uses the same decimal comma as
// the field's initial text. command13_ starts with no text, and its click passes whatever text it
// shows at that moment.
QWidget* RichtTakt01::feinRahmen() {
    feinRahmen_ = Rahmen(this, "feinanfahren", "feinanfahren");
    auto* spalte = new QVBoxLayout(feinRahmen_);
    auto* block = new QGridLayout;
    for (size_t i = 0; i < Tippknoepfe.size(); ++i) {
        tipp_[i] = Knopf(feinRahmen_, Tippknoepfe[i].name, Tippknoepfe[i].text);
        tipp_[i]->setMinimumSize(70, 40);
        block->addWidget(tipp_[i], BlockZeile[i], BlockSpalte[i]);
    }
    spalte->addLayout(block);
    auto* weg = new QHBoxLayout;
    tippweg_ = Feld(feinRahmen_, "PositionsFahren", "0,1", "Streckenänderung in mm ");
    weg->addWidget(tippweg_);
    weg->addWidget(new QLabel("mm", feinRahmen_));
    spalte->addLayout(weg);
    auto* schritte = new QHBoxLayout;
    constexpr const char* namen[4] = {"Schritt10", "Schritt5", "Schritt1", "Schritt01"};
    constexpr const char* texte[4] = {"10 mm", "5 mm", "1 mm", "0,1 mm"};
    constexpr const char* wege[4] = {"10", "5", "1", "0,1"};
    for (int i = 0; i < 4; ++i) {
        QPushButton* k = Knopf(feinRahmen_, namen[i], texte[i]);
        connect(k, &QPushButton::clicked, this, [this, w = wege[i]] { tippwegSetzen(w); });
        schritte->addWidget(k);
    }
    command13_ = Knopf(feinRahmen_, "Command13", "");
    schritte->addWidget(command13_);
    spalte->addLayout(schritte);
    return feinRahmen_;
}

// The order of the array matters: verbinden connects by index (0 material zero, 1 all axes, 2
// reference, 3 to 5 X, Y and Z), while the grid puts 3 to 5 in the top row. Both speed fields and
// Label9/Label10 start empty.
QWidget* RichtTakt01::nullpunktRahmen() {
    nullpunktRahmen_ = Rahmen(this, "NullpunktRahmen", "Nullpunkte und Geschwingigkeit");
    auto* raster = new QGridLayout(nullpunktRahmen_);
    QWidget* r = nullpunktRahmen_;
    // Gesperrt beim Messen und beim Werkzeugwechsel
    nullpunktKnoepfe_ = {
        Knopf(r, "MaterialNullpunkt", "Material-Nullpunkt anfahren",
              "Werkzeug auf Material-Nullpunkt verfahren "),
        Knopf(r, "XYZNull", "X ,Y, Z = 0"),
        Knopf(r, "ReferenzPunkt", "Referenz-Punkt anfahren", "Anfahren der Endschalter Z, X und Y"),
        Knopf(r, "XNull", "X = 0"),
        Knopf(r, "YNull", "Y = 0"),
        Knopf(r, "ZNull", "Z = 0"),
    };
    raster->addWidget(nullpunktKnoepfe_[3], 0, 0);
    raster->addWidget(nullpunktKnoepfe_[4], 0, 1);
    raster->addWidget(nullpunktKnoepfe_[5], 0, 2);
    raster->addWidget(nullpunktKnoepfe_[1], 1, 0, 1, 3);
    raster->addWidget(nullpunktKnoepfe_[0], 2, 0, 1, 3);
    raster->addWidget(nullpunktKnoepfe_[2], 3, 0, 1, 3);
    notAus_ = Knopf(r, "NotAusZuruecksetzen", "Zurücksetzen NOT-AUS");
    raster->addWidget(notAus_, 4, 0, 1, 3);
    init_ = Knopf(r, "Init2_1", "Init", "Signale auf 0 setzen!");
    spindel_ = new QCheckBox("Sindel EIN / AUS", r);
    spindel_->setObjectName("SpindelEinAus");
    raster->addWidget(init_, 5, 0);
    raster->addWidget(spindel_, 5, 1, 1, 2);

    auto* tempo = Rahmen(r, "Verfahrgeschwindigkeit", "Verfahrgeschwindigkeit");
    auto* felder = new QGridLayout(tempo);
    tempoXY_ = Feld(tempo, "Text1_0", "");
    tempoZ_ = Feld(tempo, "Text2", "");
    label9_ = new QLabel(tempo);
    label9_->setObjectName("Label9");
    label10_ = new QLabel(tempo);
    label10_->setObjectName("Label10");
    felder->addWidget(new QLabel("X/Y", tempo), 0, 0);
    felder->addWidget(tempoXY_, 0, 1);
    felder->addWidget(label9_, 0, 2);
    felder->addWidget(new QLabel("Z", tempo), 1, 0);
    felder->addWidget(tempoZ_, 1, 1);
    felder->addWidget(label10_, 1, 2);
    raster->addWidget(tempo, 6, 0, 1, 3);
    return nullpunktRahmen_;
}

// Each value starts as "0,000" in 20-point bold with a minimum width of 200, so changing digits do
// not resize the window.
QWidget* RichtTakt01::positionsAnzeige() {
    auto* anzeige = new QWidget(this);
    auto* raster = new QGridLayout(anzeige);
    constexpr const char* namen[3] = {"xPositionAusgabe", "yPositionAusgabe", "zPositionAusgabe"};
    constexpr const char* texte[3] = {"X Position in mm", "Y Position in mm", "Z Position in mm"};
    QFont gross = font();
    gross.setPointSize(20);
    gross.setBold(true);
    for (int i = 0; i < 3; ++i) {
        raster->addWidget(new QLabel(texte[i], anzeige), i, 0);
        auto* zahl = new QLabel("0,000", anzeige);
        zahl->setObjectName(namen[i]);
        zahl->setFont(gross);
        zahl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        zahl->setMinimumWidth(200);
        position_[static_cast<size_t>(i)] = zahl;
        raster->addWidget(zahl, i, 1);
    }
    return anzeige;
}

// Only a radio button turning on calls feinZeigen, so a mode change calls it once. A tip button
// either drives through the event filter on release or drives on click with vonVorn true, as its
// table entry says. The spindle counts as a travel and takes the speed from the moment of the
// click. Stop and the window-wide Esc call anhalten only while work is open. felderVerbinden runs
// last.
void RichtTakt01::verbinden() {
    connect(streckenWahl_, &QRadioButton::toggled, this, [this](bool an) {
        if (an) feinZeigen(false);
    });
    connect(feinWahl_, &QRadioButton::toggled, this, [this](bool an) {
        if (an) feinZeigen(true);
    });
    connect(verfahren_, &QPushButton::clicked, this, &RichtTakt01::verfahren);
    for (size_t i = 0; i < tipp_.size(); ++i) {
        // Die Achsknöpfe fahren beim Loslassen der Maustaste (eventFilter), die schrägen beim
        // Klick; beide setzen die Rampe nur über die Tasten und die schrägen Knöpfe zurück
        if (Tippknoepfe[i].beimLoslassen)
            tipp_[i]->installEventFilter(this);
        else
            connect(tipp_[i], &QPushButton::clicked, this,
                    [this, i] { tippen(static_cast<int>(i), true); });
    }
    connect(command13_, &QPushButton::clicked, this, [this] { tippwegSetzen(command13_->text()); });
    connect(nullpunktKnoepfe_[0], &QPushButton::clicked, this, &RichtTakt01::materialNullpunkt);
    connect(nullpunktKnoepfe_[1], &QPushButton::clicked, this, [this] {
        nullen({true, true, true});
    });
    connect(nullpunktKnoepfe_[2], &QPushButton::clicked, this, &RichtTakt01::referenzPunkt);
    connect(nullpunktKnoepfe_[3], &QPushButton::clicked, this, [this] {
        nullen({true, false, false});
    });
    connect(nullpunktKnoepfe_[4], &QPushButton::clicked, this, [this] {
        nullen({false, true, false});
    });
    connect(nullpunktKnoepfe_[5], &QPushButton::clicked, this, [this] {
        nullen({false, false, true});
    });
    connect(notAus_, &QPushButton::clicked, this,
            [this] { arbeit([&s = a_.steuerung](Maschine& m) { NotAusZuruecksetzen(m, s); }); });
    connect(init_, &QPushButton::clicked, this,
            [this] { arbeit([](Maschine& m) { m.bewegung.treiber.SignaleNullsetzen(); }); });
    connect(spindel_, &QCheckBox::clicked, this, [this](bool an) {
        arbeit([an, t = tempo()](Maschine& m) { SpindelSchalten(m, an, t); }, {}, true);
    });
    connect(stop_, &QPushButton::clicked, this, [this] {
        if (beschaeftigt()) a_.raum.anhalten();
    });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] {
        if (beschaeftigt()) a_.raum.anhalten();
    });
    connect(ende_, &QPushButton::clicked, this, &RichtTakt01::ende);
    felderVerbinden();
}

}  // namespace kelvano
