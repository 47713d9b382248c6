// Objektbefehle: Objekt ans Ende und nach hinten, Fräsrichtung, Anfangspunkt, Konturseite,
// Objekt vor und zurück, Objekt kopieren.
#include "edit/Objektbefehle.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kelvano {
namespace {

// Beschriftung wie nach ZeileKopieren: die NR der Zeile
void BeschriftungAusNr(Punkttabelle& t, int zeile) {
    t.setzeText(zeile, Objekt, std::string(t.text(zeile, NR)));
}

// Stellt die Zeile ans Ende der Tabelle, wie Kopieren ans Ende und Löschen es täten
void ZeileAnsEnde(Punkttabelle& t, int zeile) {
    t.zeilenVerschieben(zeile, 1, t.anzahl() + 1);
    BeschriftungAusNr(t, t.anzahl());
}

void PositionTauschen(Punkttabelle& t, int a, int b) {
    for (Spalte s : {XPos, YPos}) {
        std::string wa(t.text(a, s));
        std::string wb(t.text(b, s));
        t.setzeText(a, s, wb);
        t.setzeText(b, s, wa);
    }
}

void Kontur(const Konturdienst& kontur, int objekt) {
    if (kontur) kontur(objekt);
}

// Anfangszeile des Objekts nr (0, wenn es fehlt)
int ObjektAnfang(const Punkttabelle& t, int nr, int hinweis) {
    ObjektZeilen oz = ObjektZeilenFinden(t, nr, hinweis);
    return oz.anzahl > 0 ? oz.erste() : 0;
}

}  // namespace

// Spiegelbild im Verbindungsmodell (files/Verbindungsmodell.cpp, Modell::verbinden)
void ObjektAnsEnde(Zeichnung zg) {
    Punkttabelle& t = zg.tabelle;
    const int objekt = zg.auswahl.AktuellesObjekt;
    const int n = t.anzahl();
    if (objekt == 0 || n < 2) return;
    if (ObjektNr(t, n - 1) == objekt) return;  // schon das letzte Objekt
    // Die Zeilen des Objekts hinter die Endezeile; sie behalten Reihenfolge, Zellen und NR
    ObjektZeilen oz = ObjektZeilenFinden(t, objekt, zg.auswahl.AktuelleZeile);
    if (oz.anzahl > 0) {
        t.zeilenVerschieben(oz.erste(), oz.anzahl, n + 1);
        for (int r = n - oz.anzahl + 1; r <= n; ++r) BeschriftungAusNr(t, r);
    }
    // Jede Zeile "M30" außer der letzten wird von unten nach oben ans Ende gestellt, damit die
    // Endezeile wieder die letzte ist
    std::vector<int> ende;
    for (int r = 1; r <= n - 1; ++r)
        if (t.penIst(r, PenEnde)) ende.push_back(r);
    for (auto it = ende.rbegin(); it != ende.rend(); ++it) ZeileAnsEnde(t, *it);
}

void ObjektNachHinten(Zeichnung zg) {
    if (zg.auswahl.AktuellesObjekt == 0 || zg.tabelle.leer()) return;
    ObjektAnsEnde(zg);
    ObjekteNummerieren(zg.tabelle, zg.auswahl);
    zg.auswahl.AktuellesObjekt = zg.auswahl.ObjektAnzahl;
    // Das Objekt steht jetzt direkt vor der Endezeile
    const int n = zg.tabelle.anzahl();
    zg.auswahl.AktuelleZeile = ObjektAnfang(zg.tabelle, zg.auswahl.AktuellesObjekt, n - 1);
}

// Spiegelbild im Verbindungsmodell (files/Verbindungsmodell.cpp, Modell::umkehrenUndKontur)
void FraesrichtungAendern(Zeichnung zg, const Konturdienst& kontur) {
    const int objekt = zg.auswahl.AktuellesObjekt;
    if (objekt == 0) return;
    Punkttabelle& t = zg.tabelle;
    ObjektZeilen oz = ObjektZeilenFinden(t, objekt, zg.auswahl.AktuelleZeile);
    if (oz.anzahl == 0) return;
    // Nur XPos und YPos wandern; die Zeile F bleibt die Anfangszeile ("G00"), die Mitte bleibt
    for (int f = oz.erste(), l = oz.LetzteObjektZeile; f < l; ++f, --l) PositionTauschen(t, f, l);
    Kontur(kontur, objekt);
}

bool AnfangspunktVor(Zeichnung zg, const Konturdienst& kontur) {
    const int objekt = zg.auswahl.AktuellesObjekt;
    if (objekt == 0) return false;
    Punkttabelle& t = zg.tabelle;
    ObjektZeilen oz = ObjektZeilenFinden(t, objekt, zg.auswahl.AktuelleZeile);
    if (oz.anzahl == 0) return false;
    const int f = oz.erste(), l = oz.LetzteObjektZeile;
    // Geschlossen heißt: dieselben gespeicherten Texte am Anfang und am Ende
    if (t.text(f, XPos) != t.text(l, XPos) || t.text(f, YPos) != t.text(l, YPos)) return false;
    for (int r = f; r < l; ++r) {
        t.setzeText(r, XPos, std::string(t.text(r + 1, XPos)));
        t.setzeText(r, YPos, std::string(t.text(r + 1, YPos)));
    }
    t.setzeText(l, XPos, std::string(t.text(f, XPos)));
    t.setzeText(l, YPos, std::string(t.text(f, YPos)));
    Kontur(kontur, objekt);
    return true;
}

bool KonturSeiteWeiter(Zeichnung zg, const Konturdienst& kontur) {
    const int objekt = zg.auswahl.AktuellesObjekt;
    if (objekt == 0) return false;
    Punkttabelle& t = zg.tabelle;
    ObjektZeilen oz = ObjektZeilenFinden(t, objekt, zg.auswahl.AktuelleZeile);
    if (oz.anzahl == 0) return false;
    // 0 -> 1 -> 2 -> 0; jeder andere Wert heißt "keine" Korrektur und wird 1
    const double seite = t.zahlOderNull(oz.erste(), Korektur);
    const int neu = seite == 1 ? 2 : seite == 2 ? 0 : 1;
    for (int r = oz.erste(); r <= oz.LetzteObjektZeile; ++r) t.setzeZahl(r, Korektur, neu);
    Kontur(kontur, objekt);
    return true;
}

namespace {

bool ObjektWechseln(Zeichnung zg, int schritt) {
    const Punkttabelle& t = zg.tabelle;
    const int n = t.anzahl();
    if (n < 2) return false;
    const int anzahl = ObjektNr(t, n - 1);
    // Ohne Objekte gäbe es nichts auszuwählen
    if (anzahl < 1) return false;
    int neu = zg.auswahl.AktuellesObjekt + schritt;
    if (neu > anzahl) neu = 1;
    if (neu <= 0) neu = anzahl;
    zg.auswahl.AktuellesObjekt = neu;
    const int anfang = ObjektAnfang(t, neu, 0);
    if (anfang > 0) zg.auswahl.AktuelleZeile = anfang;
    return true;
}

}  // namespace

bool ObjektVor(Zeichnung zg) {
    return ObjektWechseln(zg, 1);
}

bool ObjektZurueck(Zeichnung zg) {
    return ObjektWechseln(zg, -1);
}

bool ObjektKopieren(Zeichnung zg) {
    Punkttabelle& t = zg.tabelle;
    Auswahl& a = zg.auswahl;
    const int n = t.anzahl();
    if (a.AktuellesObjekt == 0 || n < 2) return false;
    // Das Objekt der gewählten Zeile, nur die Zeilen mit der Nummer AktuellesObjekt
    if (!IstPunktzeile(t, a.AktuelleZeile)) return false;
    ObjektZeilen oz = ObjektUmZeile(t, a.AktuelleZeile);
    if (ObjektNr(t, a.AktuelleZeile) != a.AktuellesObjekt) return false;
    const int kopie = ObjektNr(t, n - 1) + 1;
    for (int r = oz.erste(); r <= oz.LetzteObjektZeile; ++r) ZeileKopieren(t, r);
    a.AktuellesObjekt = kopie;
    // Die Endezeile wieder ans Ende; die Kopie beginnt dann bei der alten Zeilenzahl n
    for (int r = n; r >= std::max(n - 5, 1); --r)
        if (t.penIst(r, PenEnde)) ZeileAnsEnde(t, r);
    a.AktuelleZeile = n;
    ObjekteNummerieren(t, a);
    return true;
}

// ---------------------------------------------------------------- Befehle

void ObjektNachHinten(Befehlskontext& k) {
    if (k.z.auswahl.AktuellesObjekt == 0 || k.z.tabelle.leer()) return;
    Sanduhr sanduhr(k.ui);
    ObjektNachHinten(ZeichnungAus(k.z));
    k.anzeige.neuZeichnen();
}

void FraesrichtungAendern(Befehlskontext& k) {
    if (k.z.auswahl.AktuellesObjekt == 0) return;
    FraesrichtungAendern(ZeichnungAus(k.z), k.dienste.konturBerechnen);
    k.anzeige.neuZeichnen();
}

void AnfangspunktVor(Befehlskontext& k) {
    if (k.z.auswahl.AktuellesObjekt == 0) return;
    if (AnfangspunktVor(ZeichnungAus(k.z), k.dienste.konturBerechnen)) k.anzeige.neuZeichnen();
    k.ui.mauszeigerSetzen(0);
}

void OPKonturDrehen(Befehlskontext& k) {
    if (k.z.ansicht.KonturModus != 1 || k.z.auswahl.AktuellesObjekt == 0) return;
    Sanduhr sanduhr(k.ui);
    KonturSeiteWeiter(ZeichnungAus(k.z), k.dienste.konturBerechnen);
    k.anzeige.neuZeichnen();
}

namespace {

void ObjektWechselnBefehl(Befehlskontext& k, const Ansichtshaken& ansicht, int schritt) {
    Zeichnung zg = ZeichnungAus(k.z);
    if (!(schritt > 0 ? ObjektVor(zg) : ObjektZurueck(zg))) return;
    if (k.z.ansicht.ObjektNummernEin && k.z.ansicht.ObjektNummernZoom && ansicht.zoomObjekt)
        ansicht.zoomObjekt();
    k.anzeige.neuZeichnen();
}

}  // namespace

void ObjektVor(Befehlskontext& k, const Ansichtshaken& ansicht) {
    ObjektWechselnBefehl(k, ansicht, 1);
}

void ObjektZurueck(Befehlskontext& k, const Ansichtshaken& ansicht) {
    ObjektWechselnBefehl(k, ansicht, -1);
}

void ObjektKopieren(Befehlskontext& k) {
    if (!ObjektKopieren(ZeichnungAus(k.z))) return;
    k.anzeige.neuZeichnen();
    // Die Kopie liegt genau auf dem Original: gleich verschieben lassen
    if (k.fenster.verschieben) k.fenster.verschieben();
}

}  // namespace kelvano
