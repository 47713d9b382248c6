// Auftragsfenster: Öffnen mit oder ohne Sperre, Freigabe und Fokus auf jedem Weg hinaus.
#include "job/fenster/Auftragsfenster.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace kelvano {

Auftragsfenster::Auftragsfenster(Befehlskontext& k, QWidget* folgeFokus, QWidget* eltern)
    // Fester Rahmen mit Schließfeld, ohne Minimieren und Maximieren
    : QWidget(eltern, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      k_(k),
      folgeFokus_(folgeFokus) {}

// fuellen runs before the size is fixed, so the window fits its new contents. sperrt_ stops a
// second open from locking again, so the single unlock in closeEvent balances the lock.
void Auftragsfenster::oeffnen(bool hauptfensterSperren) {
    fuellen();
    if (hauptfensterSperren && !sperrt_) {
        k_.bedienung.sperren(true);
        sperrt_ = true;
    }
    adjustSize();
    setFixedSize(sizeHint());
    show();
    raise();
    activateWindow();
}

// Unlocks only if this window did the locking. folgeFokus_ is a QPointer and is null once that
// widget is gone. Its window is activated first, so the focus change takes effect in the window
// that becomes active.
void Auftragsfenster::closeEvent(QCloseEvent* ereignis) {
    if (sperrt_) {
        sperrt_ = false;
        k_.bedienung.sperren(false);
    }
    ereignis->accept();
    if (folgeFokus_) {
        folgeFokus_->window()->activateWindow();
        folgeFokus_->setFocus(Qt::OtherFocusReason);
    }
}

bool Auftragsfenster::IstEnter(QEvent* ereignis) {
    if (ereignis->type() != QEvent::KeyPress) return false;
    int taste = static_cast<QKeyEvent*>(ereignis)->key();
    return taste == Qt::Key_Return || taste == Qt::Key_Enter;
}

}  // namespace kelvano
