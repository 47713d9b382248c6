// Zahlenfelder der Bearbeitungsfenster und die Sperre des Hauptfensters.
#include "edit/fenster/Feldhilfen.h"

#include <QKeyEvent>

#include "core/Fehlermeldung.h"
#include "core/Zahlen.h"
#include "core/fenster/ZahlenFeld.h"

namespace kelvano {
namespace {

// Enter im Feld: leer gibt die Vorgabe, dann weiter; die Taste erreicht den Dialog nicht, damit
// sie keinen Standardknopf auslöst
class EnterWeiter : public QObject {
  public:
    // The filter is parented to feld, so it is deleted together with the field.
    EnterWeiter(QLineEdit* feld, std::function<QString()> vorgabe, std::function<void()> weiter)
        : QObject(feld), feld_(feld), vorgabe_(std::move(vorgabe)), weiter_(std::move(weiter)) {}

  protected:
    // Only a Return or Enter key press is consumed. The default text is filled in before weiter
    // runs, so weiter always sees a non-empty field.
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::KeyPress) return false;
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste != Qt::Key_Return && taste != Qt::Key_Enter) return false;
        if (feld_->text().isEmpty()) feld_->setText(vorgabe_());
        if (weiter_) weiter_();
        return true;
    }

  private:
    QLineEdit* feld_;
    std::function<QString()> vorgabe_;
    std::function<void()> weiter_;
};

}  // namespace

void ZahlenFeldEinrichten(QLineEdit* feld, std::function<QString()> vorgabe,
                          std::function<void()> weiter) {
    ZahlenFeld::installieren(feld);
    // Zuletzt eingerichtet, zuerst gefragt: Enter kommt vor dem Tastenfilter an
    feld->installEventFilter(new EnterWeiter(feld, vorgabe, std::move(weiter)));
    // When focus leaves the field, an empty field also receives the default value. vorgabe is
    // copied both into the filter and into this lambda.
    QObject::connect(feld, &QLineEdit::editingFinished, feld, [feld, vorgabe] {
        if (feld->text().isEmpty()) feld->setText(vorgabe());
    });
}

Genau FeldZahl(const QLineEdit* feld) {
    return Genau::AusText(feld->text().toStdString());
}

QString ZahlAnzeige(double wert) {
    return QString::fromStdString(ZahlText(wert));
}

// The finished handler releases the main window only if this dialog locked it, then clears the
// flag.
Bearbeitungsfenster::Bearbeitungsfenster(Befehlskontext& k, const char* objektName,
                                         const char* titel, QWidget* eltern)
    : QDialog(eltern), k_(k) {
    setObjectName(objektName);
    setWindowTitle(QString::fromUtf8(titel));
    connect(this, &QDialog::finished, this, [this] {
        if (gesperrt_) k_.bedienung.sperren(false);
        gesperrt_ = false;
    });
}

// showEvent can run on every show, and gesperrt_ makes sure sperren(true) is called only once
// until finished.
void Bearbeitungsfenster::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    if (!gesperrt_) k_.bedienung.sperren(true);
    gesperrt_ = true;
}

// accept() closes the dialog only when Abgefangen returns true. A Laufzeitfehler is shown as a
// message instead.
void Bearbeitungsfenster::okAusfuehren(const std::function<void()>& ok) {
    if (Abgefangen(ok, [this](const Laufzeitfehler& f) { FehlerMelden(k_.ui, f); })) accept();
}

}  // namespace kelvano
