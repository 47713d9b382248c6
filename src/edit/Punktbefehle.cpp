// Punktbefehle: ein Objekt schließen oder zwei Objekte an gewählten Endpunkten verbinden.
#include "edit/Punktbefehle.h"

#include "core/Zahlen.h"
#include "edit/Objektbefehle.h"

namespace kelvano {

void S_Punkte_Fall(Programmzustand& z, Verbindungszustand& v, Oberflaeche& ui, Anzeige& fenster) {
    v.VerbindenAktiv = false;
    if (v.Verbinden1Objekt == v.Verbinden2Objekt)
        ObjektSchliessen(z, v);
    else
        ObjekteVerbinden(z, v, ui, fenster);
    fenster.neuZeichnen();
}

void ObjektSchliessen(Programmzustand& z, const Verbindungszustand& v) {
    Punkttabelle& t = z.tabelle;
    // Zeilen außerhalb der Tabelle (veralteter Zustand): nichts tun statt fremd zu lesen
    if (v.Verbinden1Ende < 1 || v.Verbinden1Ende >= t.anzahl() || v.Verbinden1Anfang < 1 ||
        v.Verbinden1Anfang > v.Verbinden1Ende)
        return;
    ZeileVerdoppeln(t, v.Verbinden1Ende);
    ZellenKopieren(t, v.Verbinden1Anfang, v.Verbinden1Ende + 1);
    t.setzeText(v.Verbinden1Ende + 1, Pen, PenSchnitt);
}

void ObjekteVerbinden(Programmzustand& z, const Verbindungszustand& v, Oberflaeche& ui,
                      Anzeige& fenster) {
    // Die Vergleiche nutzen die Zeilen von vor dem Verschieben
    z.auswahl.AktuellesObjekt = v.Verbinden1Objekt;
    if (v.Verbinden1Zeile == v.Verbinden1Anfang) FraesrichtungAendern(z, fenster);
    ObjektAnsEnde(z, ui);
    z.auswahl.AktuellesObjekt = v.Verbinden2Objekt;
    if (v.Verbinden2Zeile == v.Verbinden2Ende) FraesrichtungAendern(z, fenster);
    ObjektNachHinten(z, ui, fenster);
    // Der Anfang des zweiten Objekts wird ein Schnitt: beide Teile bekommen eine Nummer
    const int zweiterAnfang = z.auswahl.AktuelleZeile;
    if (zweiterAnfang >= 2 && zweiterAnfang < z.tabelle.anzahl()) {
        z.tabelle.setzeText(zweiterAnfang, Pen, PenSchnitt);
        z.tabelle.setzeZahl(zweiterAnfang, NR, v.Verbinden1Objekt);
    }
    ObjekteNummerieren(z.tabelle, z.auswahl);
    z.auswahl.AktuellesObjekt = z.auswahl.ObjektAnzahl;
}

}  // namespace kelvano
