// Maus freigeben und Fenster im Vordergrund.
#include "platform/qt/Fensterhilfen.h"

#include <QWidget>

namespace kelvano {

// Releases whichever widgets currently hold the mouse and keyboard grabs; with no grabber, both
// steps do nothing.
void MausFreigeben() {
    if (QWidget* greifer = QWidget::mouseGrabber()) greifer->releaseMouse();
    if (QWidget* tasten = QWidget::keyboardGrabber()) tasten->releaseKeyboard();
}

void FensterImVordergrund(QWidget* fenster) {
    if (!fenster || fenster->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
    const QRect lage = fenster->geometry();
    const bool sichtbar = fenster->isVisible();
    // Changing window flags hides the widget and may move it. The saved geometry is therefore
    // restored, and the window is shown again only if it was visible before.
    fenster->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    fenster->setGeometry(lage);
    if (sichtbar) fenster->show();
}

}  // namespace kelvano
