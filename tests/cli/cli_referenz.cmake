# Ruft "kelvano-cli referenz" wie ein Benutzer auf: Rückgabewerte, Meldungen, Positionen, mit
# simulierten Schaltern.
file(REMOVE_RECURSE ${ARBEIT})
file(MAKE_DIRECTORY ${ARBEIT}/konfig)
set(UMGEBUNG ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${ARBEIT}/konfig)

function(aufruf erwartet)
  execute_process(COMMAND ${UMGEBUNG} ${CLI} referenz ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  if(NOT rc EQUAL ${erwartet})
    message(FATAL_ERROR "kelvano-cli referenz ${ARGN}: erwartet ${erwartet}, bekam ${rc}\n${fehler}")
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

# Wie oft teil in text steht
function(zaehle text teil ergebnis)
  string(REPLACE "${teil}" "\n@@\n" markiert "${text}")
  string(REGEX MATCHALL "\n@@\n" treffer "${markiert}")
  list(LENGTH treffer n)
  set(${ergebnis} ${n} PARENT_SCOPE)
endfunction()

# Falscher Aufruf: 2
aufruf(2 --unbekannt)
aufruf(2 --simulation --schalter 1,2)
aufruf(2 --simulation --schalter 1,-2,3)
aufruf(2 --simulation --form 4)
aufruf(2 --simulation --einstellungen ${ARBEIT}/fehlt.INI)

# Die Vorgabe "Endschalter Ausschalten": nur die Meldung, nichts gefahren, 1
aufruf(1 --simulation)
zaehle("${FEHLER}" "Endschalter sind nicht Aktiv" n)
erwarte("Nicht aktiv" "${n}" "1")
erwarte("Nichts gefahren" "${AUS}" "0 0 0 0 0 0")

# Endschalter an; die Spielrichtungen zeigen schon zu den Schaltern (X, Y negativ, Z oben)
file(READ ${DATEN}/einstellungen/standard.INI ini)
string(REPLACE "Endschalter            :\n-1 " "Endschalter            :\n 1 " an "${ini}")
file(WRITE ${ARBEIT}/an.INI "${an}")
set(pos "")
foreach(zeile "X Referens-Position in Steps    :" " 0 " "Y Referens-Position in Steps    :" " 0 "
              "Z Referens-Position in Steps    :" " 0 " "X Objekt Null-Position in Steps :" " 0 "
              "Y Objekt Null-Position in Steps :" " 0 " "Z Objekt Null-Position in Steps :" " 0 "
              "X Spindel Richtungs Ausgleich  :" "-1 " "Y Spindel Richtungs Ausgleich  :" "-1 "
              "Z Spindel Richtungs Ausgleich  :" " 1 ")
  string(APPEND pos "${zeile}\r\n")
endforeach()
file(WRITE ${ARBEIT}/pos.INI "${pos}")
set(AN --simulation --einstellungen ${ARBEIT}/an.INI --positionen ${ARBEIT}/pos.INI)

# Jeder Schalter genau S = 2 mm vom Start: kein Schrittfehler, 0. Jede Achse steht danach S vor
# ihrem Schalter; die Referenzpositionen zählen nur das Spiel (1 Schritt je Umkehr)
aufruf(0 ${AN} --schalter 2,2,2 --portprotokoll ${ARBEIT}/port.txt)
erwarte("Schalter bei S" "${AUS}" "0 0 0 1 1 -1")
erwarte("Keine Meldung" "${FEHLER}" "")
file(STRINGS ${ARBEIT}/port.txt zeilen)
list(LENGTH zeilen n)
if(n LESS 1000)
  message(FATAL_ERROR "Portprotokoll zu kurz: ${n} Zeilen")
endif()

# Der Schalter 10 mm weit: jede Achse braucht vier Anfahrten (drei Wiederholungen, jede mit "Ja"
# beantwortet und gezeigt) und meldet 50 Schritte Fehler; die Referenz wird 0, Rückgabe 1
aufruf(1 ${AN})
zaehle("${FEHLER}" "wurde nicht angefahren Vorgang wird wiederholt" n)
erwarte("Wiederholungen" "${n}" "9")
string(FIND "${FEHLER}" "Fehler in Schritte sind aufgetreten in\nX Achse:50\nY Achse:50\nZ Achse:50"
       stelle)
if(stelle EQUAL -1)
  message(FATAL_ERROR "Schrittfehler fehlen: ${FEHLER}")
endif()
erwarte("Referenz zurückgesetzt" "${AUS}" "-800 -800 800 0 0 0")

# Ein Schalter, der nie schaltet: die Suche endet nach Verfahrweg und S (Z: 100 + 2 mm) mit
# einer Meldung; X und Y fahren nicht mehr
aufruf(1 ${AN} --schalter 2,2,1000)
string(FIND "${FEHLER}" "Endschalter Z wurde nicht gefunden" stelle)
if(stelle EQUAL -1)
  message(FATAL_ERROR "Meldung fehlt: ${FEHLER}")
endif()
erwarte("Nicht gefunden" "${AUS}" "0 0 10250 0 0 10250")

# Unter der Simulation schreibt der Befehl keine Datei des Programmordners
file(GLOB geschrieben ${ARBEIT}/konfig/* ${ARBEIT}/konfig/kelvano/*)
if(geschrieben)
  message(FATAL_ERROR "Simulation hat geschrieben: ${geschrieben}")
endif()
