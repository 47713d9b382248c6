// Operationen der Punkttabelle: Bereich suchen, auf Null schieben, nummerieren, Objekt suchen,
// Zeilen kopieren.
#include "core/Punkttabelle.h"

#include <algorithm>

#include "core/Zahlen.h"

namespace kelvano {

const std::array<SpaltenKopf, SpaltenAnzahl> SpaltenKoepfe = {{
    {"Objekt", 700},     {"Pen", 600},        {"Farbe", 500},        {"XPos", 800},
    {"YPos", 800},       {"ZPos", 700},       {"Korektur", 700},     {"XYmin", 700},
    {"Zmin", 700},       {"Z_Max_Zu", 700},   {"Werkzeug_Art", 700}, {"Durchmesser", 700},
    {"Winkel", 900},     {"XKorektur", 800},  {"YKorektur", 800},    {"XStepDaten", 700},
    {"YStepDaten", 700}, {"ZStepDaten", 700}, {"NR", 300},
}};

double Punkttabelle::zahl(int nr, Spalte s) const {
    return GebietsZahl(zelle(nr, s));
}

double Punkttabelle::fuehrendeZahl(int nr, Spalte s) const {
    return FuehrendeZahl(zelle(nr, s));
}

std::optional<double> Punkttabelle::zahlOptional(int nr, Spalte s) const {
    return GebietsZahlOptional(zelle(nr, s));
}

void Punkttabelle::setzeZahl(int nr, Spalte s, int64_t wert) {
    setzeZelle(nr, s, GanzText(wert));
}

void Punkttabelle::einfuegen(int nr, Punktzeile z) {
    zeilen_.insert(zeilen_.begin() + (nr - 1), std::move(z));
}

void Punkttabelle::zeilenVerschieben(int von, int anzahl, int ziel) {
    if (anzahl <= 0 || (ziel >= von && ziel <= von + anzahl)) return;
    auto anfang = zeilen_.begin() + (von - 1);
    auto ende = anfang + anzahl;
    auto zielIt = zeilen_.begin() + (ziel - 1);
    if (ziel < von)
        std::rotate(zielIt, anfang, ende);
    else
        std::rotate(anfang, ende, zielIt);
}

void Punkttabelle::entfernen(int nr) {
    zeilen_.erase(zeilen_.begin() + (nr - 1));
}

namespace {

Bereich BereichSuchen(const Punkttabelle& t, Spalte s) {
    Bereich b;
    for (int i = 2; i <= t.anzahl() - 1; ++i) {
        double wert = t.zahl(i, s);
        if (wert < b.BereichMin) b.BereichMin = wert;
        if (wert > b.BereichMax) b.BereichMax = wert;
    }
    return b;
}

void AufNullSchieben(Punkttabelle& t, Spalte s, double bereichMin) {
    for (int i = 2; i <= t.anzahl() - 1; ++i)
        t.setzeZelle(i, s, ZahlText(Fix(t.zahl(i, s) - bereichMin)));
}

}  // namespace

Bereich XBereichSuchen(const Punkttabelle& t) {
    return BereichSuchen(t, XPos);
}
Bereich YBereichSuchen(const Punkttabelle& t) {
    return BereichSuchen(t, YPos);
}
void XAufNullSchieben(Punkttabelle& t, double bereichMin) {
    AufNullSchieben(t, XPos, bereichMin);
}
void YAufNullSchieben(Punkttabelle& t, double bereichMin) {
    AufNullSchieben(t, YPos, bereichMin);
}

void ZeichnungAufNullSchieben(Punkttabelle& t) {
    XAufNullSchieben(t, XBereichSuchen(t).BereichMin);
    YAufNullSchieben(t, YBereichSuchen(t).BereichMin);
}

void ObjekteNummerieren(Punkttabelle& t, Auswahl& auswahl) {
    int zaehler = 0;
    for (int i = 1; i <= t.anzahl() - 1; ++i) {
        const std::string& pen = t.zelle(i, Pen);
        if (pen == PenEilgang || pen == PenEnde) ++zaehler;
        t.setzeZelle(i, NR, GanzText(zaehler));
    }
    if (!t.leer()) t.setzeZelle(t.anzahl(), NR, GanzText(zaehler + 1));
    auswahl.ObjektAnzahl = zaehler;
    auswahl.AktuellesObjekt = zaehler;
}

ObjektZeilen ObjektZeilenSuchen(const Punkttabelle& t, int nr, int letzteObjektZeile, int start) {
    ObjektZeilen z;
    z.LetzteObjektZeile = letzteObjektZeile;
    if (start < 1) start = 1;
    for (int i = start; i <= t.anzahl() - 1; ++i) {
        if (t.zahl(i, NR) == nr) {
            ++z.anzahl;
            z.LetzteObjektZeile = i;
        }
    }
    return z;
}

void EndezeileErgaenzen(Punkttabelle& t, Auswahl& auswahl) {
    if (t.leer() || (t.anzahl() > 1 && t.zelle(t.anzahl(), Pen) == PenEnde)) return;
    Punktzeile ende;
    for (auto& zelle : ende.zellen) zelle = "0";
    ende[Pen] = std::string(PenEnde);
    t.anhaengen(std::move(ende));
    // Unvollständige Zeilen bekommen eine Nummer, damit die Objekte wieder zusammenpassen
    ObjekteNummerieren(t, auswahl);
    t.setzeZelle(t.anzahl(), Objekt, t.zelle(t.anzahl(), NR));
    auswahl.AktuelleZeile = 1;
}

void ZeileKopieren(Punkttabelle& t, int k) {
    Punktzeile neu = t.zeile(k);
    neu[Objekt] = t.zelle(k, NR);
    t.anhaengen(std::move(neu));
}

void ZeileVerdoppeln(Punkttabelle& t, int k) {
    Punktzeile neu = t.zeile(k);
    t.einfuegen(k, std::move(neu));
}

void ZellenKopieren(Punkttabelle& t, int a, int b) {
    for (int s = 1; s < SpaltenAnzahl; ++s)
        t.zeile(b).zellen[static_cast<size_t>(s)] = t.zeile(a).zellen[static_cast<size_t>(s)];
}

}  // namespace kelvano
