// Der eine Tastenfilter aller Zahlenfelder: nur Ziffern, "-", Komma; ganzer Text beim Betreten
// markiert.
#pragma once

#include <QObject>

class QLineEdit;

namespace kelvano {

// Ein einziges Filterobjekt für alle Zahlenfelder aller Dialoge; es gehört der QApplication.
class ZahlenFeld final : public QObject {
    Q_OBJECT

  public:
    // Das gemeinsame Filterobjekt (wird beim ersten Aufruf als Kind der QApplication angelegt)
    static ZahlenFeld& gemeinsam();
    // Macht feld zu einem Zahlenfeld
    static void installieren(QLineEdit* feld);

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    explicit ZahlenFeld(QObject* eltern);
};

}  // namespace kelvano
