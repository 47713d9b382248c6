#!/usr/bin/python3
# Erzeugt standard.INI: die Einstellungsdatei mit allen Vorgaben, von Hand aus dem Dateiaufbau
# abgeleitet. Die beiden Pfadzeilen tragen den Platzhalter @PROGRAMMORDNER@, den der Test ersetzt.
import math
import os

ORDNER = "@PROGRAMMORDNER@"


def I(wert):
    # Zahlenelement: Leerzeichen vor nicht negativen Zahlen, eines dahinter
    return ("" if wert < 0 else " ") + str(wert) + " "


def S(wert):
    # 15 gültige Stellen, "." ohne Null davor, Exponent unter 1E-04, Leerzeichen davor
    if wert == 0:
        return " 0"
    text = "%.14e" % wert
    mantisse, exponent = text.split("e")
    ziffern = mantisse.replace(".", "").replace("-", "").rstrip("0") or "0"
    exponent = int(exponent)
    vorzeichen = "-" if wert < 0 else " "
    if exponent < -4 or exponent >= 15:
        m = ziffern[0] + ("." + ziffern[1:] if len(ziffern) > 1 else "")
        return vorzeichen + m + ("E-" if exponent < 0 else "E+") + "%02d" % abs(exponent)
    if exponent >= 0:
        ganz = ziffern.ljust(exponent + 1, "0")
        rest = ganz[exponent + 1:]
        return vorzeichen + ganz[:exponent + 1] + ("." + rest if rest else "")
    return vorzeichen + "." + "0" * (-exponent - 1) + ziffern


def achsen(vorne, blanks, wert):
    return [(vorne + " " * blanks + a + ":", [wert(a)]) for a in "XYZ"]


gruppen = [
    ("Linie zusammenfassen:", [I(100)]),
    ("ToolTexte ein/aus:", [I(1)]),
    ("Com Port für NC Pilot:", [I(3)]),
    ("Abstand zu Endschaltern:", [I(2000)]),
    ("HPGL umrechnen Wert", ["40000", "40000"]),
    ("Kreis Bogen auflösung", [S(2)]),
    ("Punkt entfernug zum Löschen", [S(500)]),
    ("Fad der letzten Datei", [ORDNER]),
    ("Import Fad der letzten Datei", [ORDNER]),
    ("Manuell verfahren XY", [S(250)]),
    ("Manuell verfahren Z", [S(250)]),
    ("Objekt wegsel höhe", [S(5)]),
    ("nach x Objekten anfahren", [S(50)]),
    *achsen("Motor Richtung", 5, lambda a: I(1)),
    *achsen("Motor VollSteps", 4, lambda a: I(200)),
    *achsen("Spindelsteigung", 3, lambda a: "2"),
    *achsen("Spindel Spiel", 6, lambda a: I(1)),
    *achsen("Arbeitsbereich", 5, lambda a: I({"X": 300, "Y": 200, "Z": 100}[a])),
    ("LPT x Adresse" + " " * 7 + ":", [I(888), I(768)]),
    ("Ausgabe Form" + " " * 8 + ":", [I(0)]),
    ("Eilgang Geschwindigkeit" + " " * 6 + "XY :", [I(500)]),
    ("Eilgang Geschwindigkeit" + " " * 7 + "Z :", [I(200)]),
    ("Grund Geschwindigkeit" + " " * 6 + "XY :", [I(50)]),
    ("Grund Geschwindigkeit" + " " * 7 + "Z :", [I(20)]),
    ("Finger wech von den Schaltern hier hiter", [I(1)]),
    ("Form der Endschalter abfrage", [I(-1)]),
    ("Endschalter" + " " * 12 + ":", [I(-1)]),
    ("Werkzeugschalter" + " " * 7 + ":", [""]),
    ("X Endschalter Richtung :", [I(-1)]),
    ("Y Endschalter Richtung :", [I(-1)]),
    ("X Endschalter:", [I(0), I(1)]),
    ("Y Endschalter:", [I(0), I(1)]),
    ("Z Endschalter:", [I(0), I(1)]),
    ("W Endschalter:", [I(1), I(0)]),         # Spalte 1, dann Spalte 0
    ("NOT AUS" + " " * 6 + ":", [I(0), I(1)]),  # NOT AUS ist (1, 0), Spalte 1 zuerst
    ("Werkzeugschalter Position:", [I(-1), I(0), I(-1), I(0)]),
    ("U Achse = X Achse", [I(0)]),
    (" LPT +2 Werte", [I(0), I(1)] * 4),
]

# COS²-Rampe, N = 120: Winkel ab 91 Grad, vor jedem Eintrag um 90/N kleiner, mit 3.1415
N = 120
rampe = [0.0]
winkel = 91.0
for i in range(1, N + 1):
    winkel -= 90 / N
    c = math.cos(winkel * 3.1415 / 180)
    rampe.append(c * c)
gruppen.append(("Tabelle", [I(0), I(N)] + [S(w) for w in rampe]))
gruppen.append(("Portzugriff:", [I(0)]))

zeilen = []
for bezeichnung, werte in gruppen:
    zeilen.append(bezeichnung)
    zeilen.extend(werte)
assert len(gruppen) == 50 and len(rampe) == 121

ordner = os.path.dirname(os.path.abspath(__file__))
text = "".join(z + "\r\n" for z in zeilen)
with open(os.path.join(ordner, "standard.INI"), "wb") as f:
    f.write(text.encode("cp1252"))

# Dieselbe Datei, wie ein Editor sie in UTF-8 speichert, mit 400 Schritten und 5 mm Steigung in X
# und 20 mm Objektwechselhöhe: nur wer UTF-8 erkennt, findet die Bezeichnungen mit Umlauten
utf8 = text.replace("Motor VollSteps    X:\r\n 200 ", "Motor VollSteps    X:\r\n 400 ")
utf8 = utf8.replace("Spindelsteigung   X:\r\n2\r\n", "Spindelsteigung   X:\r\n5\r\n")
utf8 = utf8.replace("Objekt wegsel höhe\r\n 5\r\n", "Objekt wegsel höhe\r\n 20\r\n")
assert " 400 " in utf8 and "\r\n5\r\n" in utf8 and " 20\r\n" in utf8
with open(os.path.join(ordner, "utf8.INI"), "wb") as f:
    f.write(utf8.encode("utf-8"))
