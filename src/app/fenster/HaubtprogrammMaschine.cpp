// Hauptfenster und Maschine: Portzugriff, Maschinenraum, "Init", "Stop", Lampen und Positionen,
// Maschinendaten, Handsteuerung.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include "app/fenster/Endschalteranzeige.h"
#include "app/fenster/Haubtprogramm.h"
#include "app/fenster/HauptfensterTeile.h"
#include "core/Fehlermeldung.h"
#include "core/Positionsdatei.h"
#include "core/fenster/MaschinenDatenFenster.h"
#include "milling/Steuerungsanschluss.h"
#include "milling/fenster/Fraesen.h"
#include "milling/fenster/RichtTakt01.h"
#include "motion/Endschalter.h"
#include "motion/SimulierterPort.h"
#include "motion/fenster/EndschalterDef.h"
#include "platform/Portwahl.h"
#include "platform/qt/Fensterhilfen.h"
#include "view/fenster/Zeichenansicht.h"

namespace kelvano {
namespace {

// Abstand der Abfragen des Abbilds: öfter als zehnmal je Sekunde
constexpr int AbbildTaktMs = 50;

}  // namespace

void Haubtprogramm::maschineOeffnen() {
    std::unique_ptr<PortZugriff> ziel = std::move(vorgegebenerPort_);
    if (!ziel) ziel = PortzugriffOeffnen(z_.daten, ui_).port;
    if (!ziel) {
        // Simulation: kein Schalter betätigt, kein NOT-AUS
        auto simulation = std::make_unique<SimulierterPort>(&uhr_);
        simulation->aufzeichnen = false;  // niemand liest mit; ein langer Lauf füllte den Speicher
        simulation->eingangSetzen(static_cast<uint16_t>(z_.daten.LptAdresse + 1),
                                  RuhigerStatus(z_.daten));
        ziel = std::move(simulation);
    }
    port_ = std::make_unique<PortUmschalter>(std::move(ziel));
    Maschinenanschluss a{*port_, uhr_, {}, {}, {}, {}};
    // Aufgaben aus dem Maschinenfaden laufen hier, sobald das Fenster Zeit hat; mit dem Fenster
    // verfallen sie
    a.post = [this](std::function<void()> aufgabe) {
        QMetaObject::invokeMethod(this, std::move(aufgabe), Qt::QueuedConnection);
    };
    a.positionenSpeichern = [pfad = z_.positionsDatei()](const Positionen& p, Oberflaeche& ui) {
        try {
            PositionenSpeichern(p, pfad, ui);
        } catch (const Laufzeitfehler& fehler) {
            FehlerMelden(ui, fehler);
        }
    };
    a.mausFreigeben = [] { MausFreigeben(); };
    a.anzeigeGeaendert = [this] { abbildZeigen(); };
    seriellAnlegen(a);
    maschinenraum_ = std::make_unique<Maschinenraum>(kontext_, std::move(a));
    // Das Werkzeug im Bild, solange die Maschine arbeitet (ohne Maschinenraum, beim Schließen,
    // zeigt es nichts)
    zeichenansicht_->werkzeugQuelleSetzen(
        {[this] { return maschinenraum_ && maschinenraum_->beschaeftigt(); },
         [this] { return maschinenraum_ ? maschinenraum_->abbild() : Anzeigewerte{}; }});

    abbildTakt_ = new QTimer(this);
    abbildTakt_->setObjectName("AbbildTakt");
    connect(abbildTakt_, &QTimer::timeout, this, [this] { abbildZeigen(); });
    abbildTakt_->start(AbbildTaktMs);
    handsteuerungVerbinden();
}

void Haubtprogramm::handsteuerungVerbinden() {
    // Die Lampen zeigen beim Ablauf die Merker, wie die Maschine sie jetzt hat
    endschalterTakt_ = new QTimer(this);
    endschalterTakt_->setObjectName("EndschalterTakt");
    endschalterTakt_->setSingleShot(true);
    connect(endschalterTakt_, &QTimer::timeout, this, [this] {
        maschinenraum_->auftrag([](Maschine& m) { m.bewegung.endschalter.EndschalterAnzeige(); });
    });
    steuerung_ = std::make_unique<SeriellerSteuerungsanschluss>();
    HandsteuerungAnschluss a{kontext_, *maschinenraum_, referenzlauf_, *steuerung_, {}, {}};
    a.lampenTaktStarten = [this](int ms) { endschalterTakt_->start(ms); };
    // Aus dem Maschinenfaden: das Hauptfenster lebt länger als er
    a.referenzhaken.lampenTaktAnhalten = [this] {
        QMetaObject::invokeMethod(
            this, [this] { endschalterTakt_->stop(); }, Qt::QueuedConnection);
    };
    handsteuerung_ = new RichtTakt01(std::move(a), this);
    auto oeffnen = [this] {
        if (!wache_.belegt()) handsteuerung_->oeffnen();
    };
    connect(aktion("manuell_fraesen"), &QAction::triggered, this, oeffnen);
    connect(knoepfe_["Command15"], &QToolButton::clicked, this, oeffnen);
    oeffner_.referenzUndHandsteuerung = [this] { handsteuerung_->referenzfahrtUndOeffnen(); };

    // "Objekte fräsen"
    FraesenAnschluss f{kontext_, *maschinenraum_, gcodeOptionen_, handsteuerung_,
                       [this] { einstellungenSpeichernMitMeldung(); }};
    fraesen_ = new Fraesen(std::move(f), this);
    auto fraesenOeffnen = [this] {
        if (!wache_.belegt()) fraesen_->oeffnen();
    };
    connect(aktion("OBfraesen"), &QAction::triggered, this, fraesenOeffnen);
    connect(knoepfe_["Command8"], &QToolButton::clicked, this, fraesenOeffnen);
}

void Haubtprogramm::positionenVeroeffentlichen() {
    // Das Abbild beginnt mit den gelesenen Positionen, damit jede spätere Anzeige von ihnen ausgeht
    const Positionen p = z_.positionen;
    maschinenraum_->anzeigeabbild().positionenLaufend(p);
    gezeigtePositionen_ = {p.PositionX, p.PositionY, p.PositionZ};
    maschinenraum_->auftrag([p](Maschine& m) {
        m.positionen = p;
        m.bewegung.richtungenAusPositionen(p);
    });
}

void Haubtprogramm::signaleNullsetzen() {
    if (maschinenraum_)
        maschinenraum_->auftrag([](Maschine& m) { m.bewegung.treiber.SignaleNullsetzen(); });
}

void Haubtprogramm::initBefehl() {
    // "Init" ist ein Befehl wie jeder andere: nicht, solange einer läuft
    if (maschinenraum_)
        maschinenraum_->befehl(false, [](Maschine& m) { m.bewegung.treiber.SignaleNullsetzen(); });
}

void Haubtprogramm::abbildZeigen() {
    if (!maschinenraum_) return;
    const bool beschaeftigt = maschinenraum_->beschaeftigt();
    stopKnopf_->setEnabled(beschaeftigt);
    stopTaste_->setEnabled(beschaeftigt);
    if (beschaeftigt) zeichenansicht_->werkzeugPruefen();
    const Anzeigewerte w = maschinenraum_->abbild();
    for (size_t i = 0; i < lampen_.size(); ++i)
        if (lampen_[i]) lampen_[i]->setzeGesetzt(w.lampen[i]);
    if (empfangsBalken_->value() != w.Empfangspuffer) empfangsBalken_->setValue(w.Empfangspuffer);
    // Positionen nur, wenn eine Fahrt sie geändert hat; bis dahin zeigt der Start sie
    const std::array<double, 3> jetzt{w.PositionX, w.PositionY, w.PositionZ};
    if (jetzt == gezeigtePositionen_) return;
    gezeigtePositionen_ = jetzt;
    const auto texte = PositionsTexte(z_.daten, w);
    xPos_->setText(QString::fromStdString(texte[0]));
    yPos_->setText(QString::fromStdString(texte[1]));
    zPos_->setText(QString::fromStdString(texte[2]));
}

void Haubtprogramm::stopBauen() {
    // Ein Kind des Hauptfensters, nicht des Inhalts: so bleibt es frei, während ein Lauf das
    // Fenster sperrt
    stopKnopf_ = new QPushButton("Stop", this);
    stopKnopf_->setObjectName("Stop");
    stopKnopf_->setToolTip(QString::fromUtf8("Maschine sofort anhalten (Esc)"));
    QFont fett = font();
    fett.setBold(true);
    fett.setPointSize(12);
    stopKnopf_->setFont(fett);
    stopKnopf_->setStyleSheet("color: red;");
    stopKnopf_->setEnabled(false);
    stopTaste_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stopTaste_->setContext(Qt::WindowShortcut);
    stopTaste_->setEnabled(false);
    auto anhalten = [this] {
        if (maschinenraum_ && maschinenraum_->beschaeftigt()) maschinenraum_->anhalten();
    };
    connect(stopKnopf_, &QPushButton::clicked, this, anhalten);
    connect(stopTaste_, &QShortcut::activated, this, anhalten);
}

void Haubtprogramm::stopLegen() {
    // Oben rechts neben den Rahmen der seriellen Verbindungen
    stopKnopf_->setGeometry(Px(9360) + 210, centralWidget()->y(), Px(1200), KnopfGroesse);
    stopKnopf_->raise();
}

void Haubtprogramm::maschinenDatenVerbinden() {
    MaschinenDatenFensterHaken h;
    h.kern.signaleNullsetzen = [this] { signaleNullsetzen(); };
    h.kern.schrittmusterFuellen = [this] { schrittmusterFuellen(); };
    h.endschalterFenster = [this](MaschinenDaten& dialog) {
        // Der Dialog hält die Wache: die Abfragen laufen ohne eigenen Lauf im Maschinenfaden
        auto auftrag = [this](Endschalterarbeit arbeit, std::function<void()> fertig) {
            maschinenraum_->auftrag(
                [arbeit = std::move(arbeit)](Maschine& m) { arbeit(m.bewegung, m.daten, m.port); },
                [fertig = std::move(fertig)](const Auftragsende&) { fertig(); });
        };
        EndschalterDefOeffnen(z_.daten, auftrag, &dialog);
    };
    h.kern.empfangspuffer = [this](bool an) {
        empfangsBalken_->setValue(0);
        empfangspuffer_->setVisible(an);
    };
    seriellHaken(h);
    MaschinenDatenBefehlVerbinden(
        kontext_, [this](const char* n) { return aktion(n); }, this, h);
}

}  // namespace kelvano
