// Materialfenster: sechs mm-Felder, OK schreibt die Kopfzeile, Knopf zur Referenzfahrt.
#include "job/fenster/MaterialdatenFor.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/fenster/ZahlenFeld.h"

namespace kelvano {
namespace {

// Labels in field order: thickness, width, length, then X, Y and Z of the reference point. fuellen
// and ok use the same index into MaterialFelder, and positionenUebernehmen fills indexes 3 to 5.
constexpr const char* Beschriftungen[6] = {
    "Dicke des Werkstückes :",      "Breite des Werkstückes :",
    " Länge des Werkstückes :",     "X Position vom Referenzpunkt :",
    "Y Position vom Referenzpunkt", "Z Position vom  Referenzpunkt",
};

}  // namespace

// Rows 0 to 5 hold a label and a field, row 6 the note, row 7 the buttons. Each field starts at
// "0" and runs through eventFilter for Enter and empty input.
MaterialdatenFor::MaterialdatenFor(Befehlskontext& k, Referenzlauf& lauf, QWidget* hoehenKnopf,
                                   QWidget* eltern)
    : Auftragsfenster(k, hoehenKnopf, eltern), lauf_(lauf) {
    setObjectName("MaterialdatenFor");
    setWindowTitle("Daten des verwendeten Materials");
    auto* raster = new QGridLayout(this);
    for (int i = 0; i < 6; ++i) {
        auto* beschriftung = new QLabel(Beschriftungen[i], this);
        beschriftung->setObjectName(QString("Label1_%1").arg(i));
        auto* feld = new QLineEdit("0", this);
        feld->setObjectName(QString("Text1_%1").arg(i));
        ZahlenFeld::installieren(feld);
        feld->installEventFilter(this);
        raster->addWidget(beschriftung, i, 0);
        raster->addWidget(feld, i, 1);
        felder_[static_cast<size_t>(i)] = feld;
    }
    auto* hinweis = new QLabel(" Alle angaben in mm (Millimeter)", this);
    hinweis->setObjectName("Label2");
    raster->addWidget(hinweis, 6, 0, 1, 2);
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("Command1");
    auto* abbrechen = new QPushButton("Abbrechen", this);
    abbrechen->setObjectName("Command2");
    referenz_ = new QPushButton("anfahren der Referenzpunkte", this);
    referenz_->setObjectName("Command3");
    referenz_->setToolTip("Anfahren der X Y Z Position vom Referenzpunkt manuell");
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ok_);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(referenz_);
    raster->addLayout(knoepfe, 7, 0, 1, 2);

    connect(ok_, &QPushButton::clicked, this, &MaterialdatenFor::ok);
    // Cancel clears ReferenzAufruf and writes nothing into the table.
    connect(abbrechen, &QPushButton::clicked, this, [this] {
        lauf_.ReferenzAufruf = 0;
        close();
    });
    // Starts the reference run. Measured positions come back through lauf_.positionenUebernehmen,
    // which fuellen sets on each open.
    connect(referenz_, &QPushButton::clicked, this,
            [this] { ReferenzpunkteAnfahren(lauf_, k_.ui, k_.fenster); });
}

// The callback captures this, and lauf_ outlives the window, so the callback is cleared here as
// well as in closeEvent.
MaterialdatenFor::~MaterialdatenFor() {
    lauf_.positionenUebernehmen = nullptr;
}

// OK and the reference button are enabled only when the table is not empty. The callback is set on
// every open and cleared in closeEvent, so measured values reach the fields only while the window
// is open.
void MaterialdatenFor::fuellen() {
    const bool frei = !k_.z.tabelle.leer();
    ok_->setEnabled(frei);
    referenz_->setEnabled(frei);
    MaterialFelder werte = MaterialFelderLesen(k_.z.tabelle);
    for (size_t i = 0; i < felder_.size(); ++i)
        felder_[i]->setText(QString::fromStdString(werte[i]));
    lauf_.positionenUebernehmen = [this](const std::string& x, const std::string& y,
                                         const std::string& z) {
        positionenUebernehmen(QString::fromStdString(x), QString::fromStdString(y),
                              QString::fromStdString(z));
    };
    felder_[0]->setFocus(Qt::OtherFocusReason);
}

void MaterialdatenFor::positionenUebernehmen(const QString& x, const QString& y, const QString& z) {
    felder_[3]->setText(x);
    felder_[4]->setText(y);
    felder_[5]->setText(z);
}

// Collects the six texts in field order and hands them to MaterialUebernehmen before clearing
// ReferenzAufruf.
void MaterialdatenFor::ok() {
    MaterialFelder werte;
    for (size_t i = 0; i < felder_.size(); ++i) werte[i] = felder_[i]->text().toStdString();
    MaterialUebernehmen(k_, werte);
    lauf_.ReferenzAufruf = 0;
    close();
}

// Only the six QLineEdit fields carry this filter. An emptied field becomes "0" when it loses
// focus. Enter moves to the next field, and from the last one (index 5) to OK. Returning true
// swallows the key.
bool MaterialdatenFor::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (!feld) return false;
    if (ereignis->type() == QEvent::FocusOut && feld->text().isEmpty()) feld->setText("0");
    if (IstEnter(ereignis)) {
        // Enter: zum nächsten Feld, nach dem letzten auf "OK"
        size_t i = 0;
        while (i < felder_.size() && felder_[i] != feld) ++i;
        if (i + 1 < felder_.size())
            felder_[i + 1]->setFocus(Qt::TabFocusReason);
        else
            ok_->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// Runs for OK, Cancel and the title-bar close alike. The base class then unlocks the main window
// and passes focus to hoehenKnopf.
void MaterialdatenFor::closeEvent(QCloseEvent* ereignis) {
    // Geschlossen ist kein Messen mehr möglich: die Handsteuerung schreibt nicht ins Leere
    lauf_.ReferenzAufruf = 0;
    lauf_.positionenUebernehmen = nullptr;
    Auftragsfenster::closeEvent(ereignis);
}

}  // namespace kelvano
