// Fenster "Einstellungen": holen, senden, Optionen und Vierfelder, Schließen.
#include "ncpilot/fenster/Parameter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <memory>

#include "core/Zahlen.h"
#include "core/fenster/MaschinenDatenFenster.h"
#include "ncpilot/Parameteruebertragung.h"

namespace kelvano {
namespace {

QString Q(const std::string& t) {
    return QString::fromStdString(t);
}

// Option k einer Gruppe mit n Optionen ab erste: Wert k + 1 im verborgenen Feld
struct OptionsGruppe {
    // Radio button k, counted from 0 within the group, stands for the text k+1 in the hidden field
    // of parameter (gruppe, index). For example, {5, 1, 4, 3, true} maps option2_[4], [5] and [6]
    // to the values 1, 2 and 3.
    int gruppe, index, erste, anzahl;
    bool zweite;  // Option2 statt Option1
};
constexpr OptionsGruppe OptionsGruppen[] = {
    {2, 0, 0, 3, false}, {2, 1, 3, 3, false}, {2, 2, 6, 3, false}, {2, 3, 9, 3, false},
    {5, 0, 0, 4, true},  {5, 1, 4, 3, true},  {5, 4, 7, 3, true},
};

// Shown instead of any transfer when the link reports abgebrochen.
constexpr const char* HaltText =
    "Die Übertragung geht nicht, solange NOT-AUS gesetzt ist.\n"
    "Bitte in \"manuell verfahren\" \"Zurücksetzen NOT-AUS\" wählen.";

}  // namespace

// lebt_ is the flag that queued completions check through a weak_ptr before touching this window.
Parameter::Parameter(Maschinen_Daten& daten, Oberflaeche& ui, PilotAuftrag auftrag,
                     MaschinenDaten* dialog, QWidget* eltern)
    : QDialog(eltern),
      d_(daten),
      ui_(ui),
      auftrag_(std::move(auftrag)),
      dialog_(dialog),
      lebt_(std::make_shared<bool>(true)) {
    // seitenBauen must run before verbinden, since verbinden looks up fields with felder_.at,
    // which throws for a missing key.
    setObjectName("Parameter");
    setWindowTitle("Einstellungen");
    seitenBauen();
    verbinden();
}

// Marks the window as gone so that completions still queued in the machine thread return without
// doing anything.
Parameter::~Parameter() {
    *lebt_ = false;
}

void Parameter::verbinden() {
    connect(reiter_, &QTabBar::currentChanged, seiten_, &QStackedWidget::setCurrentIndex);
    connect(command1_[0], &QPushButton::clicked, this, &Parameter::holen);
    connect(command1_[1], &QPushButton::clicked, this, &Parameter::senden);
    // The sync runs both ways. A click writes k+1 into the hidden field, and a text change checks
    // the matching button. setChecked does not emit clicked, so the two handlers do not loop.
    for (const OptionsGruppe& g : OptionsGruppen) {
        QLineEdit* versteckt = felder_.at({g.gruppe, g.index});
        for (int k = 0; k < g.anzahl; ++k) {
            QRadioButton* o = g.zweite ? option2_[g.erste + k] : option1_[g.erste + k];
            connect(o, &QRadioButton::clicked, this,
                    [versteckt, k] { versteckt->setText(QString::number(k + 1)); });
        }
        connect(versteckt, &QLineEdit::textChanged, this, [this, g](const QString& t) {
            const int k = t.toInt() - 1;
            // Text outside 1 to anzahl, such as "0" or a non-number, leaves the buttons unchanged.
            if (k < 0 || k >= g.anzahl) return;
            (g.zweite ? option2_[g.erste + k] : option1_[g.erste + k])->setChecked(true);
        });
    }
    for (int k = 0; k < 16; ++k)
        connect(text6_[k], &QLineEdit::textChanged, this, [this, k] { vierFelderGeaendert(k); });
}

// k/4 selects the parameter: fields 0 to 3 feed (4, 9), 4 to 7 feed (4, 10), and so on. For
// example, k=6 joins fields 4 to 7 with commas into the hidden field of (4, 10). Only an edit in
// the last group of four recomputes the work area, and it reads von and bis from the first two
// groups.
void Parameter::vierFelderGeaendert(int k) {
    const int p = k / 4;  // 0 von, 1 bis, 2 Park, 3 Nullpunkt
    QStringList teile;
    for (int i = 0; i < 4; ++i) teile << text6_[4 * p + i]->text();
    felder_.at({4, 9 + p})->setText(teile.join(','));
    if (p != 3) return;
    // Der Nullpunkt setzt den Arbeitsbereich des Maschinendaten-Dialogs: |von − bis|
    std::array<int32_t, 4> von{}, bis{};
    for (size_t i = 0; i < 4; ++i) {
        von[i] = static_cast<int32_t>(Fix(FuehrendeZahl(text6_[i]->text().toStdString())));
        bis[i] = static_cast<int32_t>(Fix(FuehrendeZahl(text6_[4 + i]->text().toStdString())));
    }
    dialogFelderSetzen(ArbeitsbereichFelder(von, bis));
}

// For any QLineEdit it filters, a '.' or ',' keystroke deletes the character before the cursor and
// is consumed, so only whole numbers can be typed.
bool Parameter::eventFilter(QObject* objekt, QEvent* ereignis) {
    // In den Vierfeldern wirkt ein Dezimalzeichen als Rücktaste: nur ganze Zahlen
    if (ereignis->type() != QEvent::KeyPress) return false;
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    const QString text = static_cast<QKeyEvent*>(ereignis)->text();
    if (!feld || (text != "." && text != ",")) return false;
    feld->backspace();
    return true;
}

// A non-numeric order field reads as 0.
Referenzfolge Parameter::folge() const {
    Referenzfolge f;
    for (size_t a = 0; a < 4; ++a) {
        f.stelle[a] = reihenfolge_[a]->text().toInt();
        f.negativ[a] = check1_[a]->isChecked();
    }
    return f;
}

// laeuft_ makes holen and senden return early while a transfer runs, even if a click gets through.
void Parameter::knoepfeFrei(bool frei) {
    laeuft_ = !frei;
    command1_[0]->setEnabled(frei);
    command1_[1]->setEnabled(frei);
}

// dialog_ is a QPointer, so it reads as null once the dialog is deleted. Names the dialog does not
// know are skipped.
void Parameter::dialogFelderSetzen(const DialogFelder& felder) {
    if (!dialog_) return;
    for (const auto& [name, text] : felder)
        if (QLineEdit* f = dialog_->feld(Q(name))) f->setText(Q(text));
}

// Keys without a list entry are skipped. ParameterText also fills f for a reference-order
// parameter. Setting the four fields fires textChanged, which runs vierFelderGeaendert, so the
// hidden field is rewritten and the Nullpunkt values also update the dialog.
void Parameter::werteZeigen(const ParameterWerte& werte) {
    for (const auto& [schluessel, bytes] : werte) {
        const ParameterEintrag* p = ParameterSuchen(schluessel.first, schluessel.second);
        if (!p) continue;
        Referenzfolge f;
        felder_.at(schluessel)->setText(Q(ParameterText(*p, bytes, &f)));
        if (p->art == ParameterArt::Referenzfolge) {
            for (size_t a = 0; a < 4; ++a) {
                reihenfolge_[a]->setText(QString::number(f.stelle[a]));
                check1_[a]->setChecked(f.negativ[a]);
            }
        } else if (p->gruppe == 4 && p->index == 8) {
            const auto w = VierWerte(bytes);
            for (size_t a = 0; a < 4; ++a) check2_[a]->setChecked(w[a] == 1);
        } else if (p->gruppe == 4 && p->index >= 9 && p->index <= 12) {
            const auto w = VierWerte(bytes);
            for (size_t a = 0; a < 4; ++a)
                text6_[static_cast<size_t>(4 * (p->index - 9)) + a]->setText(QString::number(w[a]));
        }
    }
}

// Locks the machine-data dialog until closeEvent. The results travel in a shared_ptr from the
// machine thread to the completion. After a halt, the completion still runs: it frees the buttons
// and shows an empty set.
void Parameter::oeffnen() {
    if (dialog_) dialog_->setEnabled(false);
    reiter_->setCurrentIndex(0);
    knoepfeFrei(false);
    auto werte = std::make_shared<ParameterWerte>();
    std::weak_ptr<bool> lebt = lebt_;
    auftrag_(
        [werte](AUSGABE_Pilotwerk& link) {
            if (link.abgebrochen())
                return link.ui().meldung(HaltText, "Einstellungen", Symbol::Information);
            Parameteruebertragung u(link);
            u.Beginnen();
            *werte = u.AllesHolen();
        },
        [this, werte, lebt] {
            if (lebt.expired() || !*lebt.lock()) return;
            knoepfeFrei(true);
            werteZeigen(*werte);
            dialogFelderSetzen(NachHolenUebernehmen(d_, *werte));
        });
}

// Unlike oeffnen, this calls no Beginnen: it relies on the transfer opened when the window opened.
void Parameter::holen() {
    if (laeuft_) return;
    knoepfeFrei(false);
    auto werte = std::make_shared<ParameterWerte>();
    std::weak_ptr<bool> lebt = lebt_;
    auftrag_(
        [werte](AUSGABE_Pilotwerk& link) {
            if (link.abgebrochen())
                return link.ui().meldung(HaltText, "Einstellungen", Symbol::Information);
            *werte = Parameteruebertragung(link).AllesHolen();
        },
        [this, werte, lebt] {
            if (lebt.expired() || !*lebt.lock()) return;
            knoepfeFrei(true);
            werteZeigen(*werte);
            dialogFelderSetzen(NachHolenUebernehmen(d_, *werte));
        });
}

void Parameter::senden() {
    if (laeuft_) return;
    // Erst alles prüfen: ein Wert außerhalb seines Bereichs wird gemeldet, und es geht kein
    // Rahmen hinaus
    auto sendungen = std::make_shared<std::vector<ParameterSendung>>();
    const Referenzfolge f = folge();
    // The tab index equals the parameter group. For (4, 9) to (4, 12) the hidden field cannot take
    // focus, so the first of its four visible fields does.
    for (const ParameterEintrag& p : ParameterListe()) {
        QLineEdit* feld = felder_.at({p.gruppe, p.index});
        const ParameterKodiert k = ParameterKodieren(p, feld->text().toStdString(), f);
        if (!k.fehler.empty()) {
            ui_.meldung(k.fehler, "Einstellungen", Symbol::Information);
            reiter_->setCurrentIndex(p.gruppe);
            if (p.gruppe == 4 && p.index >= 9 && p.index <= 12)
                feld = text6_[static_cast<size_t>(4 * (p.index - 9))];
            feld->setFocus();
            return;
        }
        sendungen->push_back({&p, k.bytes});
    }
    knoepfeFrei(false);
    auto gesendet = std::make_shared<size_t>(0);
    std::weak_ptr<bool> lebt = lebt_;
    auftrag_(
        [sendungen, gesendet](AUSGABE_Pilotwerk& link) {
            if (link.abgebrochen())
                return link.ui().meldung(HaltText, "Einstellungen", Symbol::Information);
            *gesendet = Parameteruebertragung(link).AllesSenden(*sendungen);
        },
        [this, sendungen, gesendet, lebt] {
            if (lebt.expired() || !*lebt.lock()) return;
            knoepfeFrei(true);
            DialogFelder felder;
            // Only the first *gesendet entries, which were sent and confirmed, are carried into
            // the machine data, so a halt partway leaves the rest unchanged.
            for (size_t i = 0; i < *gesendet; ++i)
                BeimSendenUebernehmen(d_, *(*sendungen)[i].eintrag, (*sendungen)[i].bytes, felder);
            dialogFelderSetzen(felder);
        });
}

// geschlossen_ makes sure Beenden is queued only once, even if the close event repeats. It runs
// with no completion because the window may already be gone.
void Parameter::closeEvent(QCloseEvent* ereignis) {
    if (!geschlossen_) {
        geschlossen_ = true;
        auftrag_([](AUSGABE_Pilotwerk& link) { Parameteruebertragung(link).Beenden(); }, {});
        if (dialog_) dialog_->setEnabled(true);
    }
    QDialog::closeEvent(ereignis);
}

// The window is parented to the dialog and deletes itself on close. It is shown before oeffnen
// starts the first fetch.
Parameter* ParameterOeffnen(Maschinen_Daten& daten, Oberflaeche& ui, PilotAuftrag auftrag,
                            MaschinenDaten& dialog) {
    auto* fenster = new Parameter(daten, ui, std::move(auftrag), &dialog, &dialog);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    fenster->oeffnen();
    return fenster;
}

}  // namespace kelvano
