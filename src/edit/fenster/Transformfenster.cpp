// Felder, Vorgaben, Enter-Reihenfolge und OK der vier Bearbeitungsfenster.
#include "edit/fenster/Transformfenster.h"

#include <QGridLayout>

#include "core/Zahlen.h"
#include "edit/Objektsuche.h"
#include "edit/Punktbefehle.h"
#include "edit/Transformationen.h"

namespace kelvano {
namespace {

// Line edit parented to the dialog, so Qt deletes it with the window; the start text is read as
// UTF-8.
QLineEdit* Feld(QWidget* eltern, const char* name, const char* text) {
    auto* feld = new QLineEdit(QString::fromUtf8(text), eltern);
    feld->setObjectName(name);
    return feld;
}

QPushButton* Knopf(QWidget* eltern, const char* name, const char* text) {
    auto* knopf = new QPushButton(QString::fromUtf8(text), eltern);
    knopf->setObjectName(name);
    // Enter in einem Feld schaltet weiter; nur ein Knopf mit Fokus nimmt Enter an
    knopf->setAutoDefault(true);
    // With no default button, Enter in a line edit never clicks OK; the field's weiter handler
    // moves focus instead.
    knopf->setDefault(false);
    return knopf;
}

QLabel* Text(QWidget* eltern, const char* text, const char* name = nullptr) {
    auto* label = new QLabel(QString::fromUtf8(text), eltern);
    if (name) label->setObjectName(name);
    return label;
}

// Used as the weiter step of ZahlenFeldEinrichten; the raw pointer stays valid because each target
// is a child of the same dialog as the field.
std::function<void()> FokusAuf(QWidget* ziel) {
    return [ziel] { ziel->setFocus(Qt::OtherFocusReason); };
}

// Default for an emptied field; only the pointer is captured, which is enough for the string
// literals passed here, and each call builds a fresh QString.
std::function<QString()> Fest(const char* text) {
    return [text] { return QString::fromUtf8(text); };
}

}  // namespace

// ---------------------------------------------------------------- Verschieben

Verschieben::Verschieben(Befehlskontext& k, QWidget* eltern)
    : Bearbeitungsfenster(k, "Verschieben", "Objekt verschieben", eltern) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* raster = new QGridLayout(this);
    x_ = Feld(this, "Text1_0", "0");
    y_ = Feld(this, "Text1_1", "0");
    ok_ = Knopf(this, "Command1_0", "OK");
    auto* abbrechen = Knopf(this, "Command1_1", "abbrechen");
    raster->addWidget(Text(this, "verschieben in X :"), 0, 0);
    raster->addWidget(x_, 0, 1);
    raster->addWidget(Text(this, "mm"), 0, 2);
    raster->addWidget(Text(this, "verschieben in Y :"), 1, 0);
    raster->addWidget(y_, 1, 1);
    raster->addWidget(Text(this, "mm"), 1, 2);
    raster->addWidget(ok_, 2, 0);
    raster->addWidget(abbrechen, 2, 1);
    ZahlenFeldEinrichten(x_, Fest("0"), FokusAuf(y_));
    ZahlenFeldEinrichten(y_, Fest("0"), FokusAuf(ok_));
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, [this] {
        okAusfuehren([this] {
            // Both fields are parsed before anything moves, so a non-number in Y leaves the object
            // untouched while okAusfuehren keeps the window open.
            const Genau x = FeldZahl(x_), y = FeldZahl(y_);
            ObjektVerschieben(ZeichnungAus(k_.z), x, y);
            k_.anzeige.neuZeichnen();
        });
    });
}

// ---------------------------------------------------------------- Drehen

Drehen::Drehen(Befehlskontext& k, QWidget* eltern)
    : Bearbeitungsfenster(k, "Drehen", "Drehen Opjeckt", eltern) {
    auto* raster = new QGridLayout(this);
    winkel_ = Feld(this, "Text1", "0");
    ok_ = Knopf(this, "Command1", "OK");
    auto* abbrechen = Knopf(this, "Command2", "Abbrechen");
    raster->addWidget(Text(this, "Objekt um X ° drehen"), 0, 0, 1, 2);
    raster->addWidget(winkel_, 1, 0, 1, 2);
    raster->addWidget(ok_, 2, 0);
    raster->addWidget(abbrechen, 2, 1);
    ZahlenFeldEinrichten(winkel_, Fest("0"), FokusAuf(ok_));
    // Evaluated once at construction: with an empty table OK stays disabled for the whole life of
    // the window.
    ok_->setEnabled(!k.z.tabelle.leer());
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, [this] {
        okAusfuehren([this] {
            // The sanduhr object lives to the end of the lambda, covering both the rotation and
            // NachDerTransformation.
            Sanduhr sanduhr(k_.ui);
            ObjekteDrehen(k_.z.tabelle, FeldZahl(winkel_));
            NachDerTransformation(k_);
        });
    });
}

// ---------------------------------------------------------------- Skalieren

Skalieren::Skalieren(Befehlskontext& k, QWidget* eltern)
    : Bearbeitungsfenster(k, "Skalieren", "Skalieren", eltern) {
    auto* raster = new QGridLayout(this);
    // Größe der Zeichnung in mm: ihre kleinsten Lagen sind 0
    const Bereich bx = XBereichSuchen(k.z.tabelle);
    const Bereich by = YBereichSuchen(k.z.tabelle);
    // Two rows or fewer hold no point rows, so the size shows as 0 instead of coming from the
    // range search.
    const bool punkte = k.z.tabelle.anzahl() > 2;
    // BereichMax is in µm, so dividing by 1000 gives mm: a maximum of 12500 shows as "12,5".
    const QString gx = ZahlAnzeige(punkte ? bx.BereichMax / 1000 : 0);
    const QString gy = ZahlAnzeige(punkte ? by.BereichMax / 1000 : 0);
    altX_ = Text(this, "", "Label1");
    altY_ = Text(this, "", "Label2");
    neuX_ = Text(this, "", "Label8");
    neuY_ = Text(this, "", "Label9");
    // The factor starts at 100 %, so the old and new size labels start with the same text.
    for (QLabel* l : {altX_, neuX_}) l->setText(gx);
    for (QLabel* l : {altY_, neuY_}) l->setText(gy);
    x_ = Feld(this, "Text1", "100");
    y_ = Feld(this, "Text2", "100");
    beide_ = new QCheckBox("X und Y skalieren", this);
    beide_->setObjectName("Check1");
    beide_->setChecked(true);
    // Y stays locked while both axes scale together; its text then follows X through the
    // textChanged handler below.
    y_->setEnabled(false);
    ok_ = Knopf(this, "Command1", "OK");
    auto* abbrechen = Knopf(this, "Command2", "Abbrechen");
    raster->addWidget(Text(this, "alte Größe"), 0, 0);
    raster->addWidget(altX_, 0, 1);
    raster->addWidget(altY_, 0, 2);
    raster->addWidget(Text(this, "neue Größe:"), 1, 0);
    raster->addWidget(neuX_, 1, 1);
    raster->addWidget(neuY_, 1, 2);
    raster->addWidget(Text(this, "Angabe %:"), 2, 0);
    raster->addWidget(x_, 2, 1);
    raster->addWidget(y_, 2, 2);
    raster->addWidget(beide_, 3, 0, 1, 3);
    raster->addWidget(ok_, 4, 0);
    raster->addWidget(abbrechen, 4, 1);
    // A disabled Y field cannot take focus, so while the box is checked Enter on X jumps straight
    // to OK.
    ZahlenFeldEinrichten(x_, Fest("100"), [this] {
        (beide_->isChecked() ? static_cast<QWidget*>(ok_) : y_)->setFocus(Qt::OtherFocusReason);
    });
    ZahlenFeldEinrichten(y_, Fest("100"), FokusAuf(ok_));
    connect(x_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Copying into Y fires Y's own textChanged, which updates the new Y size before the X size
        // is updated here.
        if (beide_->isChecked()) y_->setText(text);
        neueGroesse(altX_, x_, neuX_);
    });
    connect(y_, &QLineEdit::textChanged, this, [this] { neueGroesse(altY_, y_, neuY_); });
    connect(beide_, &QCheckBox::toggled, this, [this](bool an) {
        y_->setEnabled(!an);
        // Unchecking keeps whatever Y holds; checking again overwrites Y with X so both axes use
        // one percentage.
        if (an) y_->setText(x_->text());
    });
    ok_->setEnabled(!k.z.tabelle.leer());
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, [this] {
        okAusfuehren([this] {
            // Both percentages are parsed before the Sanduhr object and any scaling, so a bad
            // field changes nothing; X and Y are then scaled in separate calls.
            const Genau px = FeldZahl(x_), py = FeldZahl(y_);
            Sanduhr sanduhr(k_.ui);
            XSkalieren(k_.z.tabelle, px);
            YSkalieren(k_.z.tabelle, py);
            NachDerTransformation(k_);
        });
    });
}

void Skalieren::neueGroesse(QLabel* alt, QLineEdit* feld, QLabel* neu) {
    // Ein leeres Feld oder ein halber Zahltext ("-") lässt die neue Größe stehen
    auto prozent = GebietsZahlOptional(feld->text().toStdString());
    auto groesse = GebietsZahlOptional(alt->text().toStdString());
    if (feld->text().isEmpty() || !prozent || !groesse) return;
    // The old size is parsed back from its label text: old "125" and field "50" give 125 / 100 *
    // 50 = 62.5, shown as "62,5".
    neu->setText(ZahlAnzeige(*groesse / 100 * *prozent));
}

// ---------------------------------------------------------------- Punkte

Punkte::Punkte(Befehlskontext& k, QWidget* eltern)
    : Bearbeitungsfenster(k, "Punkte", "Punkt verschieben", eltern),
      zeile_(k.z.auswahl.AktuelleZeile) {
    auto* raster = new QGridLayout(this);
    relativ_ = new QRadioButton("Relativ", this);
    relativ_->setObjectName("Option1");
    relativ_->setChecked(true);
    absolut_ = new QRadioButton("Absolut", this);
    absolut_->setObjectName("Option3");
    x_ = Feld(this, "TextX_Rech", "0");
    y_ = Feld(this, "TextY_Rech", "0");
    ok_ = Knopf(this, "OK_BTN_Punkt", "OK");
    raster->addWidget(relativ_, 0, 0);
    raster->addWidget(absolut_, 0, 1);
    // The temporary QString lives until the end of the full expression, so the UTF-8 pointer is
    // valid while Text reads it; the captions keep the position from when the window opened.
    raster->addWidget(Text(this, ("X: " + lage(true)).toUtf8().constData(), "Label3"), 1, 0);
    raster->addWidget(Text(this, ("Y: " + lage(false)).toUtf8().constData(), "Label5"), 1, 1);
    raster->addWidget(x_, 2, 0);
    raster->addWidget(Text(this, "mm"), 2, 1);
    raster->addWidget(y_, 3, 0);
    raster->addWidget(Text(this, "mm"), 3, 1);
    raster->addWidget(ok_, 4, 0);
    // In absolute mode an emptied field returns to the row's current position, in relative mode to
    // 0; the mode is read when the field is left, not when the closure is built.
    auto vorgabe = [this](bool x) {
        return [this, x] { return absolut_->isChecked() ? lage(x) : QString("0"); };
    };
    ZahlenFeldEinrichten(x_, vorgabe(true), FokusAuf(ok_));
    ZahlenFeldEinrichten(y_, vorgabe(false), FokusAuf(ok_));
    // The radio buttons share a parent and are exclusive, so choosing Absolut unchecks Relativ and
    // this fires on every switch, resetting both fields to the new mode's defaults.
    connect(relativ_, &QRadioButton::toggled, this, [this, vorgabe](bool) {
        x_->setText(vorgabe(true)());
        y_->setText(vorgabe(false)());
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        okAusfuehren([this] {
            const Genau x = FeldZahl(x_), y = FeldZahl(y_);
            PunktVerschieben(k_.z.tabelle, zeile_, absolut_->isChecked(), x, y);
            k_.anzeige.neuZeichnen();
        });
    });
}

QString Punkte::lage(bool x) const {
    const Punkttabelle& t = k_.z.tabelle;
    // A row that is not a point row yields "0" instead of reading positions from it.
    if (!IstPunktzeile(t, zeile_)) return "0";
    return ZahlAnzeige(x ? PunktPositionX(t, zeile_) : PunktPositionY(t, zeile_));
}

}  // namespace kelvano
