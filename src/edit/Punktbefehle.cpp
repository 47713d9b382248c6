// Punktbefehle: einfügen, entfernen, trennen, Endpunkte verbinden, Punkt vor und zurück,
// Punkt zeigen, Punkt verschieben.
#include "edit/Punktbefehle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Zahlen.h"
#include "edit/Objektbefehle.h"

namespace kelvano {
namespace {

void Zeiger(const Ansichtshaken& ansicht, Bildzeiger zeiger) {
    if (ansicht.bildZeiger) ansicht.bildZeiger(zeiger);
}

// Einfügen, Entfernen und Trennen beginnen im Wählmodus mit dem Kreuz
void WaehlenMitKreuz(Befehlskontext& k, const Ansichtshaken& ansicht) {
    k.z.ansicht.MausModus = 0;
    Zeiger(ansicht, Bildzeiger::Kreuz);
}

bool GleichesObjekt(const Punkttabelle& t, int zeile, double nr) {
    return t.objektNummer(zeile) == nr;
}

// Ist die Zeile Anfang oder Ende ihres Objekts? Füllt Objekt, Anfang und Ende.
bool EndpunktNehmen(const Punkttabelle& t, int zeile, int& objekt, int& anfang, int& ende) {
    if (!IstPunktzeile(t, zeile)) return false;
    ObjektZeilen oz = ObjektUmZeile(t, zeile);
    objekt = ObjektNr(t, zeile);
    anfang = oz.erste();
    ende = oz.LetzteObjektZeile;
    return zeile == anfang || zeile == ende;
}

// Gilt der erste Endpunkt noch? Zwischen den beiden Schritten kann sich die Tabelle ändern.
bool ErsterEndpunktGilt(const Punkttabelle& t, const Verbindungszustand& v) {
    int objekt = 0, anfang = 0, ende = 0;
    return EndpunktNehmen(t, v.Verbinden1Zeile, objekt, anfang, ende) &&
           objekt == v.Verbinden1Objekt && anfang == v.Verbinden1Anfang && ende == v.Verbinden1Ende;
}

}  // namespace

// ---------------------------------------------------------------- Tabellenteil

bool PunktEinfuegen(Zeichnung zg) {
    Punkttabelle& t = zg.tabelle;
    const int s = zg.auswahl.AktuelleZeile;
    // Vor einem Anfangspunkt, der Kopfzeile oder der Endezeile entsteht kein Punkt
    if (!IstPunktzeile(t, s) || t.penIst(s, PenEilgang)) return false;
    zg.auswahl.AktuellesObjekt = ObjektNr(t, s);
    // Die Mitte genau, dann abgerundet: (a + b) · 5 / 10
    auto mitte = [&t, s](Spalte sp) {
        return ((t.genau(s - 1, sp) + t.genau(s, sp)) * Genau(5)).malZehnHoch(-1).abgerundet();
    };
    const double x = mitte(XPos), y = mitte(YPos);
    ZeileVerdoppeln(t, s);
    GanzeZahlSetzen(t, s, XPos, x);
    GanzeZahlSetzen(t, s, YPos, y);
    return true;
}

Entfernen PunktEntfernen(Zeichnung zg) {
    Punkttabelle& t = zg.tabelle;
    int& s = zg.auswahl.AktuelleZeile;
    if (t.leer() || s <= 0) return Entfernen::Nichts;
    const int n = t.anzahl();
    bool erlaubt = false;
    // Zeilen 1 und 2 nie; Endezeile und Zeilen dahinter sind keine Punkte
    if (s > 2 && s <= n - 1) {
        const double nr = t.objektNummer(s);
        const bool danach =
            s + 2 < n && GleichesObjekt(t, s + 1, nr) && GleichesObjekt(t, s + 2, nr);
        const bool beiderseits = GleichesObjekt(t, s - 1, nr) && GleichesObjekt(t, s + 1, nr);
        const bool davor = GleichesObjekt(t, s - 2, nr) && GleichesObjekt(t, s - 1, nr);
        erlaubt = danach || beiderseits || davor;
    }
    if (erlaubt) {
        if (t.penIst(s, PenEilgang)) t.setzeText(s + 1, Pen, PenEilgang);
        t.entfernen(s);
    }
    if (s < 1) s = 1;
    if (s > n - 2) s = n - 2;
    return erlaubt ? Entfernen::Entfernt : Entfernen::Abgelehnt;
}

bool PunktTrennen(Zeichnung zg) {
    Punkttabelle& t = zg.tabelle;
    const int s = zg.auswahl.AktuelleZeile;
    // Kopf- und Endezeile lassen sich nicht trennen: eine Kopie wäre ein Punkt ohne Sinn
    if (!IstPunktzeile(t, s)) return false;
    if (t.penIst(s, PenEilgang) && s != t.anzahl() - 2) return false;
    ZeileVerdoppeln(t, s);
    t.setzeText(s + 1, Pen, PenEilgang);
    ObjekteNummerieren(t, zg.auswahl);
    return true;
}

void ObjektSchliessen(Zeichnung zg, const Verbindungszustand& v) {
    Punkttabelle& t = zg.tabelle;
    // Zeilen außerhalb der Tabelle (veralteter Zustand): nichts tun statt fremd zu lesen
    if (v.Verbinden1Ende < 1 || v.Verbinden1Ende >= t.anzahl() || v.Verbinden1Anfang < 1 ||
        v.Verbinden1Anfang > v.Verbinden1Ende)
        return;
    ZeileVerdoppeln(t, v.Verbinden1Ende);
    ZellenKopieren(t, v.Verbinden1Anfang, v.Verbinden1Ende + 1);
    t.setzeText(v.Verbinden1Ende + 1, Pen, PenSchnitt);
}

// Spiegelbild im Verbindungsmodell (files/Verbindungsmodell.cpp, Modell::verbinden)
void ObjekteVerbinden(Zeichnung zg, const Verbindungszustand& v, const Konturdienst& kontur) {
    // Die Vergleiche nutzen die Zeilen von vor dem Verschieben
    zg.auswahl.AktuellesObjekt = v.Verbinden1Objekt;
    if (v.Verbinden1Zeile == v.Verbinden1Anfang) FraesrichtungAendern(zg, kontur);
    ObjektAnsEnde(zg);
    zg.auswahl.AktuellesObjekt = v.Verbinden2Objekt;
    if (v.Verbinden2Zeile == v.Verbinden2Ende) FraesrichtungAendern(zg, kontur);
    ObjektNachHinten(zg);
    // Der Anfang des zweiten Objekts wird ein Schnitt: beide Teile bekommen eine Nummer
    const int zweiterAnfang = zg.auswahl.AktuelleZeile;
    if (zweiterAnfang >= 2 && zweiterAnfang < zg.tabelle.anzahl()) {
        zg.tabelle.setzeText(zweiterAnfang, Pen, PenSchnitt);
        zg.tabelle.setzeZahl(zweiterAnfang, NR, v.Verbinden1Objekt);
    }
    ObjekteNummerieren(zg.tabelle, zg.auswahl);
    zg.auswahl.AktuellesObjekt = zg.auswahl.ObjektAnzahl;
}

void S_Punkte_Fall(Zeichnung zg, Verbindungszustand& v, const Konturdienst& kontur) {
    v.VerbindenAktiv = false;
    if (v.Verbinden1Objekt == v.Verbinden2Objekt)
        ObjektSchliessen(zg, v);
    else
        ObjekteVerbinden(zg, v, kontur);
}

bool PunktVor(Zeichnung zg) {
    const int m = zg.tabelle.anzahl() - 1;
    if (m < 1) return false;
    int& s = zg.auswahl.AktuelleZeile;
    s = s >= m ? 1 : s + 1;
    zg.auswahl.AktuellesObjekt = ObjektNr(zg.tabelle, s);
    return true;
}

bool PunktZurueck(Zeichnung zg) {
    const int m = zg.tabelle.anzahl() - 1;
    if (m < 1) return false;
    int& s = zg.auswahl.AktuelleZeile;
    s = s > 1 ? s - 1 : m;
    // Eine Zeile hinter der letzten Punktzeile (alte Auswahl) gibt es nicht mehr
    if (s > m) s = m;
    zg.auswahl.AktuellesObjekt = ObjektNr(zg.tabelle, s);
    return true;
}

double PunktPositionX(const Punkttabelle& t, int zeile) {
    // Die Summe genau: so gibt "Absolut" unverändert bestätigt wieder dieselbe Lage
    return (t.genau(1, XPos) + t.genau(zeile, XPos)).malZehnHoch(-3).wert();
}

double PunktPositionY(const Punkttabelle& t, int zeile) {
    return (t.genau(1, YPos) + t.genau(zeile, YPos)).malZehnHoch(-3).wert();
}

void PunktVerschieben(Punkttabelle& t, int zeile, bool absolut, const Genau& xMm,
                      const Genau& yMm) {
    if (!IstPunktzeile(t, zeile)) return;
    // Relativ floor(XPos + X × 1000), absolut floor(1000 × (X − Kopf-XPos / 1000)), genau
    auto neu = [&](Spalte s, const Genau& mm) {
        const Genau um = mm.malZehnHoch(3);
        return (absolut ? um - t.genau(1, s) : t.genau(zeile, s) + um).abgerundet();
    };
    const double x = neu(XPos, xMm), y = neu(YPos, yMm);
    GanzeZahlSetzen(t, zeile, XPos, x);
    GanzeZahlSetzen(t, zeile, YPos, y);
}

// ---------------------------------------------------------------- Befehle

void PunktEinfuegen(Befehlskontext& k, const Ansichtshaken& ansicht) {
    if (k.z.tabelle.leer()) return;
    WaehlenMitKreuz(k, ansicht);
    if (PunktEinfuegen(ZeichnungAus(k.z))) k.anzeige.neuZeichnen();
}

void PunktEntfernen(Befehlskontext& k, const Ansichtshaken& ansicht) {
    if (k.z.tabelle.leer()) return;
    WaehlenMitKreuz(k, ansicht);
    const Entfernen e = PunktEntfernen(ZeichnungAus(k.z));
    if (e == Entfernen::Nichts) return;
    if (e == Entfernen::Abgelehnt) k.ui.meldung(LoeschenText, LoeschenTitel, Symbol::Information);
    k.anzeige.neuZeichnen();
}

void PunktTrennen(Befehlskontext& k, const Ansichtshaken& ansicht) {
    if (k.z.tabelle.leer()) return;
    WaehlenMitKreuz(k, ansicht);
    if (PunktTrennen(ZeichnungAus(k.z))) k.anzeige.neuZeichnen();
}

void EndpunkteVerbinden(Befehlskontext& k, const Ansichtshaken& ansicht) {
    Verbindungszustand& v = k.z.verbindung;
    if (v.VerbindenAktiv || k.z.tabelle.anzahl() < 3) return;
    const int s = k.z.auswahl.AktuelleZeile;
    if (!EndpunktNehmen(k.z.tabelle, s, v.Verbinden1Objekt, v.Verbinden1Anfang, v.Verbinden1Ende)) {
        v.VerbindenAktiv = false;
        k.ui.meldung(VerbindenFehler1, VerbindenFehlerTitel, Symbol::Information);
        Zeiger(ansicht, Bildzeiger::Kreuz);
        return;
    }
    v.VerbindenAktiv = true;
    Zeiger(ansicht, Bildzeiger::Verbinden);
    v.Verbinden1Zeile = s;
}

void EndpunkteVerbindenZweiterSchritt(Befehlskontext& k, const Ansichtshaken& ansicht) {
    Verbindungszustand& v = k.z.verbindung;
    const Punkttabelle& t = k.z.tabelle;
    if (t.anzahl() < 3) return;
    auto beenden = [&](const char* text) {
        v.VerbindenAktiv = false;
        k.ui.meldung(text, VerbindenFehlerTitel, Symbol::Information);
        Zeiger(ansicht, Bildzeiger::Kreuz);
    };
    // Hat sich die Tabelle seit dem ersten Schritt verschoben, gilt die erste Wahl nicht mehr
    if (!ErsterEndpunktGilt(t, v)) return beenden(VerbindenFehler1);
    const int s = k.z.auswahl.AktuelleZeile;
    if (!EndpunktNehmen(t, s, v.Verbinden2Objekt, v.Verbinden2Anfang, v.Verbinden2Ende))
        return beenden(VerbindenFehler2);
    Zeiger(ansicht, Bildzeiger::Kreuz);
    v.Verbinden2Zeile = s;
    S_Punkte_Fall(k, v, ansicht);
}

void S_Punkte_Fall(Befehlskontext& k, Verbindungszustand& v, const Ansichtshaken& ansicht) {
    v.VerbindenAktiv = false;
    Zeiger(ansicht, Bildzeiger::Kreuz);
    {
        Sanduhr sanduhr(k.ui);
        S_Punkte_Fall(ZeichnungAus(k.z), v, k.dienste.konturBerechnen);
    }
    k.anzeige.neuZeichnen();
}

void PunktVor(Befehlskontext& k) {
    if (PunktVor(ZeichnungAus(k.z))) PunktZeigen(k);
}

void PunktZurueck(Befehlskontext& k) {
    if (PunktZurueck(ZeichnungAus(k.z))) PunktZeigen(k);
}

void PunktZeigen(Befehlskontext& k) {
    Ansichtszustand& a = k.z.ansicht;
    const Punkttabelle& t = k.z.tabelle;
    const int s = k.z.auswahl.AktuelleZeile;
    Sichtfenster& f = a.fenster;
    const bool gezoomt = f.breite != a.BildflaecheBreite && f.hoehe != a.BildflaecheHoehe;
    if (gezoomt && s >= 1 && s <= t.anzahl()) {
        // Die Rollbalken behalten ihre Werte
        const double x = t.zahlOderNull(s, XPos) / 1000;
        const double y = t.zahlOderNull(s, YPos) / 1000;
        f.links = std::max(a.Massstab * (a.NullpunktX + x) - f.breite / 2, -60.0);
        f.oben = a.Massstab * (k.z.daten.ArbeitsbereichY - (a.NullpunktY + y)) -
                 GeradeRunden(f.hoehe / 2);
    }
    k.anzeige.neuZeichnen();
}

}  // namespace kelvano
