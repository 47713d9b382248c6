// Handsteuerung: Felder füllen und verlassen, Tasten wie ein Ziffernblock, Tippweg.
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "core/Fehlermeldung.h"
#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"
#include "milling/Arbeitsbereich.h"
#include "milling/fenster/RichtTakt01.h"

namespace kelvano {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Counts both the main Return key and the keypad Enter key, and only on a key press, so a key
// release never counts.
bool IstEnter(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int taste = static_cast<const QKeyEvent*>(e)->key();
    return taste == Qt::Key_Return || taste == Qt::Key_Enter;
}

}  // namespace

// Every widget registered here routes its events through eventFilter. The buttons are collected
// with findChildren when this runs, so a button added to either frame afterwards gets no key or
// release handling.
void RichtTakt01::felderVerbinden() {
    for (QLineEdit* f : {strecke_[0], strecke_[1], strecke_[2], tippweg_, tempoXY_, tempoZ_})
        f->installEventFilter(this);
    // Tasten: jeder Knopf der beiden Rahmen und die Option "fein an fahren "
    for (QPushButton* k : feinRahmen_->findChildren<QPushButton*>()) k->installEventFilter(this);
    for (QPushButton* k : nullpunktRahmen_->findChildren<QPushButton*>())
        k->installEventFilter(this);
    feinWahl_->installEventFilter(this);
    // Typing in the tip distance field refreshes the jog button tooltips at once. Typing in either
    // speed field refreshes both frequency labels, before the value is checked on focus out.
    connect(tippweg_, &QLineEdit::textChanged, this, &RichtTakt01::tippTooltipsZeigen);
    connect(tempoXY_, &QLineEdit::textChanged, this, [this] { frequenzenZeigen(); });
    connect(tempoZ_, &QLineEdit::textChanged, this, [this] { frequenzenZeigen(); });
}

void RichtTakt01::felderFuellen() {
    const Maschinen_Daten& d = a_.k.z.daten;
    const int form = d.AusgabeForm;
    init_->setVisible(form == HBrueckeHalb);
    command13_->setText(Q(XSchrittText(d)));
    tempoXY_->setText(Q(GanzText(d.ManuellXY)));
    tempoZ_->setText(Q(GanzText(d.ManuellZ)));
    frequenzenZeigen();
    // Distance fields start at 0 and the tip distance at 0,1. The tooltips are then set explicitly
    // to match that text.
    for (QLineEdit* f : strecke_) f->setText("0");
    tippweg_->setText("0,1");
    tippTooltipsZeigen(tippweg_->text());
    // Beamicon und NC-Drive-Datei kennen nur Strecken
    const bool nurStrecken = form == Beamicon || form == NCDrive;
    // Forcing the distance option and disabling the fine option means these output forms can never
    // show the fine frame.
    if (nurStrecken) streckenWahl_->setChecked(true);
    feinWahl_->setEnabled(!nurStrecken);
    feinZeigen(feinWahl_->isChecked());
    hinweis_->setText(Q(ReferenzHinweis(d, a_.raum.abbild().ReferenzBekannt)));
    gezeigterStand_ = ~uint64_t{0};
}

// Exactly one of the two frames is visible at a time.
void RichtTakt01::feinZeigen(bool fein) {
    streckenRahmen_->setVisible(!fein);
    feinRahmen_->setVisible(fein);
}

void RichtTakt01::tippwegSetzen(const QString& weg) {
    tippweg_->setText(weg);
}

// TippTooltips yields one text per entry of AchsTippknoepfe. Entry i gives the index into tipp_ of
// the button that receives text i.
void RichtTakt01::tippTooltipsZeigen(const QString& weg) {
    const auto tipps = TippTooltips(weg.toStdString());
    for (size_t i = 0; i < AchsTippknoepfe.size(); ++i)
        tipp_[static_cast<size_t>(AchsTippknoepfe[i])]->setToolTip(Q(tipps[i]));
}

// The raw field text is passed on, so the labels follow every keystroke, even before the speed has
// been accepted.
void RichtTakt01::frequenzenZeigen() {
    const Maschinen_Daten& d = a_.k.z.daten;
    label9_->setText(Q(FrequenzText(d, tempoXY_->text().toStdString(), false)));
    label10_->setText(Q(FrequenzText(d, tempoZ_->text().toStdString(), true)));
}

// When HandtempoUebernehmen returns a value, the text goes back into the field and the value
// becomes ziel. When it throws a Laufzeitfehler or returns nothing, ziel keeps its old value and
// the field is restored from it.
void RichtTakt01::tempoVerlassen(QLineEdit* feld, int32_t& ziel) {
    std::string text = feld->text().toStdString();
    std::optional<int32_t> wert;
    std::optional<Laufzeitfehler> fehler;
    try {
        wert = HandtempoUebernehmen(text);
    } catch (const Laufzeitfehler& f) {
        fehler = f;
    }
    if (wert) {
        feld->setText(Q(text));
        ziel = *wert;
        return;
    }
    // Nicht übernommen: der alte Wert bleibt; gemeldet wird nach dem Fokuswechsel
    feld->setText(Q(GanzText(ziel)));
    QMetaObject::invokeMethod(
        this,
        [this, fehler] {
            if (fehler)
                FehlerMelden(a_.k.ui, *fehler);
            else
                a_.k.ui.meldung(NegativesTempoText, "Fehler", Symbol::Information);
        },
        Qt::QueuedConnection);
}

// A key counts when it comes from the fine option, from a button in the fine frame, or from a
// zero-point button while the fine frame is visible. It first selects a jog button, else a tip
// distance, and the distance's text change then refreshes the tooltips.
bool RichtTakt01::tasteImFeinrahmen(QObject* objekt, int zeichen) {
    auto* knopf = qobject_cast<QPushButton*>(objekt);
    const bool imFein = objekt == feinWahl_ || (knopf && feinRahmen_->isAncestorOf(knopf));
    const bool imNullpunkt =
        knopf && nullpunktRahmen_->isAncestorOf(knopf) && feinRahmen_->isVisible();
    if (!imFein && !imNullpunkt) return false;
    if (const auto knopfNr = TippknopfDerTaste(zeichen)) {
        tippen(*knopfNr, true);
        return true;
    }
    if (const auto weg = TippwegDerTaste(zeichen)) {
        tippwegSetzen(Q(*weg));
        return true;
    }
    return false;
}

// Returning false lets the watched widget handle the event as well; returning true swallows it.
bool RichtTakt01::eventFilter(QObject* objekt, QEvent* ereignis) {
    const QEvent::Type art = ereignis->type();
    // For buttons flagged beimLoslassen, a left-button release jogs with false. The release still
    // reaches the button, since false is returned.
    if (art == QEvent::MouseButtonRelease) {
        // Achsknöpfe fahren beim Loslassen der Maustaste
        for (size_t i = 0; i < tipp_.size(); ++i)
            if (objekt == tipp_[i] && Tippknoepfe[i].beimLoslassen &&
                static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton)
                tippen(static_cast<int>(i), false);
        return false;
    }
    // Key presses on buttons and on the fine option are swallowed only when they carry exactly one
    // character that tasteImFeinrahmen acts on.
    if (art == QEvent::KeyPress && !qobject_cast<QLineEdit*>(objekt)) {
        const QString text = static_cast<QKeyEvent*>(ereignis)->text();
        return text.size() == 1 && tasteImFeinrahmen(objekt, text.at(0).unicode());
    }
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (!feld) return false;
    const bool tempoFeld = feld == tempoXY_ || feld == tempoZ_;
    // Speed fields are accepted or restored, the tip distance is replaced by its checked text, and
    // an emptied distance field becomes 0. Returning false lets the field finish its own focus
    // handling.
    if (art == QEvent::FocusOut) {
        Maschinen_Daten& d = a_.k.z.daten;
        if (feld == tempoXY_) tempoVerlassen(feld, d.ManuellXY);
        if (feld == tempoZ_) tempoVerlassen(feld, d.ManuellZ);
        if (feld == tippweg_) feld->setText(Q(TippwegPruefen(d, feld->text().toStdString())));
        if (!tempoFeld && feld != tippweg_ && feld->text().isEmpty()) feld->setText("0");
        return false;
    }
    // Moving focus fires FocusOut on this field, so Enter also validates it. Enter in a distance
    // field with no visible target keeps the focus but is still swallowed. Enter in the tip
    // distance field passes on to the field.
    if (IstEnter(ereignis) && feld != tippweg_) {
        // Enter: zu "verfahten", wenn es zu sehen ist, sonst (Geschwindigkeit) zu "-X+Y (7)"
        if (verfahren_->isVisibleTo(this) && streckenRahmen_->isVisibleTo(this))
            verfahren_->setFocus(Qt::TabFocusReason);
        else if (tempoFeld)
            tipp_[7]->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

}  // namespace kelvano
