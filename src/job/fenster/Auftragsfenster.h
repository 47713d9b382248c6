// Gemeinsames der drei Auftragsfenster: fester Rahmen, Sperre des Hauptfensters, Fokus danach.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/Befehlskontext.h"

namespace kelvano {

class Auftragsfenster : public QWidget {
    Q_OBJECT

  public:
    // folgeFokus: bekommt den Fokus, wenn das Fenster schließt (ein Knopf des Hauptfensters
    // oder das Hauptfenster selbst); darf fehlen
    Auftragsfenster(Befehlskontext& k, QWidget* folgeFokus, QWidget* eltern);

    // Füllt und zeigt das Fenster. hauptfensterSperren: vom Menü oder Werkzeugknopf geöffnet
    // (vom Kontextmenü bleibt das Hauptfenster bedienbar)
    void oeffnen(bool hauptfensterSperren);

  protected:
    virtual void fuellen() = 0;
    void closeEvent(QCloseEvent* ereignis) override;
    // Enter oder Return?
    static bool IstEnter(QEvent* ereignis);

    Befehlskontext& k_;

  private:
    QPointer<QWidget> folgeFokus_;
    bool sperrt_ = false;
};

}  // namespace kelvano
