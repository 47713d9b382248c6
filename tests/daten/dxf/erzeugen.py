#!/usr/bin/python3
"""Schreibt die DXF-Beispieldateien für die Tests des DXF-Imports (einmal ausführen, Dateien einchecken).

ezdxf_r12.dxf, ezdxf_r2000.dxf: von ezdxf geschrieben (Zeilenende LF, Codes rechtsbündig)
beispiele.dxf: von Hand im AutoCAD-Layout, CR LF
beispiele_ohne_einzug.dxf: dieselbe Datei mit linksbündigen Codes ("10" statt " 10")
"""
import os

import ezdxf

ORDNER = os.path.dirname(os.path.abspath(__file__))


def ezdxf_r12():
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5), dxfattribs={"color": 3})
    msp.add_circle((50, 50), 10, dxfattribs={"color": 7})
    # Bogen über 0° hinweg
    # Farbe 256 (nach Layer) schreibt ezdxf nicht: der Bogen behält die Farbe davor
    msp.add_arc((100, 50), 10, 350, 10, dxfattribs={"color": 256})
    # Offene 2D-Polylinie, dann eine geschlossene mit Wölbung 1 am zweiten Scheitel
    msp.add_polyline2d([(0, 100), (10, 100), (10, 110)])
    msp.add_polyline2d([(50, 100, 0), (60, 100, 1), (60, 110, 0), (50, 110, 0)],
                       format="xyb", close=True)
    msp.add_point((5, 5))
    msp.add_text("Kelvano", dxfattribs={"insert": (0, 0), "height": 2.5})
    doc.saveas(os.path.join(ORDNER, "ezdxf_r12.dxf"))


def ezdxf_r2000():
    doc = ezdxf.new("R2000")
    doc.units = 4  # Millimeter: steht als $INSUNITS im Kopf
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5), dxfattribs={"color": 3})
    # Geschlossenes Quadrat mit Wölbung 1 am zweiten Scheitel
    msp.add_lwpolyline([(20, 0, 0), (30, 0, 1), (30, 10, 0), (20, 10, 0)], format="xyb",
                       close=True)
    # Offene Polylinie mit Wölbungen; die am letzten Scheitel führt nirgends hin
    msp.add_lwpolyline([(40, 20, 0.5), (50, 20, -0.5), (60, 20, 1)], format="xyb")
    msp.add_ellipse((80, 10), (5, 0), 0.5)
    # Nach der Ellipse: eine gerade Polylinie ohne Wölbung
    msp.add_lwpolyline([(0, 20), (10, 20), (10, 30)], dxfattribs={"color": 256})
    msp.add_text("Kelvano", dxfattribs={"insert": (0, 40), "height": 2.5})
    msp.add_arc((20, 50), 10, 0, 90, dxfattribs={"color": 7})
    msp.add_circle((50, 50), 10)
    msp.add_point((5, 5))
    msp.add_polyline2d([(70, 40), (80, 40), (80, 50)], close=True)
    doc.saveas(os.path.join(ORDNER, "ezdxf_r2000.dxf"))


# Die Beispiele im AutoCAD-Layout: Codes rechtsbündig in drei Zeichen, ganze Zahlen in sechs
BEISPIELE = """\
  0
SECTION
  2
HEADER
  9
$ACADVER
  1
AC1015
  9
$INSUNITS
 70
     4
  0
ENDSEC
  0
SECTION
  2
ENTITIES
  0
LINE
  5
2F
100
AcDbEntity
  8
0
100
AcDbLine
 10
0.0
 20
0.0
 30
0.0
 11
10.0
 21
5.0
 31
0.0
  0
CIRCLE
  5
30
100
AcDbEntity
  8
0
 62
     3
100
AcDbCircle
 10
50.0
 20
50.0
 30
0.0
 40
10.0
  0
ARC
  5
31
100
AcDbEntity
  8
0
 62
   256
100
AcDbCircle
 10
100.0
 20
50.0
 30
0.0
 40
10.0
100
AcDbArc
 50
350.0
 51
10.0
  0
TEXT
  5
32
100
AcDbEntity
  8
0
100
AcDbText
 10
0.0
 20
20.0
 30
0.0
 40
2.5
  1
LINE
100
AcDbText
  0
ARC
  5
33
100
AcDbEntity
  8
0
 62
     7
100
AcDbCircle
 10
150.0
 20
50.0
 30
0.0
 40
10.0
100
AcDbArc
 50
0.0
 51
90.0
  0
INSERT
  5
34
100
AcDbEntity
  8
0
100
AcDbBlockReference
  2
RAHMEN
 10
20.0
 20
20.0
 30
0.0
  0
LWPOLYLINE
  5
35
100
AcDbEntity
  8
0
100
AcDbPolyline
 90
        4
 70
     1
 43
0.0
 10
200.0
 20
0.0
 10
210.0
 20
0.0
 10
210.0
 20
10.0
 10
200.0
 20
10.0
  0
ELLIPSE
  5
36
100
AcDbEntity
  8
0
100
AcDbEllipse
 10
80.0
 20
10.0
 30
0.0
 11
5.0
 21
0.0
 31
0.0
 40
0.5
 41
0.0
 42
6.283185307179586
  0
LWPOLYLINE
  5
37
100
AcDbEntity
  8
0
100
AcDbPolyline
 90
        4
 70
     1
 43
0.0
 10
250.0
 20
0.0
 10
260.0
 20
0.0
 42
1.0
 10
260.0
 20
10.0
 10
250.0
 20
10.0
  0
ENDSEC
  0
EOF
"""


def beispiele():
    zeilen = BEISPIELE.splitlines()
    with open(os.path.join(ORDNER, "beispiele.dxf"), "wb") as f:
        f.write(("\r\n".join(zeilen) + "\r\n").encode("cp1252"))
    # Jede zweite Zeile ist ein Code; ohne Einzug schreiben ihn viele Programme
    ohne = [z.strip() if i % 2 == 0 else z for i, z in enumerate(zeilen)]
    with open(os.path.join(ORDNER, "beispiele_ohne_einzug.dxf"), "wb") as f:
        f.write(("\r\n".join(ohne) + "\r\n").encode("cp1252"))


if __name__ == "__main__":
    ezdxf_r12()
    ezdxf_r2000()
    beispiele()
