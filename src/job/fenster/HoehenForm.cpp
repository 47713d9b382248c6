// Höhenfenster: drei Listen, Feld Text1, Automatik aus den Farben, Ok schreibt ZPos.
#include "job/fenster/HoehenForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/fenster/ZahlenFeld.h"

namespace kelvano {

HoehenForm::HoehenForm(Befehlskontext& k, QWidget* werkzeugKnopf, QWidget* eltern)
    : Auftragsfenster(k, werkzeugKnopf, eltern) {
    setObjectName("HoehenForm");
    setWindowTitle("Opjekte höhen zuweisung");
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label6_ = new QLabel(this);
    label6_->setObjectName("Label6");
    // One grid holds all three lists: headers in row 0, lists in row 1, list i in column i. liste
    // holds the addresses of the members, so the loop assigns list1_ to list3_.
    auto* listen = new QGridLayout;
    const char* koepfe[3] = {"Objekt Nr.", "Objekt höhe", "Farbe"};
    QListWidget** liste[3] = {&list1_, &list2_, &list3_};
    for (int i = 0; i < 3; ++i) {
        auto* kopf = new QLabel(koepfe[i], this);
        kopf->setObjectName(QString("Kopf%1").arg(i + 1));
        *liste[i] = new QListWidget(this);
        (*liste[i])->setObjectName(QString("List%1").arg(i + 1));
        listen->addWidget(kopf, 0, i);
        listen->addWidget(*liste[i], 1, i);
    }
    // Höhe und Farbe folgen nur der Auswahl in List1
    list2_->setEnabled(false);
    list3_->setEnabled(false);
    text1_ = new QLineEdit(this);
    text1_->setObjectName("Text1");
    ZahlenFeld::installieren(text1_);
    auto* text1Kopf = new QLabel("Höhen angaben  ", this);
    text1Kopf->setObjectName("Label5");
    auto* rahmen = new QGroupBox("Höhenzuweisung :", this);
    rahmen->setObjectName("Frame1");
    check1_ = new QCheckBox("Automatisch", rahmen);
    check1_->setObjectName("Check1");
    check2_ = new QCheckBox("Gleiche Farben = Gleiche Höhen", rahmen);
    check2_->setObjectName("Check2");
    auto* rahmenAnordnung = new QVBoxLayout(rahmen);
    rahmenAnordnung->addWidget(check1_);
    rahmenAnordnung->addWidget(check2_);
    ok_ = new QPushButton("Ok", this);
    ok_->setObjectName("Command1");
    auto* abbrechen = new QPushButton("Abbrechen", this);
    abbrechen->setObjectName("Command2");

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(label1_);
    anordnung->addLayout(listen);
    auto* feld = new QHBoxLayout;
    feld->addWidget(text1Kopf);
    feld->addWidget(text1_);
    anordnung->addLayout(feld);
    anordnung->addWidget(rahmen);
    anordnung->addWidget(label6_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ok_);
    knoepfe->addWidget(abbrechen);
    anordnung->addLayout(knoepfe);

    // list1_ and text1_ go through eventFilter for Enter navigation. A new selection in list1_
    // reaches gewaehlt, which loads the row's height into text1_. Each text change reaches
    // textGeaendert, which writes it into zeilen_.
    list1_->installEventFilter(this);
    text1_->installEventFilter(this);
    connect(list1_, &QListWidget::currentRowChanged, this, &HoehenForm::gewaehlt);
    connect(text1_, &QLineEdit::textChanged, this, &HoehenForm::textGeaendert);
    connect(check1_, &QCheckBox::toggled, this, &HoehenForm::automatisch);
    connect(check2_, &QCheckBox::toggled, this, [this](bool an) {
        // Solange "Automatisch" an ist, bleibt auch "Gleiche Farben" an
        if (!an && check1_->isChecked()) check2_->setChecked(true);
    });
    // Only Ok writes zeilen_ into the table. Abbrechen just closes, and the next fuellen rebuilds
    // zeilen_ from HoehenOeffnen.
    connect(ok_, &QPushButton::clicked, this, [this] {
        HoehenSchreiben(k_.z.tabelle, zeilen_);
        close();
    });
    connect(abbrechen, &QPushButton::clicked, this, &QWidget::close);
}

void HoehenForm::fuellen() {
    HoehenAnfang a = HoehenOeffnen(k_.z, k_.ui);
    zeilen_ = std::move(a.zeilen);
    dicke_ = a.dicke;
    label1_->setText(QString::fromStdString(a.label1));
    label6_->setText(QString::fromStdString(a.label6));
    ok_->setEnabled(a.okFrei);
    // The blockers last until the end of fuellen, so resetting the boxes and clearing the lists
    // and the field calls none of automatisch, gewaehlt or textGeaendert. The preselection below
    // therefore emits nothing, and gewaehlt is called by hand. Its setText on the blocked text1_
    // shows the height without entering it into zeilen_.
    const QSignalBlocker sperre1(check1_), sperre2(check2_), sperre3(list1_), sperre4(text1_);
    check1_->setChecked(false);
    check2_->setChecked(false);
    list1_->setEnabled(true);
    text1_->setEnabled(true);
    text1_->clear();
    list1_->clear();
    list3_->clear();
    for (const HoehenZeile& z : zeilen_) {
        list1_->addItem(QString::fromStdString(z.objekt));
        list3_->addItem(QString::fromStdString(z.farbe));
    }
    listeZeigen();
    // -1 drops any selection left over from the previous open in all three lists.
    for (QListWidget* l : {list1_, list2_, list3_}) l->setCurrentRow(-1);
    if (a.gewaehlt) {
        list1_->setCurrentRow(*a.gewaehlt);
        gewaehlt(*a.gewaehlt);
    }
}

// Rebuilds list2_ from zeilen_ after a height changes and restores the selected row index. clear()
// resets currentRow, so the row is read first.
void HoehenForm::listeZeigen() {
    const int zeile = list2_->currentRow();
    list2_->clear();
    for (const HoehenZeile& z : zeilen_) list2_->addItem(QString::fromStdString(z.hoehe));
    list2_->setCurrentRow(zeile);
}

// If the row is already current, currentRowChanged would not fire, so gewaehlt is called directly.
// Otherwise the signal calls it.
void HoehenForm::zeileWaehlen(int zeile) {
    if (list1_->currentRow() == zeile)
        gewaehlt(zeile);
    else
        list1_->setCurrentRow(zeile);
}

// list2_ and list3_ follow even -1, which clears their selection. Only a valid row is then read
// from zeilen_.
void HoehenForm::gewaehlt(int zeile) {
    list2_->setCurrentRow(zeile);
    list3_->setCurrentRow(zeile);
    if (zeile < 0 || zeile >= static_cast<int>(zeilen_.size())) return;
    // Ändert das den Text, zählt es als Eingabe (mit "Gleiche Farben" für die ganze Farbe)
    text1_->setText(QString::fromStdString(zeilen_[static_cast<size_t>(zeile)].hoehe));
}

// Input with no selected row is dropped. check2_ is passed on as the "Gleiche Farben" flag.
void HoehenForm::textGeaendert(const QString& text) {
    const int zeile = list1_->currentRow();
    if (zeile < 0) return;
    HoeheEintragen(zeilen_, zeile, text.toStdString(), check2_->isChecked());
    listeZeigen();
}

// Turning it on computes every height from dicke_ through HoehenAutomatisch and forces check2_ on;
// the lambda on check2_ keeps it on while check1_ is checked. In both states list1_ and text1_ are
// enabled only when automatic mode is off. Row 0 is then selected again, so text1_ shows the first
// row's height.
void HoehenForm::automatisch(bool an) {
    if (an) {
        ok_->setFocus(Qt::OtherFocusReason);
        check2_->setChecked(true);
        HoehenAutomatisch(zeilen_, dicke_);
        listeZeigen();
    }
    list1_->setEnabled(!an);
    text1_->setEnabled(!an);
    if (!zeilen_.empty()) zeileWaehlen(0);
}

// NaechsteZeile gets the current row and the row count. With no selection, the current row is -1.
void HoehenForm::sorthoehen() {
    zeileWaehlen(NaechsteZeile(list1_->currentRow(), static_cast<int>(zeilen_.size())));
}

// An emptied text1_ becomes "0" when it loses focus, and textGeaendert enters that for the current
// row. Enter is ignored while Automatisch is on. Enter in list1_ moves to text1_. In text1_, Enter
// selects the next row and returns to list1_; on the last row it goes to Ok and back to row 0
// (with 3 rows, row 2 gives 2 + 1 >= 3). Returning true swallows the key.
bool HoehenForm::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == text1_ && ereignis->type() == QEvent::FocusOut && text1_->text().isEmpty())
        text1_->setText("0");
    if (!IstEnter(ereignis) || check1_->isChecked()) return false;
    if (objekt == list1_) {
        text1_->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (objekt == text1_) {
        const int zeile = list1_->currentRow();
        if (zeile + 1 >= static_cast<int>(zeilen_.size())) {
            ok_->setFocus(Qt::TabFocusReason);
            if (!zeilen_.empty()) zeileWaehlen(0);
        } else {
            zeileWaehlen(zeile + 1);
            list1_->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    return false;
}

}  // namespace kelvano
