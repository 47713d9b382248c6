// Fenster "Fräsen der Daten": Aufbau, Felder, Starten/Weiter/Ende, Anzeige aus dem Abbild.
#include "milling/fenster/Fraesen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <cmath>

#include "core/Fehlermeldung.h"
#include "core/Zahlen.h"
#include "core/fenster/ZahlenFeld.h"
#include "milling/Arbeitsbereich.h"
#include "milling/NcPilotBefehle.h"
#include "milling/fenster/RichtTakt01.h"

namespace kelvano {
namespace {

// takt_ fires at this interval and calls anzeigen; oeffnen starts the timer and closeEvent stops
// it.
constexpr int AnzeigeTaktMs = 100;  // zehnmal je Sekunde

// Gives the field's text as std::string for the parsing helpers ObjektNrAusFeld,
// WechselhoeheAusFeld and the others.
std::string Text(const QLineEdit* feld) {
    return feld->text().toStdString();
}

}  // namespace

// Qt::Window makes this a separate top-level window while the main window stays its Qt parent. The
// timer is created here but starts only in oeffnen.
Fraesen::Fraesen(FraesenAnschluss a, QWidget* hauptfenster)
    : QWidget(hauptfenster, Qt::Window), a_(std::move(a)) {
    setObjectName("Fraesen");
    setWindowTitle(QString::fromUtf8("Fräsen der Daten"));
    aufbauen();
    takt_ = new QTimer(this);
    connect(takt_, &QTimer::timeout, this, &Fraesen::anzeigen);
}

Fraesen::~Fraesen() = default;

void Fraesen::aufbauen() {
    auto* raster = new QGridLayout(this);
    // Creates a numeric line edit with its label in column 0 and the field in column 1 of the
    // given row.
    auto feld = [&](const char* name, const char* beschriftung, int zeile) {
        auto* f = new QLineEdit(this);
        f->setObjectName(name);
        ZahlenFeld::installieren(f);
        raster->addWidget(new QLabel(QString::fromUtf8(beschriftung), this), zeile, 0);
        raster->addWidget(f, zeile, 1);
        return f;
    };
    text2_ = feld("Text2", "fräsen ab Objekt  Nr.:", 0);
    text4_ = feld("Text4", "fräsen bis Objekt Nr.:", 1);
    text1_ = feld("Text1", "Werkzeug Wechselhöhe:", 2);
    text3_ = feld("Text3", "Referenzpunkt anfahren nach ", 3);
    raster->addWidget(new QLabel("Objekten", this), 3, 2);
    // This field only shows ReferenzNachObjekten from the settings (filled in oeffnen) and cannot
    // be edited here.
    text3_->setEnabled(false);
    winkel_ = feld("B_B_Winkel", "beschleunigen und bremsen wenn Winkel gröser als :", 4);
    stopJeObjekt_ = new QCheckBox("Stop nach jedem Objekt", this);
    stopJeObjekt_->setObjectName("StopNachJedemObjekt");
    raster->addWidget(stopJeObjekt_, 5, 0, 1, 2);
    check5_ = new QCheckBox("NC Pilot Rampen Autonatisch ", this);
    check5_->setObjectName("Check5");
    // Check5 starts checked and becomes RampenAutomatisch in optionen().
    check5_->setChecked(true);
    raster->addWidget(check5_, 6, 0, 1, 2);

    auto* endRahmen = new QGroupBox(QString::fromUtf8("Nach ende des fräsesn der Daten:"), this);
    auto* endRaster = new QGridLayout(endRahmen);
    aufWechselhoehe_ = new QCheckBox(QString::fromUtf8("Auf WerzeugWeckselhöhe Fahren"), endRahmen);
    aufWechselhoehe_->setObjectName("AufWechselhoehe");
    materialNullpunkt_ = new QCheckBox("Material-Nullpunkt anfahren", endRahmen);
    materialNullpunkt_->setObjectName("MaterialNullpunkt");
    stopps_ = new QCheckBox("Stopps einlegen", endRahmen);
    stopps_->setObjectName("StoppsEinlegen");
    parkposition_ = new QCheckBox("Parkposition anfahren", endRahmen);
    parkposition_->setObjectName("Parkposition");
    endRaster->addWidget(aufWechselhoehe_, 0, 0, 1, 3);
    endRaster->addWidget(materialNullpunkt_, 1, 0, 1, 3);
    endRaster->addWidget(stopps_, 2, 0, 1, 3);
    endRaster->addWidget(parkposition_, 3, 0, 1, 3);
    // Park fields 0, 1 and 2 stand for ParkX, ParkY and the Z shift. They stay disabled until
    // parkposition_ is checked.
    for (int i = 0; i < 3; ++i) {
        park_[static_cast<size_t>(i)] = new QLineEdit(endRahmen);
        park_[static_cast<size_t>(i)]->setObjectName(QString("Text5_%1").arg(i));
        park_[static_cast<size_t>(i)]->setEnabled(false);
        ZahlenFeld::installieren(park_[static_cast<size_t>(i)]);
        endRaster->addWidget(park_[static_cast<size_t>(i)], 4, i);
    }
    raster->addWidget(endRahmen, 7, 0, 1, 3);

    raster->addWidget(new QLabel("Bearbeiten von Objekt Nr. :", this), 8, 0);
    objekt_ = new QLabel("0", this);
    objekt_->setObjectName("AktuellesObjekt");
    raster->addWidget(objekt_, 8, 1);
    dauer_ = new QLabel(this);
    dauer_->setObjectName("Dauer");
    raster->addWidget(dauer_, 9, 0, 1, 3);
    fortschritt_ = new QLabel(this);
    fortschritt_->setObjectName("Fortschritt");
    raster->addWidget(fortschritt_, 10, 0, 1, 3);
    label8_ = new QLabel(this);
    label8_->setObjectName("Label8");
    raster->addWidget(label8_, 11, 0, 1, 3);

    starten_ = new QPushButton("Starten", this);
    starten_->setObjectName("Command1");
    weiter_ = new QPushButton("Weiter", this);
    weiter_->setObjectName("Command2");
    ende_ = new QPushButton("Ende", this);
    ende_->setObjectName("Command3");
    stop_ = new QPushButton("Stop", this);
    stop_->setObjectName("Stop");
    raster->addWidget(starten_, 12, 0);
    raster->addWidget(weiter_, 12, 1);
    raster->addWidget(ende_, 12, 2);
    raster->addWidget(stop_, 13, 0, 1, 3);

    connect(starten_, &QPushButton::clicked, this, &Fraesen::starten);
    connect(weiter_, &QPushButton::clicked, this, &Fraesen::weiter);
    connect(ende_, &QPushButton::clicked, this, &Fraesen::ende);
    // Stop and Escape both call raum.anhalten, which may run in any thread, so they still act
    // while a job runs and the other buttons are disabled.
    auto anhalten = [this] { a_.raum.anhalten(); };
    connect(stop_, &QPushButton::clicked, this, anhalten);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            anhalten);
    // Felder beim Verlassen; Enter geht zum nächsten
    auto leer = [](QLineEdit* f, const char* vorgabe) {
        // An emptied from/to field falls back to "0" before the estimate is redone.
        if (f->text().isEmpty()) f->setText(vorgabe);
    };
    connect(text2_, &QLineEdit::editingFinished, this, [=, this] {
        leer(text2_, "0");
        schaetzen();
    });
    connect(text4_, &QLineEdit::editingFinished, this, [=, this] {
        leer(text4_, "0");
        schaetzen();
    });
    connect(text1_, &QLineEdit::editingFinished, this, [this] {
        // The field is rewritten with the parsed integer, and the value goes straight into the
        // settings data, narrowed to int16_t.
        const int h = WechselhoeheAusFeld(Text(text1_));
        text1_->setText(QString::number(h));
        a_.k.z.daten.ObjektWechselHoehe = static_cast<int16_t>(h);
        schaetzen();
    });
    connect(winkel_, &QLineEdit::editingFinished, this, [this] {
        winkel_->setText(QString::fromStdString(WinkelFeldText(Text(winkel_))));
        schaetzen();
    });
    // Enter moves from Text2 to Text4, then Text1, then Starten; the angle field also jumps to
    // Starten.
    connect(text2_, &QLineEdit::returnPressed, text4_, qOverload<>(&QWidget::setFocus));
    connect(text4_, &QLineEdit::returnPressed, text1_, qOverload<>(&QWidget::setFocus));
    connect(text1_, &QLineEdit::returnPressed, starten_, qOverload<>(&QWidget::setFocus));
    connect(winkel_, &QLineEdit::returnPressed, starten_, qOverload<>(&QWidget::setFocus));
    // Die Endoptionen hängen zusammen
    connect(aufWechselhoehe_, &QCheckBox::toggled, this, [this](bool an) {
        // Together with the next handler, this keeps MaterialNullpunkt from ever staying checked
        // without AufWechselhoehe.
        if (!an) materialNullpunkt_->setChecked(false);
    });
    connect(materialNullpunkt_, &QCheckBox::toggled, this, [this](bool an) {
        if (an) aufWechselhoehe_->setChecked(true);
    });
    connect(parkposition_, &QCheckBox::toggled, this, [this](bool an) {
        for (QLineEdit* f : park_) f->setEnabled(an);
    });
    for (size_t i = 0; i < 3; ++i)
        connect(park_[i], &QLineEdit::editingFinished, this, [this, i] {
            // Empty or unparsable input gives 0. Z is stored as minus its absolute value, so 5 and
            // -5 both give VerschiebungZ -5, and oeffnen shows it positive again.
            const double wert = GebietsZahlOptional(Text(park_[i])).value_or(0);
            if (i == 0) a_.gcode.ParkX = wert;
            if (i == 1) a_.gcode.ParkY = wert;
            if (i == 2) a_.gcode.VerschiebungZ = -std::fabs(wert);
        });
}

QString Fraesen::DauerText(double sekunden) {
    // A negative value means unknown. Otherwise the rounded seconds become h:mm:ss with unpadded
    // hours, e.g. 3725.4 → 3725 → "1:02:05".
    if (sekunden < 0) return QString::fromUtf8("–");
    const long s = std::lround(sekunden);
    return QString("%1:%2:%3")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QChar('0'))
        .arg(s % 60, 2, 10, QChar('0'));
}

bool Fraesen::oeffnen() {
    // The window refuses to open when it is already visible or the command guard is taken. A
    // Laufzeitfehler from FraesenVorbereiten is reported and also counts as refusal.
    if (isVisible() || a_.k.wache.belegt()) return false;
    try {
        if (!FraesenVorbereiten(a_.k)) return false;
    } catch (const Laufzeitfehler& fehler) {
        FehlerMelden(a_.k.ui, fehler);
        return false;
    }
    const Maschinen_Daten& d = a_.k.z.daten;
    // Ein Kästchen, das beim letzten "Ende" aus war, zeigt wieder seine Vorgabe
    aufWechselhoehe_->setChecked(true);
    materialNullpunkt_->setChecked(true);
    // endoptionen_ holds the end options saved by the last closeEvent: index 0 stopps, 1
    // Wechselhöhe, 2 Nullpunkt.
    stopps_->setChecked(endoptionen_[0]);
    if (endoptionen_[1]) aufWechselhoehe_->setChecked(true);
    if (endoptionen_[2]) materialNullpunkt_->setChecked(true);
    text3_->setText(QString::number(d.ReferenzNachObjekten));
    text1_->setText(QString::number(d.ObjektWechselHoehe));
    if (text2_->text().isEmpty()) text2_->setText("0");
    if (text4_->text().isEmpty()) text4_->setText("0");
    // A default is filled in only when the field is empty; otherwise the from, to and angle fields
    // keep their last input.
    if (winkel_->text().isEmpty()) winkel_->setText("15");
    objekt_->setText("0");
    park_[0]->setText(QString::fromStdString(ZahlText(a_.gcode.ParkX)));
    park_[1]->setText(QString::fromStdString(ZahlText(a_.gcode.ParkY)));
    park_[2]->setText(QString::fromStdString(ZahlText(std::fabs(a_.gcode.VerschiebungZ))));
    label8_->setText(
        QString::fromUtf8("!!! Achtung !!!\nWärend des fräsens wird die Maus Abgeschaltet!"));
    // This job runs without a Lauf and sets these motion flags in the machine thread, which owns
    // bewegung.
    a_.raum.auftrag([](Maschine& m) {
        m.bewegung.zustand.AusgabeAktiv = 0;
        m.bewegung.geschwindigkeiten.BremsenAmEnde = 1;
    });
    // The main controls stay locked until closeEvent unlocks them.
    a_.k.bedienung.sperren(true);
    // Weiter stays off until a tool change pauses the run.
    knoepfe(true, false, true);
    schaetzen();
    takt_->start(AnzeigeTaktMs);
    show();
    raise();
    activateWindow();
    return true;
}

// Read fresh from the widgets each time, so the estimate and the start always use the same current
// values.
FraesOptionen Fraesen::optionen() const {
    FraesOptionen o;
    o.abObjekt = ObjektNrAusFeld(Text(text2_));
    o.bisObjekt = ObjektNrAusFeld(Text(text4_));
    o.Wechselhoehe = WechselhoeheAusFeld(Text(text1_));
    o.B_B_Winkel = WinkelAusFeld(Text(winkel_));
    o.StopNachJedemObjekt = stopJeObjekt_->isChecked();
    o.RampenAutomatisch = check5_->isChecked();
    o.StoppsEinlegen = stopps_->isChecked();
    o.AufWechselhoeheFahren = aufWechselhoehe_->isChecked();
    o.MaterialNullpunktAnfahren = materialNullpunkt_->isChecked();
    return o;
}

void Fraesen::schaetzen() {
    // No estimate while a job runs. It reads the table and positions in the window thread; false
    // skips the work-area check.
    if (laeuft_) return;
    const Maschinen_Daten& d = a_.k.z.daten;
    Fraeslauf lauf(std::make_shared<FraesAuftrag>(
                       FraesAuftragBauen(a_.k.z.tabelle, d.AusgabeForm, optionen())),
                   a_.gcode);
    const double s = lauf.schaetzen(d, a_.k.z.positionen, false).plan.gesamt;
    dauer_->setText(QString::fromUtf8("Voraussichtliche Dauer: ") + DauerText(s));
}

void Fraesen::knoepfe(bool starten, bool weiter, bool ende) {
    starten_->setEnabled(starten);
    weiter_->setEnabled(weiter);
    ende_->setEnabled(ende);
}

void Fraesen::starten() {
    const Maschinen_Daten& d = a_.k.z.daten;
    Oberflaeche& ui = a_.k.ui;
    try {
        // A failure to save the G-code options is reported but does not stop the start.
        GCodeOptionenSpeichern(a_.gcode, a_.k.z.gcodeOptionenDatei());
    } catch (const Laufzeitfehler& fehler) {
        FehlerMelden(ui, fehler);
    }
    auto auftrag = std::make_shared<FraesAuftrag>(
        FraesAuftragBauen(a_.k.z.tabelle, d.AusgabeForm, optionen()));
    auto lauf = std::make_shared<Fraeslauf>(auftrag, a_.gcode);
    // Weg und Dauer vorab: nach der Referenzfahrt bleibt der Auftrag im Verfahrweg
    const bool referenz = a_.raum.abbild().ReferenzBekannt;
    // The work-area limits are checked only with a known reference, EndschalterAus not -1 and
    // EndschalterAuswerten set.
    const bool grenzen = referenz && d.EndschalterAus != -1 && d.EndschalterAuswerten;
    const Fraeslauf::Schaetzung s = lauf->schaetzen(d, a_.k.z.positionen, grenzen);
    // An object leaving the area stops everything before laufBeginnen, so the guard is never
    // taken. Example: object 3 on axis 'X' gives "Das Objekt 3 führt die X-Achse …".
    if (s.objektAusserhalb != 0) {
        ui.meldung("Das Objekt " + std::to_string(s.objektAusserhalb) + " führt die " +
                       std::string(1, s.achse) +
                       "-Achse aus dem Arbeitsbereich.\nDer Lauf wird nicht gestartet.",
                   "Arbeitsbereich", Symbol::Warnung);
        return;
    }
    // This is only a warning and the start goes on. NCDrive is excluded from it.
    if (!referenz && d.AusgabeForm != NCDrive)
        ui.meldung(
            "Die Referenzfahrt fehlt: ob der Auftrag im Arbeitsbereich bleibt, wird nicht "
            "geprüft.",
            "Arbeitsbereich", Symbol::Warnung);
    lauf->planSetzen(s.plan);
    // The shared holder lets the copyable job carry a move-only file and hand it to starten in the
    // machine thread. It stays null for forms other than NCDrive.
    auto datei = std::make_shared<std::unique_ptr<NcDatei>>();
    if (d.AusgabeForm == NCDrive) {
        // The chooser starts at this window's last path, or at the settings' PfadLetzteDatei the
        // first time.
        const auto pfad =
            NcDateiWaehlen(a_.k.dateiauswahl, ncPfad_.empty() ? d.PfadLetzteDatei : ncPfad_);
        if (!pfad) return;  // abgebrochen: keine Datei, kein Lauf
        ncPfad_ = *pfad;
        try {
            *datei = std::make_unique<NcDatei>(*pfad);
        } catch (const Laufzeitfehler& fehler) {
            FehlerMelden(ui, fehler);
            return;
        }
    }
    // laufBeginnen can return empty here if the guard is taken or the settings are incomplete; the
    // file already opened is then dropped with datei.
    lauf_ = a_.raum.laufBeginnen(true);
    if (!lauf_) return;
    fraeslauf_ = lauf;
    // ergebnis_ starts as Fertig; the job overwrites it in the machine thread and the completion
    // reads it in the window thread afterwards.
    ergebnis_ = std::make_shared<Laufende>(Laufende::Fertig);
    laeuft_ = true;
    knoepfe(false, false, false);
    // If the window is destroyed before the job finishes, the completion does nothing.
    QPointer<Fraesen> selbst(this);
    lauf_->auftrag(
        [lauf, datei, e = ergebnis_](Maschine& m) { *e = lauf->starten(m, std::move(*datei)); },
        [selbst, e = ergebnis_](const Auftragsende&) {
            if (selbst) selbst->arbeitFertig(*e);
        });
}

void Fraesen::weiter() {
    const Anzeigewerte w = a_.raum.abbild();
    // For NCPilot, Weiter is ignored until the buffer is ready by the latest Abbild.
    if (a_.k.z.daten.AusgabeForm == NCPilot && !NcPufferBereit(w)) return;
    // Weiter needs the Lauf and Fraeslauf kept from starten; after an end or close it does
    // nothing.
    if (!lauf_ || !lauf_->aktiv() || !fraeslauf_) return;
    laeuft_ = true;
    knoepfe(false, false, false);
    QPointer<Fraesen> selbst(this);
    lauf_->auftrag([lauf = fraeslauf_, e = ergebnis_](Maschine& m) { *e = lauf->weiter(m); },
                   [selbst, e = ergebnis_](const Auftragsende&) {
                       if (selbst) selbst->arbeitFertig(*e);
                   });
}

void Fraesen::arbeitFertig(Laufende e) {
    laeuft_ = false;
    // The run's G-code options are taken over, so later estimates and the next start use them.
    if (fraeslauf_) a_.gcode = fraeslauf_->gcodeOptionen();
    const bool nc = a_.k.z.daten.AusgabeForm == NCPilot;
    // On a tool change with hand control, the Lauf stays held and only Weiter is enabled. The
    // window stays disabled until the hand control's callback runs.
    if (e == Laufende::Werkzeugwechsel && a_.hand && lauf_ && lauf_->aktiv()) {
        // Die Handsteuerung im Lauf des Fräsens; ihr "Ende" gibt das Fenster wieder frei
        setEnabled(false);
        knoepfe(false, true, false);
        QPointer<Fraesen> selbst(this);
        a_.hand->werkzeugwechselOeffnen(*lauf_, [selbst] {
            if (!selbst) return;
            selbst->setEnabled(true);
            selbst->weiter_->setFocus();
        });
        return;
    }
    // Every other end releases the guard and re-enables Starten and Ende.
    if (lauf_) lauf_->beenden();
    lauf_.reset();
    knoepfe(true, false, true);
    // For NCPilot, the hand control's status tick is restarted with 500.
    if (nc && a_.hand) a_.hand->statusTaktStarten(500);
    schaetzen();
    if (!nc) activateWindow();
}

void Fraesen::ende() {
    const bool nc = a_.k.z.daten.AusgabeForm == NCPilot;
    // For NCPilot, Ende is ignored while the buffer is not ready; otherwise the status tick is
    // stopped before closing.
    if (nc && !NcPufferBereit(a_.raum.abbild())) return;
    if (nc && a_.hand) a_.hand->statusTaktAnhalten();
    close();
}

void Fraesen::closeEvent(QCloseEvent* ereignis) {
    // Solange eine Arbeit läuft, bleibt das Fenster ("Stop" hält sie an)
    if (laeuft_ || a_.raum.beschaeftigt() || (a_.hand && a_.hand->werkzeugWechselOffen())) {
        ereignis->ignore();
        return;
    }
    // The order matches the indices read back in oeffnen.
    endoptionen_ = {stopps_->isChecked(), aufWechselhoehe_->isChecked(),
                    materialNullpunkt_->isChecked()};
    if (a_.einstellungenSpeichern) a_.einstellungenSpeichern();
    // Releases a Lauf still held, so the command guard is free before the main controls are
    // unlocked.
    if (lauf_) lauf_->beenden();
    lauf_.reset();
    fraeslauf_.reset();
    takt_->stop();
    // Resets the current-object selection shown elsewhere once this window goes away.
    a_.k.z.auswahl.AktuellesObjekt = 0;
    a_.k.bedienung.sperren(false);
    ereignis->accept();
}

void Fraesen::anzeigen() {
    const Anzeigewerte w = a_.raum.abbild();
    // The object number updates on every tick; the progress text only while running, so the last
    // one stays after an end.
    objekt_->setText(QString::number(w.AktuellesObjekt));
    if (!laeuft_) return;
    QString t = QString("Objekt %1 von %2").arg(w.LaufObjekt).arg(w.LaufObjekte);
    // Example: "Objekt 2 von 5, Durchgang 1 von 3, noch 0:01:40". Passes appear only when
    // Durchgaenge > 0, and remaining time only when RestSekunden >= 0.
    if (w.Durchgaenge > 0)
        t += QString(", Durchgang %1 von %2").arg(w.Durchgang).arg(w.Durchgaenge);
    if (w.RestSekunden >= 0) t += QString(", noch ") + DauerText(w.RestSekunden);
    fortschritt_->setText(t);
}

}  // namespace kelvano
