# Ruft "kelvano-cli fahren" wie ein Benutzer auf: Rückgabewerte, Positionen, Portprotokoll.
file(REMOVE_RECURSE ${ARBEIT})
file(MAKE_DIRECTORY ${ARBEIT}/konfig)
set(UMGEBUNG ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${ARBEIT}/konfig)

function(aufruf erwartet)
  execute_process(COMMAND ${UMGEBUNG} ${CLI} fahren ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  if(NOT rc EQUAL ${erwartet})
    message(FATAL_ERROR "kelvano-cli fahren ${ARGN}: erwartet ${erwartet}, bekam ${rc}\n${fehler}")
  endif()
  string(STRIP "${aus}" aus)
  set(AUS "${aus}" PARENT_SCOPE)
  set(FEHLER "${fehler}" PARENT_SCOPE)
endfunction()

function(erwarte was ist soll)
  if(NOT "${ist}" STREQUAL "${soll}")
    message(FATAL_ERROR "${was}: erwartet\n${soll}\nbekam\n${ist}")
  endif()
endfunction()

# Falscher Aufruf: 2
aufruf(2)
aufruf(2 --simulation)
aufruf(2 1,2 --simulation)
aufruf(2 1,2,x --simulation)
aufruf(2 1,2,3 --form 4 --simulation)
aufruf(2 1,2,3 --form 7 --simulation)
aufruf(2 1,2,3 --tempo 100 --simulation)
aufruf(2 1,2,3 --unbekannt)
aufruf(2 1,2,3 --simulation --einstellungen ${ARBEIT}/fehlt.INI)

# Ohne Positionsdatei steht alles auf 0 und die Spielrichtung ist unbekannt: der erste Zug
# jeder Achse gleicht das Spiel (1 Schritt) aus, nur in die Referenzposition
aufruf(0 1,0.5,-0.2 --simulation)
erwarte("Positionen" "${AUS}" "100 50 -20 101 51 -21")

# Jede Form fährt dieselben Schritte
foreach(form 0 1 2 3 5 6)
  aufruf(0 10,-5,2 -3,0,0 --simulation --form ${form})
  erwarte("Form ${form}" "${AUS}" "700 -500 200 700 -501 201")
endforeach()

# Portprotokoll einer Fahrt um einen Schritt ohne Spielausgleich (Richtung / Takt)
set(pos "")
foreach(zeile "X Referens-Position in Steps    :" " 0 " "Y Referens-Position in Steps    :" " 0 "
              "Z Referens-Position in Steps    :" " 0 " "X Objekt Null-Position in Steps :" " 0 "
              "Y Objekt Null-Position in Steps :" " 0 " "Z Objekt Null-Position in Steps :" " 0 "
              "X Spindel Richtungs Ausgleich  :" " 1 " "Y Spindel Richtungs Ausgleich  :" " 1 "
              "Z Spindel Richtungs Ausgleich  :" " 1 ")
  string(APPEND pos "${zeile}\r\n")
endforeach()
file(WRITE ${ARBEIT}/pos.INI "${pos}")
aufruf(0 0.01,0,0 --simulation --form 0 --positionen ${ARBEIT}/pos.INI
       --portprotokoll ${ARBEIT}/port.txt)
erwarte("Ein Schritt" "${AUS}" "1 0 0 1 0 0")
file(READ ${ARBEIT}/port.txt protokoll)
erwarte("Portprotokoll" "${protokoll}" "888 21\n890 12\n888 23\n888 21\n890 0\n888 21\n")
# Mit Spindel ist Steuerbit 0 gesetzt
aufruf(0 0.01,0,0 --simulation --spindel --positionen ${ARBEIT}/pos.INI
       --portprotokoll ${ARBEIT}/port.txt)
file(READ ${ARBEIT}/port.txt protokoll)
erwarte("Spindel" "${protokoll}" "888 21\n890 13\n888 23\n888 21\n890 1\n888 21\n")
# H-Brücke: Init schaltet alle Brücken aus, dann X von Zustand 1 nach 2
aufruf(0 0.01,0,0 --simulation --form 1 --positionen ${ARBEIT}/pos.INI
       --portprotokoll ${ARBEIT}/port.txt)
file(READ ${ARBEIT}/port.txt protokoll)
erwarte("Halbschritt" "${protokoll}" "890 11\n888 0\n890 14\n888 84\n")

# Fehlender Vorschub: Meldung auf der Standardfehlerausgabe, 1, nichts gefahren
aufruf(1 1,0,0 --simulation --tempo 0,10)
string(FIND "${FEHLER}" "X Y Vorschub fehlt" stelle)
if(stelle EQUAL -1)
  message(FATAL_ERROR "Meldung fehlt: ${FEHLER}")
endif()
erwarte("Nichts gefahren" "${AUS}" "0 0 0 0 0 0")

# Ein Endschalter, der bei jedem Pegel aktiv meldet, hält die Fahrt im ersten Schritt an
file(READ ${DATEN}/einstellungen/standard.INI ini)
string(REPLACE "X Endschalter:\n 0 \n 1 " "X Endschalter:\n 1 \n 1 " ini "${ini}")
file(WRITE ${ARBEIT}/schalter.INI "${ini}")
aufruf(1 1,0,0 --simulation --einstellungen ${ARBEIT}/schalter.INI --positionen ${ARBEIT}/pos.INI)
erwarte("Endschalter" "${AUS}" "1 0 0 1 0 0")

# Unter der Simulation schreibt der Befehl keine Datei des Programmordners
file(GLOB geschrieben ${ARBEIT}/konfig/* ${ARBEIT}/konfig/kelvano/*)
if(geschrieben)
  message(FATAL_ERROR "Simulation hat geschrieben: ${geschrieben}")
endif()

# Eine Einstellungsdatei, die nicht ganz gelesen wird, fährt nicht: Meldung und 1
# (file(READ) liefert die Zeilenenden als LF)
file(READ ${DATEN}/einstellungen/standard.INI ini)
string(REPLACE "Motor VollSteps    X:\n 200 " "Motor VollSteps    X:\n 400 " ini400 "${ini}")
string(REPLACE "Spindelsteigung   X:\n2\n" "Spindelsteigung   X:\n5\n" ini400 "${ini400}")
string(FIND "${ini}" "Spindelsteigung   X:\n" stelle)
math(EXPR stelle "${stelle} + 21")
string(SUBSTRING "${ini400}" 0 ${stelle} abgeschnitten)
string(REPLACE "Abstand zu Endschaltern:\n 2000 " "Abstand zu Endschaltern:\nzwei Meter"
       schlechteZeile "${ini400}")
string(REPLACE "Motor VollSteps    X:\n 400 " "Motor VollSteps    X:\n-400 " negativ "${ini400}")
string(REPLACE "Spindelsteigung   X:\n5\n" "Spindelsteigung   X:\n-2\n" steigung "${ini400}")
foreach(fall abgeschnitten schlechteZeile negativ steigung leer zufall)
  if(fall STREQUAL "leer")
    file(WRITE ${ARBEIT}/${fall}.INI "")
  elseif(fall STREQUAL "zufall")
    file(WRITE ${ARBEIT}/${fall}.INI "§$%&/()=?\n1,2,3\n\"xyz\nLinie zusammenfassen:\n")
  else()
    file(WRITE ${ARBEIT}/${fall}.INI "${${fall}}")
  endif()
  aufruf(1 10,0,0 --simulation --einstellungen ${ARBEIT}/${fall}.INI --positionen ${ARBEIT}/pos.INI)
  string(FIND "${FEHLER}" "Die Einstellungsdatei ist nicht ganz lesbar" stelle)
  if(stelle EQUAL -1)
    message(FATAL_ERROR "${fall}: Meldung fehlt: ${FEHLER}")
  endif()
  erwarte("${fall}: keine Fahrt" "${AUS}" "")
endforeach()

# Ganz gelesen: 400 Schritte und 5 mm Steigung geben 800 Schritte auf 10 mm, auch aus einer
# Datei in UTF-8 und mit Dezimalkomma (2,5 mm: 1600 Schritte)
file(WRITE ${ARBEIT}/gut.INI "${ini400}")
aufruf(0 10,0,0 --simulation --einstellungen ${ARBEIT}/gut.INI --positionen ${ARBEIT}/pos.INI)
erwarte("400 Schritte, 5 mm" "${AUS}" "800 0 0 800 0 0")
aufruf(0 10,0,0 --simulation --einstellungen ${DATEN}/einstellungen/utf8.INI
       --positionen ${ARBEIT}/pos.INI)
erwarte("UTF-8" "${AUS}" "800 0 0 800 0 0")
string(REPLACE "Spindelsteigung   X:\n5\n" "Spindelsteigung   X:\n2,5\n" komma "${ini400}")
file(WRITE ${ARBEIT}/komma.INI "${komma}")
aufruf(0 10,0,0 --simulation --einstellungen ${ARBEIT}/komma.INI --positionen ${ARBEIT}/pos.INI)
erwarte("Dezimalkomma" "${AUS}" "1600 0 0 1600 0 0")

# Negative Geschwindigkeit: falscher Aufruf
aufruf(2 1,0,0 --simulation --tempo -100,50)

# Eine Referenzposition nahe 2^31 zählt weiter, ohne überzulaufen
string(REPLACE "X Referens-Position in Steps    :\r\n 0 " "X Referens-Position in Steps    :\r\n 2147483600 "
       grosse "${pos}")
file(WRITE ${ARBEIT}/gross.INI "${grosse}")
aufruf(0 1,0,0 --simulation --positionen ${ARBEIT}/gross.INI)
erwarte("Über 2^31" "${AUS}" "100 0 0 2147483700 0 0")
