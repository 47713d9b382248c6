// Hauptfenster und Maschine: Portzugriff, Bewegungskern, Lampen und Positionen, Maschinendaten.
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "app/fenster/Endschalteranzeige.h"
#include "app/fenster/Haubtprogramm.h"
#include "core/Fehlermeldung.h"
#include "core/Positionsdatei.h"
#include "core/fenster/MaschinenDatenFenster.h"
#include "motion/Endschalter.h"
#include "motion/SimulierterPort.h"
#include "platform/Portwahl.h"
#include "platform/qt/Fensterhilfen.h"

namespace kelvano {

void Haubtprogramm::maschineOeffnen() {
    std::unique_ptr<PortZugriff> ziel = std::move(vorgegebenerPort_);
    if (!ziel) ziel = PortzugriffOeffnen(z_.daten, ui_).port;
    if (!ziel) {
        // Simulation: kein Schalter betätigt, kein NOT-AUS
        auto simulation = std::make_unique<SimulierterPort>(&uhr_);
        simulation->eingangSetzen(static_cast<uint16_t>(z_.daten.LptAdresse + 1),
                                  RuhigerStatus(z_.daten));
        ziel = std::move(simulation);
    }
    port_ = std::make_unique<PortUmschalter>(std::move(ziel));
    Fahrhilfen hilfen;
    hilfen.mausFreigeben = [] { MausFreigeben(); };
    hilfen.positionenSpeichern = [this] {
        try {
            PositionenSpeichern(z_.positionen, z_.positionsDatei(), ui_);
        } catch (const Laufzeitfehler& fehler) {
            FehlerMelden(ui_, fehler);
        }
    };
    // Von einem anderen Faden: das Zeichnen läuft im Faden des Fensters
    hilfen.anzeigeGeaendert = [this] {
        QMetaObject::invokeMethod(
            this, [this] { abbildZeigen(); }, Qt::QueuedConnection);
    };
    bewegung_ = std::make_unique<Bewegung>(z_.daten, z_.positionen, *port_, uhr_, ui_, hilfen);
}

void Haubtprogramm::positionenVeroeffentlichen() {
    // Das Abbild beginnt mit den gelesenen Positionen, damit jede spätere Anzeige von ihnen ausgeht
    const Positionen& p = z_.positionen;
    bewegung_->abbild.aendern([&p](Anzeigewerte& w) {
        w.PositionX = p.PositionX, w.PositionY = p.PositionY, w.PositionZ = p.PositionZ;
        w.RefPositionX = p.RefPositionX, w.RefPositionY = p.RefPositionY;
        w.RefPositionZ = p.RefPositionZ;
    });
    gezeigtePositionen_ = {p.PositionX, p.PositionY, p.PositionZ};
}

void Haubtprogramm::signaleNullsetzen() {
    if (bewegung_) bewegung_->treiber.SignaleNullsetzen();
}

void Haubtprogramm::abbildZeigen() {
    if (!bewegung_) return;
    const Anzeigewerte w = bewegung_->abbild.lesen();
    for (size_t i = 0; i < lampen_.size(); ++i)
        if (lampen_[i]) lampen_[i]->setzeGesetzt(w.lampen[i]);
    // Positionen nur, wenn eine Fahrt sie geändert hat; bis dahin zeigt der Start sie
    const std::array<double, 3> jetzt{w.PositionX, w.PositionY, w.PositionZ};
    if (jetzt == gezeigtePositionen_) return;
    gezeigtePositionen_ = jetzt;
    const auto texte = PositionsTexte(z_.daten, w);
    xPos_->setText(QString::fromStdString(texte[0]));
    yPos_->setText(QString::fromStdString(texte[1]));
    zPos_->setText(QString::fromStdString(texte[2]));
}

void Haubtprogramm::maschinenDatenVerbinden() {
    MaschinenDatenFensterHaken h;
    h.kern.signaleNullsetzen = [this] { signaleNullsetzen(); };
    h.kern.schrittmusterFuellen = [this] { schrittmusterFuellen(); };
    h.kern.empfangspuffer = [this](bool an) {
        empfangsBalken_->setValue(0);
        empfangspuffer_->setVisible(an);
    };
    MaschinenDatenBefehlVerbinden(
        kontext_, [this](const char* n) { return aktion(n); }, this, h);
}

}  // namespace kelvano
