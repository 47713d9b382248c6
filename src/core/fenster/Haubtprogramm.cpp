// Aufbau, Start, Aktivierung, Größenänderung und Ende des Hauptfensters.
#include "core/fenster/Haubtprogramm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <cmath>

#include "core/Einstellungsdatei.h"
#include "core/Fehlermeldung.h"
#include "core/Positionsdatei.h"
#include "core/Programmordner.h"
#include "core/Zahlen.h"
#include "core/fenster/Datenansicht.h"
#include "core/fenster/Endschalteranzeige.h"
#include "core/fenster/HauptMenue.h"
#include "core/fenster/InfoFenster.h"
#include "core/fenster/Symbole.h"
#include "files/Dateibefehle.h"
#include "files/Importbefehle.h"
#include "files/fenster/Vortschritt.h"
#include "geometry/Kontur.h"
#include "platform/Fensterhilfen.h"
#include "view/fenster/Zeichenansicht.h"

namespace kelvano {
namespace {

// Bildeinheiten (1/1440 Zoll) in Bildpunkte
constexpr int Px(int einheiten) {
    // Integer division drops any remainder: 600 units give 40 px, 1200 give 80, 1320 give 88.
    return einheiten / 15;
}
// 40 px, both the side length of every tool button and the step between buttons in a bar.
constexpr int KnopfGroesse = Px(600);
// Linke obere Ecke des Zeichenbereichs im Hauptfenster
constexpr int BildLinks = Px(1200);
// 40 px; together with `BildLinks` (80 px) this marks where the drawing and the grid begin, and
// `resizeEvent` gives them the area beyond.
constexpr int BildOben = Px(600);

// Adresse der Herstellerseite, die "Hilfe" öffnet
constexpr const char* HilfeAdresse = "https://www.kelvano.de/";

// Knopf, der schon beim Drücken der Maustaste handelt (nicht erst beim Loslassen)
class DrueckKnopf : public QToolButton {
  public:
    using QToolButton::QToolButton;
    // When set, a press runs this callback with the mouse button instead of the normal
    // `QToolButton` handling.
    std::function<void(Qt::MouseButton)> gedrueckt;

  protected:
    // With a callback the base handler is skipped, so the button reacts to any mouse button on
    // press; without one it behaves like a plain `QToolButton`.
    void mousePressEvent(QMouseEvent* e) override {
        if (gedrueckt) {
            gedrueckt(e->button());
            e->accept();
            return;
        }
        QToolButton::mousePressEvent(e);
    }
};

}  // namespace

// If `ui` or `auswahl` is given, that object is used and no Qt version is created; otherwise the
// `unique_ptr` holds a Qt version and the reference binds to it, so `qtUi_` and `qtDateiauswahl_`
// must be initialised before `ui_` and `dateiauswahl_`.
Haubtprogramm::Haubtprogramm(const std::string& programmOrdner, Oberflaeche* ui,
                             Dateiauswahl* auswahl, QWidget* eltern)
    : QMainWindow(eltern),
      qtUi_(ui ? nullptr : std::make_unique<QtOberflaeche>(this)),
      qtDateiauswahl_(auswahl ? nullptr : std::make_unique<QtDateiauswahl>(this)),
      ui_(ui ? *ui : *qtUi_),
      dateiauswahl_(auswahl ? *auswahl : *qtDateiauswahl_) {
    // The folder is stored and created before the interface is built, so later reads of the
    // settings and positions files have a place to look.
    z_.programmOrdner = programmOrdner;
    ProgrammOrdnerAnlegen(programmOrdner);
    setObjectName("Haubtprogramm");
    setWindowTitle("Kelvano 2005");
    // Building comes first because `aktionenVerbinden` looks up the actions, buttons, `initKnopf_`
    // and `zeichenansicht_` that `oberflaecheBauen` creates.
    oberflaecheBauen();
    aktionenVerbinden();
}

Haubtprogramm::~Haubtprogramm() = default;

// ---------------------------------------------------------------- Aufbau

QToolButton* Haubtprogramm::knopf(QWidget* eltern, const char* name, const char* tipp, int x,
                                  int y) {
    // Every button is a `DrueckKnopf`, so any of them can later get a press callback; the name
    // selects the icon and is the key in `knoepfe_` used by `aktionenVerbinden` and
    // `modusWechseln`.
    auto* k = new DrueckKnopf(eltern);
    k->setObjectName(name);
    k->setToolTip(QString::fromUtf8(tipp));
    k->setIcon(KnopfSymbol(name));
    k->setIconSize(QSize(30, 30));
    k->setGeometry(x, y, KnopfGroesse, KnopfGroesse);
    knoepfe_.insert(name, k);
    return k;
}

void Haubtprogramm::werkzeugleistenBauen(QWidget* mitte) {
    // Each bar is a plain container at a fixed position; its buttons are placed relative to it in
    // steps of `KnopfGroesse`.
    auto leiste = [&](const char* name, int x, int y, int breite, int hoehe) {
        auto* w = new QWidget(mitte);
        w->setObjectName(name);
        w->setGeometry(x, y, breite, hoehe);
        return w;
    };
    // Linke Spalte: Ansicht
    QWidget* toul05 = leiste("toul05", 0, 0, KnopfGroesse, 4 * KnopfGroesse);
    knopf(toul05, "ZommMinusBTN", "verkleiner der Ansicht um 1/2", 0, 0);
    knopf(toul05, "ZommPlusBTN", "Vergrössern", 0, KnopfGroesse);
    knopf(toul05, "ZommObjektBTN", "auf Objek zoomen", 0, 2 * KnopfGroesse);
    knopf(toul05, "ZoomSeiteBTN", "Ansicht Arbeitsbereich", 0, 3 * KnopfGroesse);

    // This button sits alone, next to the left column, and switches between point and contour
    // editing through `modusWechseln`.
    knopf(mitte, "AusWahl01BTN", "zur Kontur bearbeitung", Px(600), 0);

    // `toul06_` and `toul02_` share the same place at x = 88; `modusWechseln` shows only one of
    // them at a time.
    toul06_ = leiste("toul06", Px(1320), 0, 4 * KnopfGroesse, KnopfGroesse);
    knopf(toul06_, "PunktPlusBTN", "Stüzstelle einfugen", 0, 0);
    knopf(toul06_, "PunktMinusBTN", "Stüzstelle entfernen", KnopfGroesse, 0);
    knopf(toul06_, "PunktTrennenBTN", "Stüzstelle Trennen", 2 * KnopfGroesse, 0);
    knopf(toul06_, "PunktzusammenBNT", "Endpunkte von Objekten verbinden", 3 * KnopfGroesse, 0);

    toul02_ = leiste("toul02", Px(1320), 0, 4 * KnopfGroesse, KnopfGroesse);
    knopf(toul02_, "Command4", "Objekt nach hinten setzen", 0, 0);
    knopf(toul02_, "Command3", "Fräsrichtung ändern", KnopfGroesse, 0);
    knopf(toul02_, "Command5", "Anfangspunkt verschieben um 1 Punkt in Fräsrichtung",
          2 * KnopfGroesse, 0);
    knopf(toul02_, "Command7", "Kontur drehen", 3 * KnopfGroesse, 0);
    // Hidden at the start, so the point bar `toul06_` is the one visible while `KonturModus` is 0.
    toul02_->hide();

    // x = Px(3840) = 256; `modusWechseln` shows this bar together with `toul06_`.
    toul03_ = leiste("toul03", Px(3840), 0, 3 * KnopfGroesse, KnopfGroesse);
    knopf(toul03_, "Command12", "skalieren der Objekte", 0, 0);
    knopf(toul03_, "Command13", "drehen der Objekte", KnopfGroesse, 0);
    knopf(toul03_, "Command14", "spiegeln der Objekte", 2 * KnopfGroesse, 0);

    // x = Px(5760) = 384; this bar is never hidden here.
    QWidget* toul04 = leiste("toul04", Px(5760), 0, 2 * KnopfGroesse, KnopfGroesse);
    knopf(toul04, "Command15", "manuell verfahren", 0, 0);
    knopf(toul04, "Command8", "fräsen der Daten", KnopfGroesse, 0);

    // Placed at (40, 40), directly under `AusWahl01BTN`.
    QWidget* toul01 = leiste("toul01", Px(600), Px(600), KnopfGroesse, 3 * KnopfGroesse);
    knopf(toul01, "WerkstueckBTN", "Materialdaten", 0, 0);
    knopf(toul01, "HoehenBTN", "Höhen zu weisen im Mateial", 0, KnopfGroesse);
    knopf(toul01, "WerkzeugBTN", "Werkzeuge zuordnen", 0, 2 * KnopfGroesse);
}

void Haubtprogramm::rahmenBauen(QWidget* mitte) {
    // Small font for the group boxes and their labels, derived from the window's own font.
    QFont klein = font();
    klein.setPointSize(7);

    // Endschalter: fünf Lampen
    auto* endschalter = new QGroupBox("Endschalter", mitte);
    endschalter->setObjectName("Endschalter");
    endschalter->setFont(klein);
    // x = Px(6960) = 464, width Px(1680) = 112, which fits five lamps 21 px apart.
    endschalter->setGeometry(Px(6960), 0, Px(8640 - 6960), KnopfGroesse);
    const char* namen[] = {"X", "Y", "Z", "W", "NA"};
    // Index i ties each lamp in `lampen_` to the name at the same position in `namen`.
    for (int i = 0; i < 5; ++i) {
        lampen_[static_cast<size_t>(i)] = new Lampe(namen[i], endschalter);
        lampen_[static_cast<size_t>(i)]->setObjectName(QString("Lampe%1").arg(namen[i]));
        lampen_[static_cast<size_t>(i)]->setGeometry(4 + i * 21, 12, 20, 27);
    }

    // Hidden until `event()` shows it on window activation, for the output forms `HBrueckeHalb`,
    // `PCL839` and `HBrueckeVoll`.
    initKnopf_ = new QPushButton("Init", mitte);
    initKnopf_->setObjectName("Command1");
    initKnopf_->setToolTip("Signale auf 0 setzen!");
    QFont fett = font();
    fett.setBold(true);
    fett.setPointSize(12);
    initKnopf_->setFont(fett);
    initKnopf_->setStyleSheet("color: blue;");
    initKnopf_->setGeometry(Px(8640), 0, Px(720), KnopfGroesse);
    initKnopf_->hide();

    // This box and "Daten Emfangen" lie at the same x = 624; `laden` shows at most one of them,
    // chosen by `AusgabeForm`.
    empfangspuffer_ = new QGroupBox("Empfangspuffer", mitte);
    empfangspuffer_->setObjectName("Empfangspuffer");
    empfangspuffer_->setFont(klein);
    empfangspuffer_->setGeometry(Px(9360), 0, 160, KnopfGroesse);
    empfangsBalken_ = new QProgressBar(empfangspuffer_);
    empfangsBalken_->setObjectName("EmpfangspufferBalken");
    empfangsBalken_->setGeometry(6, 16, 148, 18);
    empfangsBalken_->setValue(0);
    empfangspuffer_->hide();

    datenEmpfangen_ = new QGroupBox("Daten Emfangen", mitte);
    datenEmpfangen_->setObjectName("DatenEmfangen");
    datenEmpfangen_->setFont(klein);
    datenEmpfangen_->setGeometry(Px(9360), 0, 200, KnopfGroesse);
    auto* empfangen = new QLineEdit(datenEmpfangen_);
    empfangen->setObjectName("DatenEmfangenText");
    empfangen->setGeometry(6, 15, 188, 20);
    datenEmpfangen_->hide();

    // Rahmen "Position" und "Objekt" am linken Rand
    auto feldRahmen = [&](const char* titel, const char* name, int y,
                          std::array<std::pair<const char*, QLabel**>, 3> felder) {
        auto* rahmen = new QGroupBox(titel, mitte);
        rahmen->setObjectName(name);
        rahmen->setFont(klein);
        rahmen->setGeometry(0, y, BildLinks, Px(1800));
        int zy = 16;
        for (auto& [text, ziel] : felder) {
            auto* beschriftung = new QLabel(QString::fromUtf8(text), rahmen);
            beschriftung->setFont(klein);
            beschriftung->setGeometry(3, zy, BildLinks - 6, 12);
            auto* wert = new QLabel(rahmen);
            wert->setFrameShape(QFrame::Panel);
            wert->setFrameShadow(QFrame::Sunken);
            wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            wert->setGeometry(3, zy + 12, BildLinks - 6, 17);
            wert->setAutoFillBackground(true);
            wert->setBackgroundRole(QPalette::Base);
            *ziel = wert;
            zy += 34;
        }
    };
    // Frames at y = Px(2400) = 160 and Px(4200) = 280; the object names are set afterwards because
    // the lambda only receives captions.
    feldRahmen("Position", "Position", Px(2400),
               {{{"X POS:", &xPos_}, {"Y POS:", &yPos_}, {"Z POS:", &zPos_}}});
    xPos_->setObjectName("X_Pos");
    yPos_->setObjectName("Y_Pos");
    zPos_->setObjectName("Z_Pos");
    feldRahmen("Objekt", "Objekt", Px(4200),
               {{{"Anzahl :", &label28_}, {"Auswahl :", &label21_}, {"PunktNr.", &zeilNr_}}});
    label28_->setObjectName("Label28");
    label21_->setObjectName("Label21");
    zeilNr_->setObjectName("Zeil_NR");
}

void Haubtprogramm::oberflaecheBauen() {
    // The menu bar is built first; `aktionen_` holds what `MenueleisteBauen` returns.
    aktionen_ = MenueleisteBauen(menuBar());
    auto* mitte = new QWidget(this);
    mitte->setObjectName("Mitte");
    setCentralWidget(mitte);
    werkzeugleistenBauen(mitte);
    rahmenBauen(mitte);

    // The drawing and the grid share one position; only one is visible, and the grid starts
    // hidden.
    zeichenansicht_ = new Zeichenansicht(z_, ui_, *this, mitte);
    zeichenansicht_->move(BildLinks, BildOben);
    // The view gets a query instead of a value, so it reads the current connection state each time
    // it asks.
    zeichenansicht_->verbindenAktivAbfrage([this] { return z_.verbindung.VerbindenAktiv; });
    fortschritt_ = new Vortschritt(this);

    datenansicht_ = new QTableView(mitte);
    datenansicht_->setObjectName("Datenansicht");
    // The model reads `z_.tabelle`; `datenEinAus` and `neuZeichnen` refresh it whenever the grid
    // is shown.
    datenModell_ = new DatenansichtModell(z_.tabelle, datenansicht_);
    datenansicht_->setModel(datenModell_);
    datenansicht_->setSelectionBehavior(QAbstractItemView::SelectRows);
    datenansicht_->setSelectionMode(QAbstractItemView::SingleSelection);
    datenansicht_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    datenansicht_->verticalHeader()->hide();
    datenansicht_->verticalHeader()->setDefaultSectionSize(18);
    datenansicht_->move(BildLinks, BildOben);
    datenansicht_->hide();
    // From this size, `resizeEvent` fits both views to the area right of and below the frames.
    resize(1024, 700);
}

// SpaltenAnlegen: die 19 Spalten mit ihren Breiten, Berichtsansicht
static void SpaltenAnlegen(QTableView* raster) {
    // Column widths are stored in the same 1/1440-inch units and divided by 15 like `Px`.
    for (int s = 0; s < SpaltenAnzahl; ++s)
        raster->setColumnWidth(s, SpaltenKoepfe[static_cast<size_t>(s)].breite / 15);
    // The last column is not stretched, so every column keeps the width set above.
    raster->horizontalHeader()->setStretchLastSection(false);
}

void Haubtprogramm::aktionenVerbinden() {
    connect(aktion("Beenden"), &QAction::triggered, this, &Haubtprogramm::beenden);
    connect(aktion("Info"), &QAction::triggered, this, &Haubtprogramm::infoZeigen);
    connect(aktion("Hilfe"), &QAction::triggered, this, &Haubtprogramm::hilfeZeigen);
    connect(aktion("DatenEinAus"), &QAction::triggered, this, &Haubtprogramm::datenEinAus);
    // The Init button calls the same reset that `laden` and the settings read use.
    connect(initKnopf_, &QPushButton::clicked, this, [this] { signaleNullsetzen(); });

    // Datei
    connect(aktion("Oeffnen"), &QAction::triggered, this,
            [this] { BefehlOeffnen(z_, dateiauswahl_, ui_, *this); });
    connect(aktion("Speichern"), &QAction::triggered, this,
            [this] { BefehlSpeichern(z_, dateiauswahl_, ui_, *this); });
    connect(aktion("SpeichernUnter"), &QAction::triggered, this,
            [this] { BefehlSpeichernUnter(z_, dateiauswahl_, ui_, *this); });
    connect(aktion("ImportierenHPGL"), &QAction::triggered, this,
            [this] { BefehlImportHpgl(z_, dateiauswahl_, ui_, *this); });
    connect(aktion("ImportierenDXF"), &QAction::triggered, this, [this] {
        // The DXF import also gets the progress window and `dxfGedaechtnis_`, which this window
        // keeps between imports.
        BefehlImportDxf(z_, dateiauswahl_, ui_, *this, *fortschritt_, dxfGedaechtnis_);
    });
    connect(aktion("M_Punkte_doppelte_loeschen"), &QAction::triggered, this,
            [this] { BefehlDoppeltePunkte(z_, ui_, *this); });
    connect(aktion("PunkteAutomatischVerbinden"), &QAction::triggered, this,
            [this] { BefehlAutomatischVerbinden(z_, ui_, *this, *fortschritt_); });

    // Ansicht
    connect(aktion("ZoomPlus"), &QAction::triggered, zeichenansicht_, &Zeichenansicht::zoomPlus);
    connect(aktion("ZoomMinus"), &QAction::triggered, zeichenansicht_, &Zeichenansicht::zoomMinus);
    connect(aktion("ZoomObjekt"), &QAction::triggered, zeichenansicht_,
            &Zeichenansicht::zoomObjekt);
    connect(aktion("ZoomSeite"), &QAction::triggered, zeichenansicht_, &Zeichenansicht::zoomSeite);
    // The zoom-in button has no `clicked` connection; its press callback is set below.
    connect(knoepfe_["ZommMinusBTN"], &QToolButton::clicked, zeichenansicht_,
            &Zeichenansicht::zoomMinus);
    connect(knoepfe_["ZommObjektBTN"], &QToolButton::clicked, zeichenansicht_,
            &Zeichenansicht::zoomObjekt);
    connect(knoepfe_["ZoomSeiteBTN"], &QToolButton::clicked, zeichenansicht_,
            &Zeichenansicht::zoomSeite);
    // The cast holds because `knopf()` creates every button as a `DrueckKnopf`: a left press
    // starts interactive zoom, a right press zooms in at once, and other mouse buttons do nothing.
    static_cast<DrueckKnopf*>(knoepfe_["ZommPlusBTN"])->gedrueckt = [this](Qt::MouseButton b) {
        if (b == Qt::LeftButton) zeichenansicht_->zoomModusStarten();
        if (b == Qt::RightButton) zeichenansicht_->zoomPlus();
    };
    // This menu item toggles the flag and then sets its own check mark from it, so the two can't
    // drift apart.
    connect(aktion("ObjektNummernAnzeigen"), &QAction::triggered, this, [this] {
        z_.ansicht.ObjektNummernEin = !z_.ansicht.ObjektNummernEin;
        aktion("ObjektNummernAnzeigen")->setChecked(z_.ansicht.ObjektNummernEin);
        neuZeichnen();
    });
    // Turning zoom numbering on also turns numbers on; turning it off leaves `ObjektNummernEin` as
    // it was, and both check marks follow the flags.
    connect(aktion("Objekt_Nummern_Zoom"), &QAction::triggered, this, [this] {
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
    // The menu item and the button run the same toggle, so the button, bars and menu states stay
    // in step.
    connect(aktion("Konturanzeigen"), &QAction::triggered, this, [this] { modusWechseln(); });
    connect(knoepfe_["AusWahl01BTN"], &QToolButton::clicked, this, [this] { modusWechseln(); });
}

// ---------------------------------------------------------------- Start

void Haubtprogramm::laden() {
    // The numbered steps must run in this order: the columns come first, then the flags and
    // default paths, the settings, the positions, and finally the receive display that depends on
    // the output form.
    SpaltenAnlegen(datenansicht_);   // 1
    // Reset to false before `EinstellungenLesen`, which receives it.
    z_.EinstellungenFehlen = false;  // 2
    z_.NeuBeginnen = true;
    // The last file and import paths start at the program folder before the settings are read.
    z_.daten.PfadLetzteDatei = z_.programmOrdner;  // 3
    z_.daten.PfadLetzterImport = z_.programmOrdner;
    EinstellungenLesen(z_.daten, z_.EinstellungenFehlen, z_.einstellungsDatei(),  // 4
                       z_.programmOrdner, ui_, [this] { signaleNullsetzen(); });
    gcodeOptionenVorbelegen();                                 // 5
    schrittmusterFuellen();                                    // 6
    signaleNullsetzen();                                       // 7
    // Positions are read before `positionAnzeigen` shows them.
    PositionenLesen(z_.positionen, z_.positionsDatei(), ui_);  // 8
    positionAnzeigen();                                        // 9, 10
    gcodeOptionenLesen();                                      // 11
    // `NCPilot` shows the empty receive-buffer bar, `Beamicon` shows the receive text box, and
    // other forms show neither.
    if (z_.daten.AusgabeForm == NCPilot) {                     // 12
        empfangsBalken_->setValue(0);
        empfangspuffer_->show();
    } else if (z_.daten.AusgabeForm == Beamicon) {
        datenEmpfangen_->show();
    }
}

void Haubtprogramm::positionAnzeigen() {
    // Each axis converts its step count to millimetres using `z_.daten`, and `ZahlText` writes it
    // with a decimal comma.
    xPos_->setText(QString::fromStdString(
        ZahlText(MillimeterAusSchrittenX(z_.daten, z_.positionen.PositionX))));
    yPos_->setText(QString::fromStdString(
        ZahlText(MillimeterAusSchrittenY(z_.daten, z_.positionen.PositionY))));
    zPos_->setText(QString::fromStdString(
        ZahlText(MillimeterAusSchrittenZ(z_.daten, z_.positionen.PositionZ))));
}

// ---------------------------------------------------------------- Ereignisse

bool Haubtprogramm::event(QEvent* ereignis) {
    // On each activation, π is recomputed (4 · atan 1), Init's visibility follows the current
    // output form, and output is switched on.
    if (ereignis->type() == QEvent::WindowActivate) {
        z_.Pi = 4 * std::atan(1.0);
        const int form = z_.daten.AusgabeForm;
        initKnopf_->setVisible(form == HBrueckeHalb || form == PCL839 || form == HBrueckeVoll);
        z_.AusgabeAktiv = true;
    } else if (ereignis->type() == QEvent::WindowDeactivate && !beendet_) {
        einstellungenSpeichernMitMeldung();
        MausFreigeben();
    }
    return QMainWindow::event(ereignis);
}

void Haubtprogramm::einstellungenSpeichernMitMeldung() {
    try {
        EinstellungenSpeichern(z_.daten, z_.einstellungsDatei(), ui_);
        // After a successful save the lock is lifted, so a later failure is reported again.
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
    // The free area lies right of x = 80 and below y = 40, clamped at 0 for very small windows.
    const QSize flaeche(qMax(0, mitte->width() - BildLinks), qMax(0, mitte->height() - BildOben));
    zeichenansicht_->resize(flaeche);
    // A hidden grid is not resized here; `datenEinAus` resizes it to the drawing when it is shown.
    if (datenansicht_->isVisible()) datenansicht_->resize(flaeche);
    // `sanduhr` lives until the end of the method, covering the view reset, the redraw and any
    // contour calculation.
    Sanduhr sanduhr(ui_);
    zeichenansicht_->ansichtZuruecksetzen();
    neuZeichnen();
    // In contour mode, contours are recomputed after the resize.
    if (z_.ansicht.KonturModus == 1) AlleKonturenBerechnen(z_, ui_, *this);
}

void Haubtprogramm::closeEvent(QCloseEvent* ereignis) {
    // Set first, so deactivation events caused by the messages below don't save the settings a
    // second time.
    beendet_ = true;
    ncPilotLinkSchliessen();
    // Each save is caught on its own, so a failure with the positions still lets the settings be
    // saved.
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
    // The window accepts the close and then quits the whole application.
    qApp->quit();
}

void Haubtprogramm::beenden() {
    // The settings are saved here with the one-time message lock; `close()` then runs
    // `closeEvent`, which saves them again.
    MausFreigeben();
    einstellungenSpeichernMitMeldung();
    close();
}

// ---------------------------------------------------------------- Menüeinträge

void Haubtprogramm::datenEinAus() {
    // If the drawing is visible, the grid is refreshed, given the drawing's size and swapped in;
    // otherwise the drawing comes back.
    if (zeichenansicht_->isVisible()) {
        datenModell_->aktualisieren();
        datenansicht_->resize(zeichenansicht_->size());
        datenansicht_->setEnabled(true);
        datenansicht_->show();
        zeichenansicht_->hide();
        // The row is selected after `show()`, using the point number in `Zeil_NR`.
        rasterZeileWaehlen();
        datenansicht_->setFocus();
    } else {
        datenansicht_->hide();
        zeichenansicht_->show();
    }
}

void Haubtprogramm::rasterZeileWaehlen() {
    // `toInt()` gives 0 for text that isn't a number, so nothing is selected then.
    const int zeile = zeilNr_->text().toInt();
    if (z_.tabelle.anzahl() <= 1 || zeile <= 0) return;
    // Das Raster wählt die Zeile Zeil_NR + 1 (ab 1 gezählt), höchstens die letzte
    const int index = qMin(zeile + 1, z_.tabelle.anzahl()) - 1;
    datenansicht_->selectRow(index);
}

void Haubtprogramm::infoZeigen() {
    // The info window is created once and reused; when it finishes, the main window is unlocked
    // and takes the focus back.
    if (!info_) {
        info_ = new InfoFenster(this);
        connect(info_, &QDialog::finished, this, [this] {
            sperren(false);
            activateWindow();
            setFocus();
        });
    }
    // The main window is locked before the dialog appears, and only the `finished` handler unlocks
    // it.
    sperren(true);
    FensterImVordergrund(info_);
    info_->show();
    info_->raise();
    info_->activateWindow();
}

void Haubtprogramm::hilfeZeigen() {
    QDesktopServices::openUrl(QUrl(HilfeAdresse));
}

// ---------------------------------------------------------------- Hauptfenster

void Haubtprogramm::titelSetzen(const std::string& titel) {
    setWindowTitle(QString::fromStdString(titel));
}

void Haubtprogramm::menueFreigeben(MenueEintrag eintrag, bool frei) {
    // Only these three entries exist; each maps to the action of the same name.
    switch (eintrag) {
        case MenueEintrag::Speichern:
            aktion("Speichern")->setEnabled(frei);
            break;
        case MenueEintrag::SpeichernUnter:
            aktion("SpeichernUnter")->setEnabled(frei);
            break;
        case MenueEintrag::GCodeSpeichern:
            aktion("GCodeSpeichern")->setEnabled(frei);
            break;
    }
}

void Haubtprogramm::datenAnsichtFreischalten() {
    aktion("DatenEinAus")->setVisible(true);
}

void Haubtprogramm::meldungsfeld(const std::string& text) {
    zeichenansicht_->meldungsfeld(QString::fromStdString(text));
}

void Haubtprogramm::anzahlZeigen(const std::string& text) {
    const QString neu = QString::fromStdString(text);
    // Unchanged text is skipped, so no repaint happens; otherwise `repaint()` paints the label at
    // once rather than on a later paint event.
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
    // Unlike the other fields there is no forced repaint, but a visible grid moves its selection
    // to the new point.
    if (zeilNr_->text() == neu) return;
    zeilNr_->setText(neu);
    if (datenansicht_->isVisible()) rasterZeileWaehlen();
}

void Haubtprogramm::positionZeigen(const std::string& x, const std::string& y) {
    // Only X and Y are set; the Z field keeps its text.
    xPos_->setText(QString::fromStdString(x));
    yPos_->setText(QString::fromStdString(y));
}

// The drawing is always redrawn; the grid is refreshed and reselected only while it is visible.
void Haubtprogramm::neuZeichnen() {
    zeichenansicht_->neuZeichnen();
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
    // Nur Inhalt und Menüleiste: Fenster, die dem Hauptfenster gehören, bleiben bedienbar
    centralWidget()->setEnabled(!gesperrt);
    menuBar()->setEnabled(!gesperrt);
}

void Haubtprogramm::modusWechseln() {
    // `kontur` is true when moving from point mode (0) to contour mode (1).
    const bool kontur = z_.ansicht.KonturModus == 0;
    z_.ansicht.KonturModus = kontur ? 1 : 0;
    QToolButton* wahl = knoepfe_["AusWahl01BTN"];
    // The tooltip and icon describe the mode the next click leads to.
    wahl->setToolTip(kontur ? "zur Punkt bearbeitung" : "zur Kontur bearbeitung");
    wahl->setIcon(KnopfSymbol(kontur ? "PunktPlusBTN" : "AusWahl01BTN"));
    // Contour mode shows `toul02_` and hides the point bar `toul06_` and the transform bar
    // `toul03_`; point mode does the reverse.
    toul06_->setVisible(!kontur);
    toul03_->setVisible(!kontur);
    toul02_->setVisible(kontur);
    // Contour actions are enabled only in contour mode, and point and transform actions only in
    // point mode.
    for (const char* n : {"ObjektHinten", "ObjektRichtung", "Objekteinvor", "ObjektKonturDrehen"})
        aktion(n)->setEnabled(kontur);
    for (const char* n :
         {"M_Punkt_Plus", "M_Punkt_minus", "M_Punkt_trennen", "M_Punkt_verbinden",
          "M_Punkte_doppelte_loeschen", "OpjeckteSkalieren", "OpjeckteDrehen", "Opjektspiegeln"})
        aktion(n)->setEnabled(!kontur);
    aktion("Konturanzeigen")->setChecked(kontur);
    // Entering contour mode computes all contours while `sanduhr` exists; returning to point mode
    // only redraws.
    if (kontur) {
        Sanduhr sanduhr(ui_);
        AlleKonturenBerechnen(z_, ui_, *this);
    } else {
        neuZeichnen();
    }
}

// Empty body: opening the material window does nothing.
void Haubtprogramm::materialFensterOeffnen() {}

}  // namespace kelvano
