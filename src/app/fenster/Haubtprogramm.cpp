// Start, Aktivierung, Größenänderung, Menüeinträge und Ende des Hauptfensters.
#include "app/fenster/Haubtprogramm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "app/fenster/Datenansicht.h"
#include "app/fenster/HauptfensterTeile.h"
#include "app/fenster/InfoFenster.h"
#include "app/fenster/Symbole.h"
#include "core/Einstellungsdatei.h"
#include "core/Fehlermeldung.h"
#include "core/Modus.h"
#include "core/Positionsdatei.h"
#include "core/Programmordner.h"
#include "core/Zahlen.h"
#include "edit/Punktbefehle.h"
#include "edit/fenster/BearbeitungBefehle.h"
#include "files/Dateibefehle.h"
#include "files/Importbefehle.h"
#include "files/fenster/Vortschritt.h"
#include "geometry/Kontur.h"
#include "job/fenster/AuftragBefehle.h"
#include "job/fenster/HoehenForm.h"
#include "job/fenster/WerkZeugeForm.h"
#include "milling/Steuerungsanschluss.h"
#include "milling/fenster/Fraesen.h"
#include "milling/fenster/RichtTakt01.h"
#include "output/fenster/AusgabeBefehle.h"
#include "platform/qt/Fensterhilfen.h"
#include "view/fenster/Zeichenansicht.h"

namespace kelvano {
namespace {

// Adresse der Herstellerseite, die "Hilfe" öffnet
constexpr const char* HilfeAdresse = "https://www.kelvano.de/";

}  // namespace

// Without an injected ui or auswahl, the window creates and owns Qt versions, and the references
// bind to those. This works because qtUi_ and qtDateiauswahl_ are declared before ui_ and
// dateiauswahl_, and everything kontext_ refers to is declared before kontext_.
Haubtprogramm::Haubtprogramm(const std::string& programmOrdner, Oberflaeche* ui,
                             Dateiauswahl* auswahl, std::unique_ptr<PortZugriff> port,
                             QWidget* eltern)
    : QMainWindow(eltern),
      qtUi_(ui ? nullptr : std::make_unique<QtOberflaeche>(this)),
      qtDateiauswahl_(auswahl ? nullptr : std::make_unique<QtDateiauswahl>(this)),
      ui_(ui ? *ui : *qtUi_),
      dateiauswahl_(auswahl ? *auswahl : *qtDateiauswahl_),
      kontext_{z_, ui_, dateiauswahl_, *this, *this, oeffner_, dienste_, wache_},
      vorgegebenerPort_(std::move(port)) {
    z_.programmOrdner = programmOrdner;
    ProgrammOrdnerAnlegen(programmOrdner);
    setObjectName("Haubtprogramm");
    setWindowTitle("Kelvano 2005");
    // The widgets and actions are built first, because stopBauen and aktionenVerbinden look them
    // up by name.
    oberflaecheBauen();
    stopBauen();
    aktionenVerbinden();
}

Haubtprogramm::~Haubtprogramm() {
    // Erst den Maschinenfaden beenden und die Wache eines Laufs freigeben, solange das Fenster
    // noch ganz steht
    maschinenraum_.reset();
    // Fräsen und Handsteuerung geben die Wache ihres Laufs frei, solange Wache und Fenster noch
    // stehen; das Fräsen zuerst, es kennt die Handsteuerung
    delete fraesen_;
    // Deleting a Qt child removes it from the window's children, so the window's own cleanup does
    // not delete it a second time.
    fraesen_ = nullptr;
    delete handsteuerung_;
    handsteuerung_ = nullptr;
}

void Haubtprogramm::befehl(const char* name, std::function<void()> ausfuehren) {
    // The command is moved into the lambda and lives as long as the connection. While the guard is
    // taken, a click is dropped, not queued.
    connect(aktion(name), &QAction::triggered, this, [this, ausfuehren = std::move(ausfuehren)] {
        if (!wache_.belegt()) ausfuehren();
    });
}

void Haubtprogramm::aktionenVerbinden() {
    // Rechnungen höherer Schichten für die Befehle darunter
    KonturDiensteBelegen(kontext_);
    // Die Fenster der Teilsysteme verbinden ihre Befehle selbst
    const auto aktionNach = [this](const char* n) { return aktion(n); };
    // QHash::value returns nullptr for an unknown name without adding an entry.
    const auto knopfNach = [this](const char* n) -> QAbstractButton* { return knoepfe_.value(n); };
    // auftrag_ holds the height and tool windows that the drawing's context-menu signals further
    // down open.
    auftrag_ = AuftragBefehleVerbinden(kontext_, referenzlauf_, aktionNach, knopfNach, this);
    AusgabeBefehleVerbinden(kontext_, gcodeOptionen_, aktionNach, this);
    maschinenDatenVerbinden();
    bearbeitungVerbinden();
    // Vom Kontextmenü der Zeichnung bleibt das Hauptfenster bedienbar
    connect(zeichenansicht_, &Zeichenansicht::hoehenGewuenscht, this,
            [this] { auftrag_.hoehen->oeffnen(false); });
    connect(zeichenansicht_, &Zeichenansicht::werkzeugeGewuenscht, this,
            [this] { auftrag_.werkzeuge->oeffnen(false); });

    connect(aktion("Beenden"), &QAction::triggered, this, &Haubtprogramm::beenden);
    connect(aktion("Info"), &QAction::triggered, this, &Haubtprogramm::infoZeigen);
    connect(aktion("Hilfe"), &QAction::triggered, this, &Haubtprogramm::hilfeZeigen);
    connect(aktion("DatenEinAus"), &QAction::triggered, this, &Haubtprogramm::datenEinAus);
    connect(initKnopf_, &QPushButton::clicked, this, [this] { initBefehl(); });

    // Datei
    befehl("Oeffnen", [this] { BefehlOeffnen(kontext_); });
    befehl("Speichern", [this] { BefehlSpeichern(kontext_); });
    befehl("SpeichernUnter", [this] { BefehlSpeichernUnter(kontext_); });
    befehl("ImportierenHPGL", [this] { BefehlImportHpgl(kontext_); });
    befehl("ImportierenDXF", [this] { BefehlImportDxf(kontext_, *fortschritt_, dxfGedaechtnis_); });
    befehl("M_Punkte_doppelte_loeschen", [this] { BefehlDoppeltePunkte(kontext_); });
    befehl("PunkteAutomatischVerbinden",
           [this] { BefehlAutomatischVerbinden(kontext_, *fortschritt_); });

    // Ansicht
    connect(aktion("ZoomPlus"), &QAction::triggered, zeichenansicht_, &Zeichenansicht::zoomPlus);
    connect(aktion("ZoomMinus"), &QAction::triggered, zeichenansicht_, &Zeichenansicht::zoomMinus);
    connect(aktion("ZoomObjekt"), &QAction::triggered, zeichenansicht_,
            &Zeichenansicht::zoomObjekt);
    connect(aktion("ZoomSeite"), &QAction::triggered, zeichenansicht_, &Zeichenansicht::zoomSeite);
    // The zoom buttons go straight to the view, not through befehl, so they respond even while a
    // command holds the guard.
    connect(knoepfe_["ZommMinusBTN"], &QToolButton::clicked, zeichenansicht_,
            &Zeichenansicht::zoomMinus);
    connect(knoepfe_["ZommObjektBTN"], &QToolButton::clicked, zeichenansicht_,
            &Zeichenansicht::zoomObjekt);
    connect(knoepfe_["ZoomSeiteBTN"], &QToolButton::clicked, zeichenansicht_,
            &Zeichenansicht::zoomSeite);
    // The plus button tells the mouse buttons apart: the left one starts the interactive zoom
    // mode, and the right one zooms one step.
    static_cast<DrueckKnopf*>(knoepfe_["ZommPlusBTN"])->gedrueckt = [this](Qt::MouseButton b) {
        if (b == Qt::LeftButton) zeichenansicht_->zoomModusStarten();
        if (b == Qt::RightButton) zeichenansicht_->zoomPlus();
    };
    connect(aktion("ObjektNummernAnzeigen"), &QAction::triggered, this, [this] {
        // This is a toggle whose menu check mark follows the flag.
        z_.ansicht.ObjektNummernEin = !z_.ansicht.ObjektNummernEin;
        aktion("ObjektNummernAnzeigen")->setChecked(z_.ansicht.ObjektNummernEin);
        neuZeichnen();
    });
    connect(aktion("Objekt_Nummern_Zoom"), &QAction::triggered, this, [this] {
        // Switching zoom-dependent numbers on also switches the numbers on; switching it off
        // leaves them as they are. Both menu entries are then re-checked to match.
        if (!z_.ansicht.ObjektNummernZoom) {
            z_.ansicht.ObjektNummernZoom = true;
            z_.ansicht.ObjektNummernEin = true;
        } else {
            z_.ansicht.ObjektNummernZoom = false;
        }
        aktion("ObjektNummernAnzeigen")->setChecked(z_.ansicht.ObjektNummernEin);
        aktion("Objekt_Nummern_Zoom")->setChecked(z_.ansicht.ObjektNummernZoom);
        neuZeichnen();
    });
    connect(aktion("Refanzeigen"), &QAction::triggered, zeichenansicht_,
            &Zeichenansicht::refPositionenZeigen);
    befehl("Konturanzeigen", [this] { ModusWechseln(kontext_); });
    // This is a button, not an action, so it checks the guard itself instead of going through
    // befehl.
    connect(knoepfe_["AusWahl01BTN"], &QToolButton::clicked, this, [this] {
        if (!wache_.belegt()) ModusWechseln(kontext_);
    });
}

void Haubtprogramm::bearbeitungVerbinden() {
    // The editing part gets lookups for actions and buttons plus view callbacks, instead of the
    // window's own types.
    Bearbeitungsanschluss a;
    a.aktion = [this](const char* n) { return aktion(n); };
    a.knopf = [this](const char* n) -> QAbstractButton* { return knoepfe_.value(n); };
    a.hauptfenster = this;
    a.ansicht.zoomObjekt = [this] { zeichenansicht_->verwaltung().ZoomObjekt(); };
    a.ansicht.bildZeiger = [this](Bildzeiger zeiger) {
        // Kreuz maps to Kreuz, and every other pointer value becomes Verbinden.
        zeichenansicht_->zeigerSetzen(zeiger == Bildzeiger::Kreuz ? BildZeiger::Kreuz
                                                                  : BildZeiger::Verbinden);
    };
    BearbeitungBefehleVerbinden(kontext_, a);
    connect(zeichenansicht_, &Zeichenansicht::punktDialogGewuenscht, this, [this] {
        // oeffner_.punkte may still be empty, and calling an empty std::function would throw.
        if (oeffner_.punkte) oeffner_.punkte();
    });
    connect(zeichenansicht_, &Zeichenansicht::verbindenSchrittGewuenscht, this,
            [this, ansicht = a.ansicht] { EndpunkteVerbindenZweiterSchritt(kontext_, ansicht); });
}

// ---------------------------------------------------------------- Start

void Haubtprogramm::laden() {
    SpaltenAnlegen(datenansicht_);   // 1
    z_.EinstellungenFehlen = false;  // 2
    z_.NeuBeginnen = true;
    // The program folder is the default for the last file and the last import, until the settings
    // read next supply their own values.
    z_.daten.PfadLetzteDatei = z_.programmOrdner;  // 3
    z_.daten.PfadLetzterImport = z_.programmOrdner;
    EinstellungenLesen(z_.daten, z_.EinstellungenFehlen, z_.einstellungsDatei(),  // 4
                       z_.programmOrdner, ui_, [this] { signaleNullsetzen(); });
    gcodeOptionenVorbelegen();  // 5
    schrittmusterFuellen();     // 6
    maschineOeffnen();
    signaleNullsetzen();                                       // 7
    PositionenLesen(z_.positionen, z_.positionsDatei(), ui_);  // 8
    positionenVeroeffentlichen();
    abbildZeigen();
    positionAnzeigen();                     // 9, 10
    gcodeOptionenLesen();                   // 11
    // Only the receive panel for the chosen output form is shown, and other forms show neither.
    // The bar is set to 0 before its panel appears.
    if (z_.daten.AusgabeForm == NCPilot) {  // 12
        empfangsBalken_->setValue(0);
        empfangspuffer_->show();
    } else if (z_.daten.AusgabeForm == Beamicon) {
        datenEmpfangen_->show();
    }
    // The serial connection is chosen last, once the settings and the output form are loaded.
    serielleVerbindungWaehlen();
}

void Haubtprogramm::positionAnzeigen() {
    // The positions are kept in steps; each axis is converted to millimetres with its own settings
    // and then formatted.
    xPos_->setText(QString::fromStdString(
        ZahlText(MillimeterAusSchrittenX(z_.daten, z_.positionen.PositionX))));
    yPos_->setText(QString::fromStdString(
        ZahlText(MillimeterAusSchrittenY(z_.daten, z_.positionen.PositionY))));
    zPos_->setText(QString::fromStdString(
        ZahlText(MillimeterAusSchrittenZ(z_.daten, z_.positionen.PositionZ))));
}

// ---------------------------------------------------------------- Ereignisse

bool Haubtprogramm::event(QEvent* ereignis) {
    if (ereignis->type() == QEvent::WindowActivate) {
        // 4·atan(1) = π ≈ 3.14159, set again on every activation.
        z_.Pi = 4 * std::atan(1.0);
        const int form = z_.daten.AusgabeForm;
        // This is re-checked on every activation, so a changed output form shows or hides the Init
        // button once the window is active again.
        initKnopf_->setVisible(form == HBrueckeHalb || form == PCL839 || form == HBrueckeVoll);
    } else if (ereignis->type() == QEvent::WindowDeactivate && !beendet_) {
        einstellungenSpeichernMitMeldung();
        MausFreigeben();
    }
    return QMainWindow::event(ereignis);
}

void Haubtprogramm::einstellungenSpeichernMitMeldung() {
    try {
        EinstellungenSpeichern(z_.daten, z_.einstellungsDatei(), ui_);
        // A success clears the flag, so a later failure is reported again.
        speicherFehlerGemeldet_ = false;
    } catch (const Laufzeitfehler& fehler) {
        // Die Meldung selbst nimmt dem Hauptfenster die Aktivierung; ohne diese Sperre
        // folgte Meldung auf Meldung
        if (!speicherFehlerGemeldet_) {
            speicherFehlerGemeldet_ = true;
            FehlerMelden(ui_, fehler);
        }
    }
}

void Haubtprogramm::resizeEvent(QResizeEvent* ereignis) {
    QMainWindow::resizeEvent(ereignis);
    QWidget* mitte = centralWidget();
    // The drawing fills the central widget minus BildLinks and BildOben; qMax keeps the size at 0
    // when the window is smaller than those offsets.
    const QSize flaeche(qMax(0, mitte->width() - BildLinks), qMax(0, mitte->height() - BildOben));
    zeichenansicht_->resize(flaeche);
    // The grid is only resized while visible, because datenEinAus sizes it each time it is shown.
    if (datenansicht_->isVisible()) datenansicht_->resize(flaeche);
    stopLegen();
    // The Sanduhr object lives to the end of the method, covering the reset, the redraw and the
    // contour calculation.
    Sanduhr sanduhr(ui_);
    zeichenansicht_->ansichtZuruecksetzen();
    neuZeichnen();
    // In contour mode (KonturModus 1), all contours are calculated again after the resize.
    if (z_.ansicht.KonturModus == 1) AlleKonturenBerechnen(kontext_);
}

void Haubtprogramm::closeEvent(QCloseEvent* ereignis) {
    // beendet_ is set first, so deactivations caused by the error messages below do not start
    // another save through event().
    beendet_ = true;
    // Halt, offene Fragen mit Nein, auf den Maschinenfaden warten: danach stehen die Positionen
    // der Maschine fest
    if (maschinenraum_) maschinenraum_->schliessen();
    ncPilotLinkSchliessen();
    // Each save has its own try block, so a failure with the positions does not stop the settings
    // from being saved.
    try {
        PositionenSpeichern(z_.positionen, z_.positionsDatei(), ui_);
    } catch (const Laufzeitfehler& fehler) {
        FehlerMelden(ui_, fehler);
    }
    try {
        EinstellungenSpeichern(z_.daten, z_.einstellungsDatei(), ui_);
    } catch (const Laufzeitfehler& fehler) {
        FehlerMelden(ui_, fehler);
    }
    MausFreigeben();
    ereignis->accept();
    // quit ends the event loop even if other top-level windows are still open.
    qApp->quit();
}

void Haubtprogramm::beenden() {
    MausFreigeben();
    // The settings are saved here with the one-time message, and close() then runs closeEvent,
    // which saves them again.
    einstellungenSpeichernMitMeldung();
    close();
}

// ---------------------------------------------------------------- Menüeinträge

void Haubtprogramm::datenEinAus() {
    if (zeichenansicht_->isVisible()) {
        // Before the grid is shown, it is refreshed and given the drawing's size, and the current
        // point's row is selected.
        datenModell_->aktualisieren();
        datenansicht_->resize(zeichenansicht_->size());
        datenansicht_->setEnabled(true);
        datenansicht_->show();
        zeichenansicht_->hide();
        rasterZeileWaehlen();
        datenansicht_->setFocus();
    } else {
        datenansicht_->hide();
        zeichenansicht_->show();
    }
}

void Haubtprogramm::rasterZeileWaehlen() {
    // toInt gives 0 for text that is not a number, and the check below treats 0 as no row.
    const int zeile = zeilNr_->text().toInt();
    if (z_.tabelle.anzahl() <= 1 || zeile <= 0) return;
    // Das Raster wählt die Zeile Zeil_NR + 1 (ab 1 gezählt), höchstens die letzte
    const int index = qMin(zeile + 1, z_.tabelle.anzahl()) - 1;
    datenansicht_->selectRow(index);
}

void Haubtprogramm::infoZeigen() {
    // The info window is created on first use and reused afterwards, so its finished connection is
    // made only once.
    if (!info_) {
        info_ = new InfoFenster(this);
        connect(info_, &QDialog::finished, this, [this] {
            // Each opening adds one lock, and finishing releases it again, pairing with
            // sperren(true) below.
            sperren(false);
            activateWindow();
            setFocus();
        });
    }
    sperren(true);
    FensterImVordergrund(info_);
    info_->show();
    info_->raise();
    info_->activateWindow();
}

void Haubtprogramm::hilfeZeigen() {
    // The address opens in the desktop's default handler.
    QDesktopServices::openUrl(QUrl(HilfeAdresse));
}

// ---------------------------------------------------------------- Hauptfenster

void Haubtprogramm::titelSetzen(const std::string& titel) {
    setWindowTitle(QString::fromStdString(titel));
}

void Haubtprogramm::menueFreigeben(const std::string& eintrag, bool frei) {
    // An unknown entry name gives nullptr and is skipped.
    if (QAction* a = aktion(QString::fromStdString(eintrag))) a->setEnabled(frei);
}

void Haubtprogramm::datenAnsichtFreischalten() {
    aktion("DatenEinAus")->setVisible(true);
}

void Haubtprogramm::meldungsfeld(const std::string& text) {
    zeichenansicht_->meldungsfeld(QString::fromStdString(text));
}

void Haubtprogramm::anzahlZeigen(const std::string& text) {
    const QString neu = QString::fromStdString(text);
    // Unchanged text is skipped. repaint draws at once, unlike update, so the value shows even
    // while a long command keeps the event loop busy.
    if (label28_->text() == neu) return;
    label28_->setText(neu);
    label28_->repaint();
}

void Haubtprogramm::auswahlZeigen(const std::string& text) {
    const QString neu = QString::fromStdString(text);
    if (label21_->text() == neu) return;
    label21_->setText(neu);
    label21_->repaint();
}

void Haubtprogramm::punktNrZeigen(const std::string& text) {
    const QString neu = QString::fromStdString(text);
    if (zeilNr_->text() == neu) return;
    zeilNr_->setText(neu);
    // The grid follows the point number only while it is shown.
    if (datenansicht_->isVisible()) rasterZeileWaehlen();
}

void Haubtprogramm::positionZeigen(const std::string& x, const std::string& y) {
    xPos_->setText(QString::fromStdString(x));
    yPos_->setText(QString::fromStdString(y));
}

void Haubtprogramm::neuZeichnen() {
    zeichenansicht_->neuZeichnen();
    // A hidden grid is not refreshed here; datenEinAus refreshes it when it is shown.
    if (datenansicht_->isVisible()) {
        datenModell_->aktualisieren();
        rasterZeileWaehlen();
    }
}

void Haubtprogramm::ansichtZuruecksetzen() {
    zeichenansicht_->ansichtZuruecksetzen();
}

void Haubtprogramm::zeichenbereichZeigen() {
    datenansicht_->hide();
    zeichenansicht_->show();
}

void Haubtprogramm::sperren(bool gesperrt) {
    // The count never drops below 0, so an extra release cannot leave a debt that the next lock
    // would only cancel out. For example, lock, lock, release leaves 1, so the window stays
    // locked.
    sperren_ = std::max(0, sperren_ + (gesperrt ? 1 : -1));
    const bool frei = sperren_ == 0;
    // Inhalt, Menüleiste und jede Aktion (auch ihre Tastenkürzel); Fenster, die dem
    // Hauptfenster gehören, bleiben bedienbar
    centralWidget()->setEnabled(frei);
    menuBar()->setEnabled(frei);
}

void Haubtprogramm::modusZeigen(int konturModus) {
    const bool kontur = konturModus == 1;
    QToolButton* wahl = knoepfe_["AusWahl01BTN"];
    // The tooltip and the icon name the mode the button switches to, not the current one.
    wahl->setToolTip(kontur ? "zur Punkt bearbeitung" : "zur Kontur bearbeitung");
    wahl->setIcon(KnopfSymbol(kontur ? "PunktPlusBTN" : "AusWahl01BTN"));
    // Each editing toolbar found by its object name is shown only if EintragFrei allows it in this
    // mode; names that are not found are skipped.
    for (const ModusEintrag& leiste : BearbeitungsLeisten())
        if (QWidget* w = findChild<QWidget*>(leiste.objektName))
            w->setVisible(EintragFrei(leiste.objektName, konturModus));
    aktion("Konturanzeigen")->setChecked(kontur);
}

}  // namespace kelvano
