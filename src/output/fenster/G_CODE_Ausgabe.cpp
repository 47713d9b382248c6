// Dialog G_CODE_Ausgabe: Felder mit Tastenfilter, Freigaben der Verschiebung, "OK" schreibt.
#include "output/fenster/G_CODE_Ausgabe.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/fenster/ZahlenFeld.h"

namespace kelvano {

G_CODE_Ausgabe::G_CODE_Ausgabe(Befehlskontext& k, GCodeOptionen& optionen, QWidget* eltern)
    : QDialog(eltern), k_(k), optionen_(optionen) {
    setObjectName("G_CODE_Ausgabe");
    setWindowTitle("G - Code speichern");
    setModal(false);

    auto* spalte = new QVBoxLayout(this);
    // Indices 0–2 are the offset X, Y and Z, and 3–4 are the park X and Y. oeffnen and eingaben
    // rely on this order in their arrays. Labels go in column 0, fields in column 1.
    auto feld = [&](int i, QGridLayout* gitter, int zeile, const char* beschriftung) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString("Text1_%1").arg(i));
        ZahlenFeld::installieren(e);
        // Enter springt zu "OK"; ein leeres Feld wird beim Verlassen "0"
        connect(e, &QLineEdit::returnPressed, this, [this] { ok_->setFocus(); });
        connect(e, &QLineEdit::editingFinished, e, [e] {
            if (e->text().isEmpty()) e->setText("0");
        });
        gitter->addWidget(new QLabel(beschriftung, this), zeile, 0);
        gitter->addWidget(e, zeile, 1);
        Text1_[i] = e;
    };

    auto* verschiebung = new QGroupBox("Nullpunktverschiebung  für G92 oder L54", this);
    verschiebung->setObjectName("Frame1");
    auto* gv = new QGridLayout(verschiebung);
    // Both buttons share the group box as parent, so Qt keeps them mutually exclusive: checking
    // one unchecks the other.
    fraeserdurchmesser_ = new QRadioButton("Fräserdurchmesser", verschiebung);
    fraeserdurchmesser_->setObjectName("Option1_0");
    kordinaten_ = new QRadioButton("Kordinaten", verschiebung);
    kordinaten_->setObjectName("Option1_1");
    gv->addWidget(fraeserdurchmesser_, 0, 0, 1, 2);
    gv->addWidget(kordinaten_, 1, 0, 1, 2);
    feld(0, gv, 2, "X :");
    feld(1, gv, 3, "Y :");
    feld(2, gv, 4, "Z :");
    auto* hinweis =
        new QLabel("Bitte R3 = Z angegen (z.B. -20)Achtung Vorzeichen nicht vergessen", this);
    hinweis->setObjectName("HinweisZ");
    hinweis->setWordWrap(true);
    gv->addWidget(hinweis, 5, 0, 1, 2);
    spalte->addWidget(verschiebung);

    auto* park = new QGroupBox("Parkposition", this);
    park->setObjectName("Frame2");
    auto* gp = new QGridLayout(park);
    feld(3, gp, 0, "X :");
    feld(4, gp, 1, "Y :");
    spalte->addWidget(park);

    g40_ = new QCheckBox("G41 / G42 in G40 ausgeben", this);
    g40_->setObjectName("Check1");
    drehen_ = new QCheckBox("Kordinaten drehen X = - X /  Y = Z /  Z =Y", this);
    drehen_->setObjectName("Check2");
    m23_ = new QCheckBox("ZAchse in M 23 22", this);
    m23_->setObjectName("Check3");
    for (QCheckBox* c : {g40_, drehen_, m23_}) spalte->addWidget(c);

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("Command1");
    // Enter auf dem Knopf drückt ihn (autoDefault); die Felder springen mit Enter nur zu ihm
    ok_->setAutoDefault(true);
    spalte->addWidget(ok_);

    // clicked fires only for user clicks, not for setChecked, which is why oeffnen calls
    // freigabenSetzen itself.
    connect(fraeserdurchmesser_, &QRadioButton::clicked, this, &G_CODE_Ausgabe::freigabenSetzen);
    connect(kordinaten_, &QRadioButton::clicked, this, &G_CODE_Ausgabe::freigabenSetzen);
    connect(ok_, &QPushButton::clicked, this, &G_CODE_Ausgabe::ok);
}

void G_CODE_Ausgabe::oeffnen(const GCodeZiel& ziel) {
    // The target is kept with the dialog, so "OK" still writes to the file that was current when
    // the dialog was opened.
    ziel_ = ziel;
    // The fields are refilled from the table and the options every time the dialog opens,
    // replacing earlier unsaved input.
    const GCodeEingaben e = GCodeVorbelegung(k_.z.tabelle, optionen_);
    const std::string* texte[] = {&e.x, &e.y, &e.z, &e.parkX, &e.parkY};
    for (int i = 0; i < 5; ++i) Text1_[i]->setText(QString::fromStdString(*texte[i]));
    (e.fraeserdurchmesser ? fraeserdurchmesser_ : kordinaten_)->setChecked(true);
    g40_->setChecked(e.g40);
    drehen_->setChecked(e.drehen);
    m23_->setChecked(e.m23);
    // Needed here because setChecked above emits no clicked signal.
    freigabenSetzen();
    // The dialog is not modal, so it may already be open; raise and activateWindow bring it to the
    // front.
    show();
    raise();
    activateWindow();
}

void G_CODE_Ausgabe::freigabenSetzen() {
    // Only X and Y of the offset depend on the choice; Z and the park fields always stay editable.
    const bool frei = kordinaten_->isChecked();
    Text1_[0]->setEnabled(frei);
    Text1_[1]->setEnabled(frei);
}

GCodeEingaben G_CODE_Ausgabe::eingaben() const {
    GCodeEingaben e;
    std::string* texte[] = {&e.x, &e.y, &e.z, &e.parkX, &e.parkY};
    // The raw texts are passed on; checking and converting them is left to GCodeAusgabeOk.
    for (int i = 0; i < 5; ++i) *texte[i] = Text1_[i]->text().toStdString();
    e.fraeserdurchmesser = fraeserdurchmesser_->isChecked();
    e.g40 = g40_->isChecked();
    e.drehen = drehen_->isChecked();
    e.m23 = m23_->isChecked();
    return e;
}

void G_CODE_Ausgabe::keyPressEvent(QKeyEvent* ereignis) {
    const int taste = ereignis->key();
    // Returning before the base call keeps QDialog from pressing its default button. Other keys,
    // such as Escape, still reach QDialog.
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) return;
    QDialog::keyPressEvent(ereignis);
}

void G_CODE_Ausgabe::ok() {
    // When GCodeAusgabeOk returns false the dialog stays open for corrections. close only hides
    // it, so oeffnen can show it again.
    if (GCodeAusgabeOk(k_, optionen_, eingaben(), ziel_)) close();
}

}  // namespace kelvano
