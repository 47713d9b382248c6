// Eigenschaftenfenster: zeigt die Daten der ersten Zeile des Objekts, schließt bei jedem Loslassen.
#include "view/fenster/Kontext_Picture.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include "core/Zahlen.h"
#include "view/Bild.h"

namespace kelvano {

namespace {

// Caption i belongs to the value label werte_[i], in the same grid row.
constexpr const char* Beschriftungen[8] = {
    "Objekt  :",      "Objekt höhe :",   "Werkzeug :",       "Durchmesser :",
    "X Y Vorschub :", "Z    Vorschub :", "Z   Zustellung :", "Kontur  :",
};
constexpr const char* ToolTipEnde = "linke Maustaste Ende";

// A Korektur cell with value 1 gives "rechts" and 2 gives "links". Anything else, including 0 or
// unreadable text, gives "keine".
std::string KonturText(const std::string& korektur) {
    double seite = ZellZahl(korektur);
    if (seite == 1) return "rechts";
    if (seite == 2) return "links";
    return "keine";
}

}  // namespace

// Opens as its own top-level window that stays on top. Menu actions close first, which releases
// the lock through closeEvent, and then emit their signal.
Kontext_Picture::Kontext_Picture(const Programmzustand& z, Bedienung& hf, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), z_(z), hf_(hf) {
    setObjectName("Kontext_Picture");
    setWindowTitle("Eigenschaften");
    setToolTip(ToolTipEnde);

    auto* menue = new QMenuBar(this);
    QMenu* bearbeiten = menue->addMenu("Bearbeiten");
    bearbeiten->addAction("Werkzeuge", this, [this] {
        close();
        emit werkzeugeGewuenscht();
    });
    bearbeiten->addAction("Höhen", this, [this] {
        close();
        emit hoehenGewuenscht();
    });

    auto* rahmen = new QFrame(this);
    rahmen->setObjectName("Frame1");
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setToolTip(ToolTipEnde);
    // The frame and every label filter their events, so a mouse release on any of them closes the
    // window.
    rahmen->installEventFilter(this);
    auto* raster = new QGridLayout(rahmen);
    for (int i = 0; i < 8; ++i) {
        auto* text = new QLabel(Beschriftungen[i], rahmen);
        text->setObjectName(QString("Label1_%1").arg(i));
        auto* wert = new QLabel(rahmen);
        wert->setObjectName(QString("Label2_%1").arg(i));
        for (QLabel* l : {text, wert}) {
            l->setToolTip(ToolTipEnde);
            l->installEventFilter(this);
        }
        raster->addWidget(text, i, 0);
        raster->addWidget(wert, i, 1);
        werte_[static_cast<size_t>(i)] = wert;
    }
    auto* aussen = new QVBoxLayout(this);
    aussen->setMenuBar(menue);
    aussen->addWidget(rahmen);
}

// Looks for the first data row (from row 2 up to anzahl - 1) whose NR matches the object. Object 0
// skips the search. Values stored in thousandths are shown divided by 1000.
void Kontext_Picture::oeffnen() {
    const int objekt = z_.auswahl.AktuellesObjekt;
    const Punkttabelle& t = z_.tabelle;
    int erste = 0;
    if (objekt != 0)
        for (int r = 2; r <= t.anzahl() - 1 && erste == 0; ++r)
            if (t.zahlOderNull(r, NR) == objekt) erste = r;
    werte_[0]->setText(QString::number(objekt));
    if (erste == 0) {
        // Kein Objekt (oder keine Zeile mit dieser Nummer): nichts zu zeigen, nichts zu sperren
        for (int i = 1; i < 7; ++i) werte_[static_cast<size_t>(i)]->setText("0");
        werte_[7]->setText("keine");
    } else {
        auto setze = [this](int i, const std::string& s) {
            werte_[static_cast<size_t>(i)]->setText(QString::fromStdString(s));
        };
        setze(1, ZahlText(t.zahlOderNull(erste, ZPos) / 1000));
        setze(2, t.text(erste, Werkzeug_Art));
        setze(3, ZahlText(t.zahlOderNull(erste, Durchmesser) / 1000));
        setze(4, t.text(erste, XYmin));
        setze(5, t.text(erste, Zmin));
        setze(6, ZahlText(t.zahlOderNull(erste, Z_Max_Zu) / 1000));
        setze(7, KonturText(t.text(erste, Korektur)));
        // sperrt_ makes sure repeated openings lock the main window only once, so a single
        // freigeben balances it.
        if (!sperrt_) {
            hf_.sperren(true);
            sperrt_ = true;
        }
    }
    show();
    raise();
    activateWindow();
}

void Kontext_Picture::freigeben() {
    if (sperrt_) {
        sperrt_ = false;
        hf_.sperren(false);
    }
}

// A mouse release on any watched child closes the window and is consumed. All other events pass
// through.
bool Kontext_Picture::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void Kontext_Picture::mouseReleaseEvent(QMouseEvent*) {
    close();
}

// Releases the lock only if this window took it.
void Kontext_Picture::closeEvent(QCloseEvent* ereignis) {
    freigeben();
    ereignis->accept();
}

}  // namespace kelvano
