// Handsteuerung: Öffnen in drei Weisen, Fahrten in den Maschinenfaden, Anzeige, "Ende".
#include "milling/fenster/RichtTakt01.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/Einstellungsdatei.h"
#include "core/Fehlermeldung.h"
#include "core/Zahlen.h"
#include "milling/Arbeitsbereich.h"
#include "motion/Fahren.h"

namespace kelvano {
namespace {

// Abstand der Abfragen des Abbilds: öfter als zehnmal je Sekunde
constexpr int AnzeigeTaktMs = 50;

}  // namespace

// Only the widgets and the two timers are set up here; neither timer is started. The display timer
// starts when the window opens, and the status timer starts on window activation (NC Pilot) or
// through statusTaktStarten.
RichtTakt01::RichtTakt01(HandsteuerungAnschluss a, QWidget* hauptfenster)
    : QWidget(hauptfenster, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      a_(std::move(a)) {
    // aufbauen has to run before verbinden, because verbinden connects the widget pointers that
    // aufbauen fills in; the other way round, every connect would get a null sender.
    aufbauen();
    verbinden();
    anzeigeTakt_ = new QTimer(this);
    connect(anzeigeTakt_, &QTimer::timeout, this, &RichtTakt01::anzeigen);
    statusTakt_ = new QTimer(this);
    statusTakt_->setObjectName("Timer1");
    connect(statusTakt_, &QTimer::timeout, this, &RichtTakt01::statusAbfragen);
}

RichtTakt01::~RichtTakt01() = default;

// ---------------------------------------------------------------- Öffnen

bool RichtTakt01::oeffnen() {
    return laden(false);
}

bool RichtTakt01::referenzfahrtUndOeffnen() {
    return laden(true);
}

// This borrows the milling run, so eigenerLauf_ stays empty. If the window is already visible,
// nothing is stored and beiEnde is never called. A non-empty beiWerkzeugwechselEnde_ is what makes
// closeEvent take the Z = 0 step.
void RichtTakt01::werkzeugwechselOeffnen(Lauf& lauf, std::function<void()> beiEnde) {
    if (isVisible()) return;
    lauf_ = &lauf;
    beiWerkzeugwechselEnde_ = std::move(beiEnde);
    felderFuellen();
    nullpunktKnoepfeFreigeben(false);
    // false selects the non-measuring load; it is queued in the milling run, like every later job
    // of this session.
    arbeit([](Maschine& m) { HandsteuerungLaden(m, false); });
    anzeigeTakt_->start(AnzeigeTaktMs);
    show();
    raise();
    activateWindow();
}

// A second open while visible only raises the window and returns true, with no new run and no
// reference travel. If no run can be started, ReferenzAufruf is set back to 0 and false is
// returned.
bool RichtTakt01::laden(bool mitReferenzfahrt) {
    if (isVisible()) {
        raise();
        activateWindow();
        return true;
    }
    // Ein Lauf für die ganze Zeit, die das Fenster offen ist
    eigenerLauf_ = a_.raum.laufBeginnen(true);
    if (!eigenerLauf_) {
        a_.referenz.ReferenzAufruf = 0;
        return false;
    }
    lauf_ = &*eigenerLauf_;
    // Measuring (ReferenzAufruf 1) disables the six zero-point buttons and passes true to
    // HandsteuerungLaden.
    const bool messen = a_.referenz.ReferenzAufruf == 1;
    felderFuellen();
    nullpunktKnoepfeFreigeben(!messen);
    // The reference travel is queued before HandsteuerungLaden and counts as a travel, so every
    // other travel is refused until it has finished. AusgabeAktiv is set inside the job, in the
    // machine thread.
    if (mitReferenzfahrt)
        arbeit(
            [&s = a_.steuerung, h = a_.referenzhaken](Maschine& m) {
                m.bewegung.zustand.AusgabeAktiv = -1;
                ReferenzPunktAnfahren(m, s, h);
            },
            {}, true);
    arbeit([messen](Maschine& m) { HandsteuerungLaden(m, messen); });
    anzeigeTakt_->start(AnzeigeTaktMs);
    adjustSize();
    show();
    raise();
    activateWindow();
    return true;
}

void RichtTakt01::nullpunktKnoepfeFreigeben(bool frei) {
    for (QPushButton* k : nullpunktKnoepfe_) k->setEnabled(frei);
}

// ---------------------------------------------------------------- Arbeiten

void RichtTakt01::arbeit(Lauf::Arbeit a, std::function<void(const Auftragsende&)> danach,
                         bool bewegt) {
    // Without an active run nothing is queued and the counters stay as they are. Example: two jobs
    // are queued and Ende is pressed, so offen_ is 2 and closeEvent defers. The first completion
    // brings offen_ to 1; the second brings it to 0 and calls close() again. The QPointer makes a
    // completion that arrives after the window is destroyed do nothing. offen_ is decremented
    // before danach runs, so a close() inside danach sees the window as not busy.
    if (!lauf_ || !lauf_->aktiv()) return;
    ++offen_;
    if (bewegt) ++fahrten_;
    stop_->setEnabled(true);
    QPointer<RichtTakt01> selbst(this);
    lauf_->auftrag(std::move(a),
                   [selbst, danach = std::move(danach), bewegt](const Auftragsende& e) {
                       if (!selbst) return;
                       --selbst->offen_;
                       if (bewegt) --selbst->fahrten_;
                       if (danach) danach(e);
                       selbst->anzeigen();
                       if (selbst->offen_ == 0 && selbst->schliessenWartet_) selbst->close();
                   });
}

// Both speed fields are read again on every call, so each job uses the values shown at the moment
// it is queued.
Handtempo RichtTakt01::tempo() const {
    return HandtempoLesen(tempoXY_->text().toStdString(), tempoZ_->text().toStdString());
}

// knopf indexes both Tippknoepfe and tipp_. The typed path is checked by TippwegPruefen before it
// is converted. t is captured by value, so editing a field afterwards does not change a travel
// that is already queued.
void RichtTakt01::tippen(int knopf, bool vonVorn) {
    // Keine Fahrt hinter einer anderen: eine gehaltene Taste fährt nicht nach dem Loslassen weiter
    if (fahrten_ > 0 || !feinRahmen_->isVisible()) return;
    const Tippknopf& k = Tippknoepfe[static_cast<size_t>(knopf)];
    Tippfahrt t;
    t.richtung = {k.x, k.y, k.z};
    const std::string weg = TippwegPruefen(a_.k.z.daten, tippweg_->text().toStdString());
    t.wegMillimeter = GebietsZahl(weg);
    t.tempo = tempo();
    t.vonVorn = vonVorn;
    arbeit([t, &s = a_.steuerung](Maschine& m) { TippFahren(m, t, s); }, {}, true);
}

// Beamicon works from the displayed and typed texts. Every other output form needs all three
// fields to be numbers; one bad field reports an error and nothing moves.
void RichtTakt01::verfahren() {
    if (fahrten_ > 0) return;
    std::array<std::string, 3> getippt;
    for (size_t a = 0; a < 3; ++a) getippt[a] = strecke_[a]->text().toStdString();
    if (a_.k.z.daten.AusgabeForm == Beamicon) {
        std::array<std::string, 3> angezeigt;
        for (size_t a = 0; a < 3; ++a) angezeigt[a] = position_[a]->text().toStdString();
        const auto fahrt = StromFahrtBerechnen(angezeigt, getippt, tempoXY_->text().toStdString());
        if (!fahrt) {
            FehlerMelden(a_.k.ui, Laufzeitfehler(Fehler::TypenUnvertraeglich));
            return;
        }
        // This flag is shared between the machine-thread job and the GUI completion. The position
        // labels are set to f.neu only if sending succeeded. This branch leaves the typed fields
        // as they are.
        auto gesendet = std::make_shared<bool>(false);
        arbeit([f = *fahrt, gesendet,
                &s = a_.steuerung](Maschine& m) { *gesendet = StromFahrtSenden(m, f, s); },
               [this, f = *fahrt, gesendet](const Auftragsende&) {
                   if (!*gesendet) return;
                   for (size_t a = 0; a < 3; ++a)
                       position_[a]->setText(QString::fromStdString(ZahlText(f.neu[a])));
               },
               true);
        return;
    }
    Handstrecke h;
    for (size_t a = 0; a < 3; ++a) {
        const auto wert = GebietsZahlOptional(getippt[a]);
        if (!wert) {
            FehlerMelden(a_.k.ui, Laufzeitfehler(Fehler::TypenUnvertraeglich));
            return;
        }
        h.millimeter[a] = *wert;
    }
    h.tempo = tempo();
    h.spindel = spindel_->isChecked();
    arbeit([h, &s = a_.steuerung](Maschine& m) { StreckeFahren(m, h, s); }, {}, true);
    // The fields are reset as soon as the travel is queued, not when it finishes, and focus goes
    // back to X for the next entry.
    for (QLineEdit* f : strecke_) f->setText("0");
    strecke_[0]->setFocus(Qt::OtherFocusReason);
}

// The typed fields are cleared only if the move reports success through the shared flag.
void RichtTakt01::materialNullpunkt() {
    if (fahrten_ > 0) return;
    auto gefahren = std::make_shared<bool>(false);
    arbeit([t = tempo(), gefahren](Maschine& m) { *gefahren = MaterialNullpunktAnfahren(m, t); },
           [this, gefahren](const Auftragsende&) {
               if (*gefahren)
                   for (QLineEdit* f : strecke_) f->setText("0");
           },
           true);
}

// Zeroing is not counted as a travel, so it is accepted while a travel runs and does not block
// one. Example: the X = 0 button passes {true, false, false}.
void RichtTakt01::nullen(std::array<bool, 3> achsen) {
    arbeit([achsen, &s = a_.steuerung](Maschine& m) { PositionenNullen(m, achsen, s); });
}

void RichtTakt01::referenzPunkt() {
    if (fahrten_ > 0) return;
    arbeit(
        [&s = a_.steuerung, h = a_.referenzhaken](Maschine& m) { ReferenzPunktAnfahren(m, s, h); },
        {}, true);
}

// ---------------------------------------------------------------- Anzeige und Zeitgeber

void RichtTakt01::anzeigen() {
    // This runs every 50 ms and after each job. The Stop button follows offen_. gezeigterStand_
    // starts at the all-ones value, so the first call always writes the labels; after that,
    // unchanged X/Y/Z leave the labels untouched.
    const Anzeigewerte w = a_.raum.abbild();
    stop_->setEnabled(beschaeftigt());
    hinweis_->setText(QString::fromStdString(ReferenzHinweis(a_.k.z.daten, w.ReferenzBekannt)));
    // Nur geänderte Positionen: Form 7 schreibt ihre eigenen Werte in die Anzeige
    const std::array<double, 3> jetzt{w.PositionX, w.PositionY, w.PositionZ};
    if (jetzt == gezeigt_ && gezeigterStand_ != ~uint64_t{0}) return;
    gezeigt_ = jetzt;
    gezeigterStand_ = w.stand;
    const auto texte = PositionsTexte(a_.k.z.daten, w);
    for (size_t a = 0; a < 3; ++a) position_[a]->setText(QString::fromStdString(texte[a]));
}

void RichtTakt01::statusTaktStarten(int ms) {
    statusTakt_->start(ms);
}

void RichtTakt01::statusTaktAnhalten() {
    statusTakt_->stop();
}

// statusOffen_ is cleared only in the completion, so the timer never queues a second query. The
// query is not counted in offen_, so it neither enables Stop nor delays closing.
void RichtTakt01::statusAbfragen() {
    // Nur eine Abfrage zur Zeit; sie zählt nicht als Fahrt. Ist das Fenster zu (der Takt läuft
    // für das Fräsen weiter), fragt sie ohne Lauf: sie bewegt nichts.
    if (statusOffen_) return;
    statusOffen_ = true;
    QPointer<RichtTakt01> selbst(this);
    auto abfrage = [&s = a_.steuerung](Maschine& m) { StatusTakt(m, s); };
    auto fertig = [selbst](const Auftragsende&) {
        if (selbst) selbst->statusOffen_ = false;
    };
    if (lauf_ && lauf_->aktiv())
        lauf_->auftrag(abfrage, fertig);
    else
        a_.raum.auftrag(abfrage, fertig);
}

// On every activation the lamp timer restarts at 50 ms, and with NC Pilot the status timer
// restarts at StatusTaktMs. The event is still passed on.
bool RichtTakt01::event(QEvent* ereignis) {
    if (ereignis->type() == QEvent::WindowActivate) {
        if (a_.lampenTaktStarten) a_.lampenTaktStarten(50);
        if (a_.k.z.daten.AusgabeForm == NCPilot) statusTaktStarten(StatusTaktMs);
    }
    return QWidget::event(ereignis);
}

// ---------------------------------------------------------------- Ende

void RichtTakt01::ende() {
    close();
}

// Only a running travel is stopped; other jobs are simply awaited. endeLaeuft_ lets the nested
// close() from the tool-change completion be accepted at once, without saving settings a second
// time. A settings error is reported, and closing continues anyway.
void RichtTakt01::closeEvent(QCloseEvent* ereignis) {
    // Erst anhalten und die Arbeiten abwarten; der Abschluss der letzten schließt dann
    if (beschaeftigt()) {
        if (fahrten_ > 0) a_.raum.anhalten();
        schliessenWartet_ = true;
        ereignis->ignore();
        return;
    }
    schliessenWartet_ = false;
    if (endeLaeuft_) {
        ereignis->accept();
        return;
    }
    // 1. Einstellungen speichern (die Geschwindigkeiten)
    try {
        EinstellungenSpeichern(a_.k.z.daten, a_.k.z.einstellungsDatei(), a_.k.ui);
    } catch (const Laufzeitfehler& fehler) {
        FehlerMelden(a_.k.ui, fehler);
    }
    // 2. Gemessene Lage ins Materialfenster
    if (a_.referenz.ReferenzAufruf == 1) {
        nullpunktKnoepfeFreigeben(true);
        const auto texte = PositionsTexte(a_.k.z.daten, a_.raum.abbild());
        // PositionsTexte has to return at least six texts here; entries 3 to 5 are handed over.
        if (a_.referenz.positionenUebernehmen)
            a_.referenz.positionenUebernehmen(texte[3], texte[4], texte[5]);
    }
    // 3. Nach dem Werkzeugwechsel ist die Höhe jetzt Z = 0; dann zurück zum Fräsen
    if (beiWerkzeugwechselEnde_) {
        ereignis->ignore();
        endeLaeuft_ = true;
        arbeit(WerkzeugwechselEnde, [this](const Auftragsende&) {
            // The callback is moved out before the window closes and is called last, so the
            // milling window regains control only after this window is shut and lauf_ no longer
            // points into its run.
            auto beiEnde = std::move(beiWerkzeugwechselEnde_);
            beiWerkzeugwechselEnde_ = nullptr;
            anzeigeTakt_->stop();
            lauf_ = nullptr;
            close();
            endeLaeuft_ = false;
            nullpunktKnoepfeFreigeben(true);
            if (beiEnde) beiEnde();
        });
        return;
    }
    // 4. Lampen bald neu, Hauptfenster frei
    anzeigeTakt_->stop();
    // eigenerLauf_ is empty after a tool change, so only a window opened through laden ends a run
    // of its own here.
    if (a_.lampenTaktStarten) a_.lampenTaktStarten(500);
    lauf_ = nullptr;
    eigenerLauf_.reset();
    ereignis->accept();
}

}  // namespace kelvano
