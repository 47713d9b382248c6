// PLATZHALTER
#pragma once
#include <QWidget>
#include "core/Hauptfenster.h"
#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"
namespace kelvano {
class Zeichenansicht : public QWidget {
    Q_OBJECT
public:
    Zeichenansicht(Programmzustand& z, Oberflaeche&, Hauptfenster&, QWidget* e) : QWidget(e), z_(z) {
        auto* p = new QWidget(this); p->setObjectName("Picture1"); p->setAutoFillBackground(true);
        QPalette pal = p->palette(); pal.setColor(QPalette::Window, Qt::white); p->setPalette(pal); p->resize(400, 300);
    }
    void neuZeichnen() {}
    void zoomSeite() {}
    void zoomPlus() {}
    void zoomMinus() {}
    void zoomObjekt() {}
    void zoomModusStarten() {}
    void meldungsfeld(const QString&) {}
    void ansichtZuruecksetzen() {}
private:
    Programmzustand& z_;
};
}
