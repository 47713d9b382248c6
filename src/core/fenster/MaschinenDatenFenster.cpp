// Verhalten des Maschinendaten-Dialogs: Füllen, Sofortwirkungen, Reiter, Feldregeln, "OK".
#include "core/fenster/MaschinenDatenFenster.h"

#include "core/SeriellerPort.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>

namespace kelvano {
namespace {

// Converts as UTF-8, the counterpart of S below. Every value in MaschinenDatenWerte passes through
// this pair on its way between the data set and the widgets.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
std::string S(const QLineEdit* feld) {
    return feld->text().toStdString();
}
// Setzt den Text nur, wenn er sich ändert (sonst liefen die Sofortwirkungen umsonst)
void Setzen(QLineEdit* feld, const std::string& text) {
    const QString neu = Q(text);
    if (feld->text() != neu) feld->setText(neu);
}

}  // namespace

// The order of construction matters. The pages must exist before werteZeigen fills their widgets,
// and verbinden runs last, so neither the initial fill nor the first page choice can reach any of
// the immediate-effect handlers.
MaschinenDaten::MaschinenDaten(Maschinen_Daten& daten, std::string einstellungsDatei,
                               Oberflaeche& ui, MaschinenDatenFensterHaken haken, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      d_(daten),
      einstellungsDatei_(std::move(einstellungsDatei)),
      ui_(ui),
      haken_(std::move(haken)) {
    setObjectName("MaschinenDaten");
    setWindowTitle(QString::fromUtf8("Maschinendaten / Einstellungen"));
    seitenBauen();
    werteZeigen(WerteAusDaten(d_));
    // The enable states at opening depend only on the stored output form; after this they change
    // only through a click in ausgabeGruppe_ or through a successful ok.
    freigabenZeigen(FreigabenBeimOeffnen(d_.AusgabeForm));
    seiteZeigen(SeitenWahl{});
    verbinden();
}

// findChild searches all descendants recursively and returns the first match. The object names
// given in MaschinenDatenSeiten.cpp are therefore the lookup keys that the parameter window hook
// relies on.
QLineEdit* MaschinenDaten::feld(const QString& objektName) const {
    return findChild<QLineEdit*>(objektName);
}

int MaschinenDaten::oberteSeite() const {
    // Die zuletzt gehobene sichtbare Seite liegt oben
    const QObjectList& geschwister = seiten_[0]->parentWidget()->children();
    // raise() moves a widget to the end of its parent's children list, so walking the list
    // backwards finds the most recently raised page first. For example, if seiteZeigen showed page
    // 0 behind page 3, page 3 was raised last and 3 is returned. If no page is visible, the result
    // is -1.
    for (auto it = geschwister.rbegin(); it != geschwister.rend(); ++it) {
        for (int i = 0; i < 8; ++i)
            if (*it == seiten_[i] && seiten_[i]->isVisibleTo(this)) return i;
    }
    return -1;
}

void MaschinenDaten::verbinden() {
    connect(reiter_, &QTabBar::currentChanged, this, &MaschinenDaten::reiterGewaehlt);
    connect(command2_, &QPushButton::clicked, this, &MaschinenDaten::ok);
    // The hook receives the dialog itself so it can parent its own window to it. An empty hook
    // makes the button do nothing.
    connect(command3_, &QPushButton::clicked, this, [this] {
        if (haken_.endschalterFenster) haken_.endschalterFenster(*this);
    });
    // idClicked fires only on user clicks, not on setChecked, so the fill in werteZeigen never
    // reaches AusgabeFormGewaehlt, and no fuellen_ check is needed here.
    connect(ausgabeGruppe_, &QButtonGroup::idClicked, this,
            [this](int k) { freigabenZeigen(AusgabeFormGewaehlt(d_, k, haken_.kern)); });

    // toggled also fires on setChecked during werteZeigen; the fuellen_ check keeps that fill from
    // being written back into the data set.
    connect(check5_, &QCheckBox::toggled, this, [this](bool an) {
        if (!fuellen_) ToolTexteGeaendert(d_, an);
    });
    connect(check4_, &QCheckBox::toggled, this, [this](bool an) {
        if (!fuellen_) EndschalterAusGeaendert(d_, an);
    });
    for (int i = 0; i < 2; ++i)
        connect(option7_[i], &QRadioButton::toggled, this, [this, i](bool an) {
            // Both buttons are in an exclusive group. Each change emits toggled(false) on one
            // button and toggled(true) on the other, and only the newly checked index is passed
            // on.
            if (!fuellen_ && an) EndschalterFormGeaendert(d_, i);
        });
    connect(text10_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The device label follows the text even while the dialog is being filled. Text that is
        // not a number becomes 0 through toInt.
        comGeraet_->setText(Q(GeraetZuComPort(text.toInt())));
        if (fuellen_) return;
        // When a replacement differs from the typed text, setText re-enters this lambda. The label
        // is refreshed again and the replacement passes through ComPortGeaendert a second time.
        if (auto ersatz = ComPortGeaendert(d_, text.toStdString())) text10_->setText(Q(*ersatz));
    });
    for (int a = 0; a < 3; ++a) {
        const auto achse = static_cast<Achse>(a);
        connect(steps_[a], &QLineEdit::textChanged, this, [this, a, achse](const QString& t) {
            // A change in steps or pitch rewrites the backlash field of the same axis at once.
            // spiel_ has no textChanged connection, so the chain stops there.
            if (!fuellen_) spiel_[a]->setText(Q(StepsGeaendert(d_, achse, t.toStdString())));
        });
        connect(steigung_[a], &QLineEdit::textChanged, this, [this, a, achse](const QString& t) {
            if (!fuellen_) spiel_[a]->setText(Q(SteigungGeaendert(d_, achse, t.toStdString())));
        });
    }
}

void MaschinenDaten::werteZeigen(const MaschinenDatenWerte& w) {
    // The index fields of w are used directly as array positions: ausgabeForm must lie in 0..8,
    // endschalterForm in 0..1, and lptWahl and rampenForm in 0..2.
    fuellen_ = true;
    ausgabe_[w.ausgabeForm]->setChecked(true);
    text10_->setText(Q(w.comPort));
    comGeraet_->setText(Q(GeraetZuComPort(QString::fromStdString(w.comPort).toInt())));
    check7_->setChecked(w.xGleichW);
    for (int i = 0; i < 4; ++i) check8_[i]->setChecked(w.steuerBits[i]);
    // option7_[1] is disabled on its page, but setChecked still checks it, so a stored form of 1
    // is still shown.
    option7_[w.endschalterForm]->setChecked(true);
    text9_->setText(Q(w.sicherheitsabstand));
    check4_->setChecked(w.endschalterAus);
    text6_->setText(Q(w.werkzeugschalterX));
    text5_->setText(Q(w.werkzeugschalterY));
    lpt_[w.lptWahl]->setChecked(true);
    text8_->setText(Q(w.pcl839Adresse));
    portzugriff_->setCurrentIndex(w.portzugriff);
    for (int a = 0; a < 3; ++a) {
        steigung_[a]->setText(Q(w.steigung[a]));
        spiel_[a]->setText(Q(w.spiel[a]));
        steps_[a]->setText(Q(w.steps[a]));
        richtung_[a]->setChecked(w.drehrichtung[a]);
        arbeitsbereich_[a]->setText(Q(w.arbeitsbereich[a]));
        text4_[a]->setText(Q(w.filter[a]));
    }
    text1_->setText(Q(w.grundXY));
    text2_->setText(Q(w.grundZ));
    xyEilgang_->setText(Q(w.eilgangXY));
    zEilgang_->setText(Q(w.eilgangZ));
    text7_->setText(Q(w.rampenSteps));
    rampe_[w.rampenForm]->setChecked(true);
    for (int i = 0; i < 2; ++i) text3_[i]->setText(Q(w.hpglFaktor[i]));
    check5_->setChecked(w.toolTexteAus);
    fuellen_ = false;
}

MaschinenDatenWerte MaschinenDaten::werteLesen() const {
    MaschinenDatenWerte w;
    const int form = ausgabeGruppe_->checkedId();
    // checkedId returns -1 when no button is checked; the stored form is then kept.
    w.ausgabeForm = form >= 0 ? form : d_.AusgabeForm;
    w.comPort = S(text10_);
    w.xGleichW = check7_->isChecked();
    for (int i = 0; i < 4; ++i) w.steuerBits[i] = check8_[i]->isChecked();
    w.endschalterForm = option7_[1]->isChecked() ? 1 : 0;
    w.sicherheitsabstand = S(text9_);
    w.endschalterAus = check4_->isChecked();
    w.werkzeugschalterX = S(text6_);
    w.werkzeugschalterY = S(text5_);
    // The choice is derived from whichever button is checked, and 0 is the fallback. For example,
    // with only lpt_[2] checked the result is 2, and with none checked it is 0.
    w.lptWahl = lpt_[1]->isChecked() ? 1 : lpt_[2]->isChecked() ? 2 : 0;
    w.pcl839Adresse = S(text8_);
    w.portzugriff = portzugriff_->currentIndex();
    for (int a = 0; a < 3; ++a) {
        w.steigung[a] = S(steigung_[a]);
        w.spiel[a] = S(spiel_[a]);
        w.steps[a] = S(steps_[a]);
        w.drehrichtung[a] = richtung_[a]->isChecked();
        w.arbeitsbereich[a] = S(arbeitsbereich_[a]);
        w.filter[a] = S(text4_[a]);
    }
    w.grundXY = S(text1_);
    w.grundZ = S(text2_);
    w.eilgangXY = S(xyEilgang_);
    w.eilgangZ = S(zEilgang_);
    w.rampenSteps = S(text7_);
    w.rampenForm = rampe_[1]->isChecked() ? 1 : rampe_[2]->isChecked() ? 2 : 0;
    for (int i = 0; i < 2; ++i) w.hpglFaktor[i] = S(text3_[i]);
    w.toolTexteAus = check5_->isChecked();
    return w;
}

void MaschinenDaten::freigabenZeigen(const MaschinenDatenFreigaben& f) {
    // Only these seven widgets depend on the output form. Every other widget keeps its enabled
    // state.
    for (int i = 0; i < 4; ++i) check8_[i]->setEnabled(f.steuerBits[i]);
    check7_->setEnabled(f.xGleichW);
    text10_->setEnabled(f.comPort);
    text8_->setEnabled(f.pcl839Adresse);
}

void MaschinenDaten::seiteZeigen(const SeitenWahl& wahl) {
    // Hiding every page first ensures that at most two pages are visible. Page 0 may be shown
    // behind the chosen page, and raising the chosen page keeps it on top, which is also where
    // oberteSeite looks for it.
    for (QWidget* s : seiten_) s->hide();
    if (wahl.ersteSeiteDahinter) seiten_[0]->show();
    seiten_[wahl.seite]->show();
    seiten_[wahl.seite]->raise();
}

void MaschinenDaten::reiterGewaehlt(int reiter) {
    const SeitenWahl wahl = ReiterGewaehlt(d_, reiter);
    seiteZeigen(wahl);
    if (!wahl.parameterFenster) return;
    // Der Reiter springt mit zurück, damit ein neuer Klick das Fenster wieder öffnet
    {
        // Without the blocker, setting index 0 would call reiterGewaehlt again with tab 0 and
        // replace the page that was just shown.
        QSignalBlocker sperre(reiter_);
        reiter_->setCurrentIndex(0);
    }
    // The hook runs after the tab bar has been reset, so the window it opens sees tab 0 selected.
    if (haken_.parameterFenster) haken_.parameterFenster(*this);
}

bool MaschinenDaten::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Filters are installed only through zahlenFeld, so every filtered object is a line edit. The
    // filter always returns false, so the field still handles every event itself.
    auto* f = qobject_cast<QLineEdit*>(objekt);
    if (!f) return false;
    if (ereignis->type() == QEvent::FocusIn && (f == text8_ || f == text10_)) {
        // Die Felder ohne Tastenfilter markieren ihren Text selbst
        QMetaObject::invokeMethod(f, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (ereignis->type() == QEvent::FocusOut) {
        // Nicht, wenn nur das Fenster die Aktivierung verliert oder ein Menü aufgeht
        const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) feldVerlassen(f);
    }
    return false;
}

void MaschinenDaten::feldVerlassen(QLineEdit* f) {
    for (int a = 0; a < 3; ++a) {
        // Backlash and the PCL-839 address have their own rules, which also read the data set and,
        // for backlash, the axis.
        if (f == spiel_[a]) return Setzen(f, SpielVerlassen(d_, static_cast<Achse>(a), S(f)));
    }
    if (f == text8_) return Setzen(f, Pcl839Verlassen(d_, S(f)));

    // Fields that match no rule, such as COM, text6_ and text5_, keep their text unchanged when
    // they lose focus.
    std::optional<MaschinenFeld> regel;
    for (int a = 0; a < 3; ++a) {
        if (f == steps_[a]) regel = MaschinenFeld::Steps;
        if (f == steigung_[a]) regel = MaschinenFeld::Steigung;
        if (f == arbeitsbereich_[a]) regel = MaschinenFeld::Arbeitsbereich;
    }
    if (f == xyEilgang_ || f == zEilgang_) regel = MaschinenFeld::Eilgang;
    if (f == text1_ || f == text2_) regel = MaschinenFeld::Grundgeschwindigkeit;
    if (f == text3_[0] || f == text3_[1]) regel = MaschinenFeld::HpglFaktor;
    if (f == text4_[0]) regel = MaschinenFeld::Kreisaufloesung;
    if (f == text4_[1]) regel = MaschinenFeld::Loeschabstand;
    if (f == text4_[2]) regel = MaschinenFeld::Zusammenfassen;
    if (f == text7_) regel = MaschinenFeld::Rampenschritte;
    if (f == text9_) regel = MaschinenFeld::Sicherheitsabstand;
    // Setzen writes only when the rule changed the text. For steps and pitch, such a change then
    // fires textChanged and recomputes the backlash field of that axis.
    if (regel) Setzen(f, FeldVerlassen(*regel, S(f)));
}

void MaschinenDaten::ok() {
    MaschinenDatenWerte w = werteLesen();
    // w is passed to MaschinenDatenUebernehmen and then read back. The fields below show the
    // values from w after the call, whether or not the transfer succeeded.
    const bool fertig = MaschinenDatenUebernehmen(d_, w, einstellungsDatei_, ui_, haken_.kern);
    // Die Felder zeigen, was übernommen wurde (Feldregeln, Werkzeugschalter in mm)
    for (int a = 0; a < 3; ++a) {
        // A changed steps or pitch value here fires textChanged with fuellen_ false, so the
        // backlash field is recomputed again.
        Setzen(steps_[a], w.steps[a]);
        Setzen(steigung_[a], w.steigung[a]);
        Setzen(arbeitsbereich_[a], w.arbeitsbereich[a]);
        Setzen(text4_[a], w.filter[a]);
    }
    for (int i = 0; i < 2; ++i) Setzen(text3_[i], w.hpglFaktor[i]);
    Setzen(text1_, w.grundXY);
    Setzen(text2_, w.grundZ);
    Setzen(xyEilgang_, w.eilgangXY);
    Setzen(zEilgang_, w.eilgangZ);
    Setzen(text7_, w.rampenSteps);
    Setzen(text9_, w.sicherheitsabstand);
    // If the transfer did not finish, the dialog stays open with the corrected fields. The tool
    // switch offsets and accept() are reached only after success.
    if (!fertig) return;
    Setzen(text6_, w.werkzeugschalterX);
    Setzen(text5_, w.werkzeugschalterY);
    check8_[3]->setEnabled(true);
    check8_[2]->setEnabled(false);
    accept();
}

void MaschinenDaten::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Mitten auf dem Bildschirm, nicht über dem Hauptfenster
    if (QScreen* bildschirm = screen())
        move(bildschirm->availableGeometry().center() - rect().center());
}

// ---------------------------------------------------------------- Menüeintrag

MaschinenDaten* MaschinenDatenOeffnen(Befehlskontext& k, QWidget* hauptfenster,
                                      const MaschinenDatenFensterHaken& haken) {
    // Die Belegung sperrt das Hauptfenster, bis der Dialog zu ist. Sie wird nur in "finished"
    // freigegeben: stirbt der Dialog mit dem Hauptfenster, gibt es nichts mehr freizugeben.
    auto* belegung = new Befehlswache::Belegung(k.wache, k.bedienung);
    // A Belegung that converts to false means the window could not be reserved. It is deleted at
    // once and no dialog is created.
    if (!*belegung) {
        delete belegung;
        return nullptr;
    }
    auto* dialog =
        new MaschinenDaten(k.z.daten, k.z.einstellungsDatei(), k.ui, haken, hauptfenster);
    // Closing the dialog deletes it, which also removes the two lambdas connected with the dialog
    // as context.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // "OK" hat alle Werte bestätigt und geschrieben: die Maschine darf wieder fahren
    QObject::connect(dialog, &QDialog::accepted, dialog,
                     [&z = k.z] { z.EinstellungenFehlen = false; });
    // finished fires for accept, reject and close alike, so the reservation is released on every
    // way out. Setting the captured copy to null makes any further emission delete nothing.
    QObject::connect(dialog, &QDialog::finished, dialog, [belegung, hauptfenster]() mutable {
        delete belegung;
        belegung = nullptr;
        // hauptfenster may be null, and then focus is not returned.
        if (hauptfenster) {
            hauptfenster->activateWindow();
            hauptfenster->setFocus();
        }
    });
    // show() does not block, unlike exec(), so the caller gets the pointer back while the dialog
    // is still open.
    dialog->show();
    return dialog;
}

void MaschinenDatenBefehlVerbinden(Befehlskontext& k,
                                   const std::function<QAction*(const char*)>& aktion,
                                   QWidget* hauptfenster, MaschinenDatenFensterHaken haken) {
    QAction* eintrag = aktion("MaschinenDaten");
    // Without a matching action, nothing is connected and the menu entry does nothing.
    if (!eintrag) return;
    // The lambda keeps a copy of haken but holds k by reference. Using hauptfenster as the context
    // ends the connection when the main window is destroyed.
    QObject::connect(eintrag, &QAction::triggered, hauptfenster,
                     [&k, hauptfenster, haken] { MaschinenDatenOeffnen(k, hauptfenster, haken); });
}

}  // namespace kelvano
