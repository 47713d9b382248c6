// Meldungsfenster und Mauszeiger der Oberfläche mit Qt.
#include "platform/qt/QtOberflaeche.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QThread>

namespace kelvano {
namespace {

// Symbol::Keins, and any value not listed, fall through to NoIcon.
QMessageBox::Icon Bild(Symbol symbol) {
    switch (symbol) {
        case Symbol::Information:
            return QMessageBox::Information;
        case Symbol::Frage:
            return QMessageBox::Question;
        case Symbol::Warnung:
            return QMessageBox::Warning;
        case Symbol::Kritisch:
            return QMessageBox::Critical;
        case Symbol::Keins:
            break;
    }
    return QMessageBox::NoIcon;
}

// Codes 5 and 15 both give the four-way arrow; any unlisted code, for example 4, gives the plain
// arrow.
Qt::CursorShape Zeigerform(int form) {
    switch (form) {
        case 1:
            return Qt::ArrowCursor;
        case 2:
            return Qt::CrossCursor;
        case 3:
            return Qt::IBeamCursor;
        case 5:
            return Qt::SizeAllCursor;
        case 11:
            return Qt::WaitCursor;
        case 12:
            return Qt::ForbiddenCursor;
        case 13:
            return Qt::BusyCursor;
        case 15:
            return Qt::SizeAllCursor;
        default:
            return Qt::ArrowCursor;
    }
}

// Meldungsfenster über dem Elternfenster, solange das zu sehen ist. Ohne sichtbares
// Elternfenster (beim Start steht das Hauptfenster noch nicht auf dem Bildschirm) rückt es in
// die Mitte des Hauptbildschirms, statt über dem unsichtbaren Fenster in einer Ecke zu stehen.
class Meldungsfenster : public QMessageBox {
  public:
    // An invisible parent is passed as nullptr, which makes showEvent centre the box on the
    // primary screen.
    Meldungsfenster(Symbol symbol, const std::string& titel, const std::string& text,
                    QWidget* eltern)
        : QMessageBox(Bild(symbol), QString::fromStdString(titel), QString::fromStdString(text),
                      QMessageBox::NoButton, eltern && eltern->isVisible() ? eltern : nullptr) {}

  protected:
    void showEvent(QShowEvent* ereignis) override {
        // Erst hier steht die endgültige Größe fest; das Fenster ist noch nicht auf dem Schirm
        QMessageBox::showEvent(ereignis);
        // With a parent, Qt places the box itself. Spontaneous show events come from the window
        // system, for example restoring a minimised box, and must not re-centre it.
        if (parentWidget() || ereignis->spontaneous()) return;
        if (QScreen* schirm = QGuiApplication::primaryScreen()) {
            QRect lage = frameGeometry();
            // frameGeometry includes the window frame, so the whole window is centred within the
            // screen area left free by panels.
            lage.moveCenter(schirm->availableGeometry().center());
            move(lage.topLeft());
        }
    }
};

}  // namespace

QtOberflaeche::QtOberflaeche(QWidget* eltern) : eltern_(eltern) {
    // Starting the timer here means ereignisseVerarbeiten skips any call made within 15 ms of
    // construction.
    seitEreignissen_.start();
}

void QtOberflaeche::meldung(const std::string& text, const std::string& titel, Symbol symbol) {
    Meldungsfenster box(symbol, titel, text, eltern_);
    box.setObjectName("Meldung");
    box.addButton("OK", QMessageBox::AcceptRole);
    // While the box is open, an active override cursor becomes an arrow. Afterwards the wait
    // cursor comes back only if mauszeigerSetzen last set form 11; after any other form, the arrow
    // stays.
    if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (QApplication::overrideCursor() && zeigerGesetzt_)
        QApplication::changeOverrideCursor(Qt::WaitCursor);
}

bool QtOberflaeche::frageJaNein(const std::string& text, const std::string& titel, Symbol symbol) {
    Meldungsfenster box(symbol, titel, text, eltern_);
    box.setObjectName("Frage");
    QPushButton* ja = box.addButton("Ja", QMessageBox::YesRole);
    QPushButton* nein = box.addButton("Nein", QMessageBox::NoRole);
    // Enter picks Ja and Escape picks Nein. Only a click on Ja makes the result true.
    box.setDefaultButton(ja);
    box.setEscapeButton(nein);
    if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (QApplication::overrideCursor() && zeigerGesetzt_)
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    return box.clickedButton() == ja;
}

void QtOberflaeche::ereignisseVerarbeiten() {
    // Calls closer than 15 ms apart return at once. A loop calling every 1 ms therefore processes
    // events on roughly every fifteenth call.
    if (seitEreignissen_.elapsed() < 15) return;
    QCoreApplication::processEvents();
    seitEreignissen_.restart();
}

void QtOberflaeche::mauszeigerSetzen(int form) {
    // Qt keeps override cursors on a stack, so form 0 pops every entry; a single restore would
    // only remove the top one.
    if (form == 0) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        zeigerGesetzt_ = false;
        return;
    }
    // Changing the top entry instead of pushing a new one keeps repeated calls from growing the
    // stack.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Zeigerform(form));
    else
        QApplication::setOverrideCursor(Zeigerform(form));
    // Records whether the wait cursor is current, so meldung and frageJaNein know whether to bring
    // it back.
    zeigerGesetzt_ = form == 11;
}

void QtOberflaeche::pause(int millisekunden) {
    // Blocks the calling thread without processing any events.
    if (millisekunden > 0) QThread::msleep(static_cast<unsigned long>(millisekunden));
}

}  // namespace kelvano
