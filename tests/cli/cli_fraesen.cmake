# Ruft "kelvano-cli fraesen" wie ein Benutzer auf: falsche Aufrufe, die Simulation am Druckerport
# mit Portprotokoll, die NC-Drive-Datei, Beamicon und NC Pilot an einem Pseudoterminal.
file(REMOVE_RECURSE ${ARBEIT})
file(MAKE_DIRECTORY ${ARBEIT}/konfig)
set(UMGEBUNG ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${ARBEIT}/konfig)
set(KLW ${DATEN}/klw/fraesen.KLW)
set(TTY ${ARBEIT}/tty)

function(aufruf erwartet)
  execute_process(COMMAND ${UMGEBUNG} ${CLI} fraesen ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  if(NOT rc EQUAL ${erwartet})
    message(FATAL_ERROR "fraesen ${ARGN}: erwartet ${erwartet}, bekam ${rc}\n${fehler}")
  endif()
  string(STRIP "${aus}" aus)
  set(AUS "${aus}" PARENT_SCOPE)
  set(FEHLER "${fehler}" PARENT_SCOPE)
endfunction()

function(meldung text)
  string(FIND "${FEHLER}" "${text}" stelle)
  if(stelle EQUAL -1)
    message(FATAL_ERROR "Meldung \"${text}\" fehlt: ${FEHLER}")
  endif()
endfunction()

# Falscher Aufruf: 2
aufruf(2)
aufruf(2 ${KLW} --form 9)
aufruf(2 ${KLW} --form 8)
aufruf(2 ${KLW} --form 0 --simulation -o ${ARBEIT}/x.nc)
aufruf(2 ${KLW} --form 7 --simulation)
aufruf(2 ${KLW} --ab x --simulation)
aufruf(2 ${KLW} --unbekannt)
if(EXISTS ${ARBEIT}/x.nc)
  message(FATAL_ERROR "ein falscher Aufruf hat eine Datei geschrieben")
endif()

# Zwei Objekte (Tiefe 2 und 1 mm, Zustellung 0,8 mm): jede Werkzeugfrage mit Ja, am Ende
# zurück am Materialnullpunkt; in der Simulation schreibt der Befehl keine Datei des
# Programmordners
aufruf(0 ${KLW} --simulation --form 0 --portprotokoll ${ARBEIT}/port.txt)
if(NOT AUS MATCHES "^0 0 0 -?[0-9]+ -?[0-9]+ -?[0-9]+$")
  message(FATAL_ERROR "Positionen: ${AUS}")
endif()
meldung("Position der Fräse wir als Materialnullpunke gesetzt")
meldung("Bezeichnung: 2 (Fräser) ,")
if(EXISTS ${ARBEIT}/konfig/kelvano)
  message(FATAL_ERROR "die Simulation hat in den Programmordner geschrieben")
endif()
file(STRINGS ${ARBEIT}/port.txt port)
list(LENGTH port zeilen)
if(zeilen LESS 1000)
  message(FATAL_ERROR "Portprotokoll: ${zeilen} Zeilen")
endif()
list(GET port 0 erste)
if(NOT erste MATCHES "^888 [0-9]+$")
  message(FATAL_ERROR "Portprotokoll beginnt mit ${erste}")
endif()

# Nur Objekt 2 mit 2 mm Wechselhöhe, Form 8: die Datei
aufruf(0 ${KLW} --form 8 -o ${ARBEIT}/teil.nc --ab 2 --wechselhoehe 2.7)
file(READ ${ARBEIT}/teil.nc roh)
# Jede Zeile endet mit CR LF
string(REPLACE "\r\n" "\n" nc "${roh}")
string(FIND "${nc}" "\r" cr)
if(NOT cr EQUAL -1)
  message(FATAL_ERROR "teil.nc hat ein CR ohne LF")
endif()
foreach(zeile "%100\n" "M0 (Werkzeugwechsel)\n(Form 2 )\nM09\nG01 Z2 F200\n"
              "G01 Z-0.8 F100\n" "G01 Z-1 F100\nG01 X30 Y20 F300\n" "G01 Z0 F200\nM2\n")
  string(FIND "${nc}" "${zeile}" stelle)
  if(stelle EQUAL -1)
    message(FATAL_ERROR "Zeile fehlt in teil.nc: ${zeile}\n${nc}")
  endif()
endforeach()
string(FIND "${nc}" "(Form 1 )" stelle)
if(NOT stelle EQUAL -1)
  message(FATAL_ERROR "Objekt 1 trotz --ab 2")
endif()

# Startet die simulierte Steuerung $3, wartet auf ihr Gerät, ruft den Rest auf, beendet sie
file(WRITE ${ARBEIT}/steuerung.sh [=[
cli=$1; tty=$2; art=$3; protokoll=$4; shift 4
"$cli" simulieren $art --verbindung "$tty" --dauer 120 --protokoll "$protokoll" >/dev/null 2>&1 &
pid=$!
i=0
while [ ! -L "$tty" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
"$@"; rc=$?
kill $pid; wait $pid
exit $rc
]=])
function(steuerung art erwartet)
  execute_process(COMMAND sh ${ARBEIT}/steuerung.sh ${CLI} ${TTY} ${art} ${ARBEIT}/${art}.txt
                          ${UMGEBUNG} ${CLI} fraesen ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  if(NOT rc EQUAL ${erwartet})
    message(FATAL_ERROR "fraesen ${ARGN} (${art}): erwartet ${erwartet}, bekam ${rc}\n${fehler}")
  endif()
  string(STRIP "${aus}" aus)
  set(AUS "${aus}" PARENT_SCOPE)
endfunction()

# Beamicon: dieselben Zeilen wie die Datei, mit "K" und "%" davor, jede mit Echo
steuerung(beamicon 0 ${KLW} --form 7 --geraet ${TTY} --ab 2 --wechselhoehe 2)
file(READ ${ARBEIT}/beamicon.txt zeilen)
foreach(zeile "K\n%\n" "(Form 2 )\nM09\nG01 Z2 F200\n" "G01 X30 Y20 F300\n" "G01 Z0 F200\nM2")
  string(FIND "${zeilen}" "${zeile}" stelle)
  if(stelle EQUAL -1)
    message(FATAL_ERROR "Beamicon bekam nicht: ${zeile}\n${zeilen}")
  endif()
endforeach()

# NC Pilot: Fahrrahmen gehen hinaus; die Position meldet die Steuerung
steuerung(ncpilot 0 ${KLW} --form 4 --geraet ${TTY} --ab 2)
file(STRINGS ${ARBEIT}/ncpilot.txt leitung)
list(FILTER leitung INCLUDE REGEX "^RAHMEN")
list(LENGTH leitung rahmen)
if(rahmen LESS 3)
  message(FATAL_ERROR "NC Pilot: nur ${rahmen} Rahmen")
endif()
if(NOT AUS MATCHES "^-?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+$")
  message(FATAL_ERROR "NC Pilot Positionen: ${AUS}")
endif()
