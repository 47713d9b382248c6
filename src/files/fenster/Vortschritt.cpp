// Fortschrittsfenster "Vortschritt": zeigt ErstesObjekt und ZweitesObjekt, nimmt "abbrechen" an.
#include "files/fenster/Vortschritt.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace kelvano {

// Both bars start with range 0..1 and value 0. The button only sets the abort flag. The size is
// fixed after the layout settles, with a width of at least 420 px. The timer is created stopped
// and runs only from zeigen to schliessen.
Vortschritt::Vortschritt(QWidget* eltern)
    // Fester Rahmen ohne Systemmenü und Knöpfe, immer im Vordergrund
    : QWidget(eltern, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setObjectName("Vortschritt");
    setWindowTitle("Bitte warten es werden Objekte zusammengefast");
    erstesBalken_ = new QProgressBar(this);
    erstesBalken_->setObjectName("ErstesObjektBalken");
    zweitesBalken_ = new QProgressBar(this);
    zweitesBalken_->setObjectName("ZweitesObjektBalken");
    for (QProgressBar* balken : {erstesBalken_, zweitesBalken_}) {
        balken->setRange(0, 1);
        balken->setValue(0);
    }
    abbrechen_ = new QPushButton("abbrechen", this);
    abbrechen_->setObjectName("AbbrechenBTN");
    // Nothing stops here; the flag takes effect only when a caller polls abgebrochen().
    connect(abbrechen_, &QPushButton::clicked, this, [this] { VerbindenAbbrechen_ = true; });
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(erstesBalken_);
    anordnung->addWidget(zweitesBalken_);
    anordnung->addWidget(abbrechen_, 0, Qt::AlignHCenter);
    setMinimumWidth(420);
    adjustSize();
    setFixedSize(size());
    takt_ = new QTimer(this);
    takt_->setObjectName("Takt");
    takt_->setInterval(300);
    connect(takt_, &QTimer::timeout, this, &Vortschritt::takt);
}

void Vortschritt::zeigen() {
    VerbindenAbbrechen_ = false;
    ErstesObjekt_ = ZweitesObjekt_ = n_ = 0;
    // One tick before show puts the zeroed values (maximum 1, value 0) on the bars, so no values
    // from an earlier run appear.
    takt();
    show();
    takt_->start();
    // Das Fenster zeichnet sich, bevor die Schleifen beginnen
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Only stores the values; the bars change at the next 300-ms tick, so frequent calls cause no
// painting.
void Vortschritt::werte(int erstesObjekt, int zweitesObjekt, int n) {
    ErstesObjekt_ = erstesObjekt;
    ZweitesObjekt_ = zweitesObjekt;
    n_ = n;
}

void Vortschritt::schliessen() {
    takt_->stop();
    hide();
}

void Vortschritt::takt() {
    // Ein Balken braucht einen Höchstwert über 0; Werte außerhalb zeigt er nicht
    const int hoechst = std::max(n_, 1);
    erstesBalken_->setMaximum(hoechst);
    zweitesBalken_->setMaximum(hoechst);
    // The outer loop can end with ErstesObjekt at n+1; with n_ = 5 and ErstesObjekt_ = 6 the bar
    // shows 5, and the stored value is capped too.
    if (ErstesObjekt_ > n_) ErstesObjekt_ = n_;
    erstesBalken_->setValue(std::clamp(ErstesObjekt_, 0, hoechst));
    zweitesBalken_->setValue(std::clamp(ZweitesObjekt_, 0, hoechst));
}

}  // namespace kelvano
