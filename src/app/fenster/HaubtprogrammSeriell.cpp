// Hauptfenster und serielle Verbindung: QSerialPort anlegen, die Verbindung nach der
// Ausgabeform öffnen und schließen, Leitungsereignisse melden, Einstellungen des NC Pilot.
#include <QLineEdit>

#include "app/fenster/Haubtprogramm.h"
#include "core/fenster/MaschinenDatenFenster.h"
#include "milling/NcPilotBefehle.h"
#include "ncpilot/fenster/Parameter.h"
#include "platform/qt/QtSeriellerPort.h"

namespace kelvano {

void Haubtprogramm::seriellAnlegen(Maschinenanschluss& a) {
    if (!seriell_) seriell_ = std::make_unique<QtSeriellerPort>();
    // Ereignisse der Leitung kommen aus dem Faden des Ports: gezeigt werden sie hier, mit dem
    // Namen des Programms als Titel
    seriell_->beiEreignis([this](const std::string& meldung) {
        QMetaObject::invokeMethod(
            this, [this, meldung] { ui_.meldung(meldung, "Kelvano", Symbol::Keins); },
            Qt::QueuedConnection);
    });
    a.seriell = seriell_.get();
    a.txtEmpfangen = [this](const std::string& text) {
        if (auto* feld = findChild<QLineEdit*>("DatenEmfangenText"))
            feld->setText(QString::fromStdString(text));
    };
}

void Haubtprogramm::serielleVerbindungWaehlen() {
    // Die Wahl der Form 4 oder 7 öffnet, jede andere schließt; der Port gehört dem Maschinenfaden
    if (maschinenraum_) maschinenraum_->auftrag(SerielleVerbindungWaehlen);
}

void Haubtprogramm::ncPilotLinkSchliessen() {
    // Der Maschinenfaden ist schon beendet: der Port wird hier direkt geschlossen
    if (seriell_) {
        seriell_->beiEreignis({});
        if (seriell_->offen()) seriell_->schliessen();
    }
}

void Haubtprogramm::seriellHaken(MaschinenDatenFensterHaken& h) {
    // Der Dialog hält die Wache: die Arbeiten laufen ohne eigenen Lauf
    h.kern.verbindungOeffnen = [this] { serielleVerbindungWaehlen(); };
    h.kern.verbindungSchliessen = [this] { serielleVerbindungWaehlen(); };
    h.kern.ncPilotStarten = [this] { serielleVerbindungWaehlen(); };
    h.parameterFenster = [this](MaschinenDaten& dialog) {
        PilotAuftrag auftrag = [this](std::function<void(AUSGABE_Pilotwerk&)> arbeit,
                                      std::function<void()> abschluss) {
            if (!maschinenraum_) return;
            maschinenraum_->auftrag([arbeit](Maschine& m) { arbeit(m.nc.link); },
                                    [abschluss](const Auftragsende&) {
                                        if (abschluss) abschluss();
                                    });
        };
        ParameterOeffnen(z_.daten, ui_, std::move(auftrag), dialog);
    };
}

}  // namespace kelvano
