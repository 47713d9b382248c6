# "kelvano-cli fahren --form 4" gegen "kelvano-cli simulieren ncpilot" an einem Pseudoterminal:
# Rückgabewerte, Ausgabe, was auf der Leitung ging, und das Ende bei Schweigen, Unsinn, Fehler,
# Schalter, fehlendem Vorschub und einem Port, der nicht aufgeht.
file(REMOVE_RECURSE ${ARBEIT})
file(MAKE_DIRECTORY ${ARBEIT}/konfig)
set(UMGEBUNG ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${ARBEIT}/konfig)
set(TTY ${ARBEIT}/tty)
# Startet die simulierte Steuerung mit den Optionen $3, wartet auf ihr Gerät, ruft den Rest auf
# und beendet sie wieder
file(WRITE ${ARBEIT}/steuerung.sh [=[
cli=$1; tty=$2; optionen=$3; shift 3
"$cli" simulieren ncpilot --verbindung "$tty" --dauer 120 $optionen >/dev/null 2>&1 &
pid=$!
i=0
while [ ! -L "$tty" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
"$@"; rc=$?
kill $pid; wait $pid
exit $rc
]=])

function(fahren optionen erwartet)
  string(REPLACE ";" " " optionen "${optionen}")
  string(TIMESTAMP beginn "%s")
  execute_process(COMMAND sh ${ARBEIT}/steuerung.sh ${CLI} ${TTY} "${optionen}"
                          ${UMGEBUNG} ${CLI} fahren ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  string(TIMESTAMP ende "%s")
  math(EXPR dauer "${ende} - ${beginn}")
  if(NOT rc EQUAL ${erwartet})
    message(FATAL_ERROR "fahren ${ARGN} (${optionen}): erwartet ${erwartet}, bekam ${rc}\n${fehler}")
  endif()
  # Auch ohne Antwort endet der Befehl in 20 s
  if(dauer GREATER 20)
    message(FATAL_ERROR "fahren ${ARGN} (${optionen}): ${dauer} s")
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
foreach(falsch "1,0,0;--form;4" "1,0,0;--form;4;--geraet;${TTY};--simulation"
               "1,0,0;--form;0;--geraet;${TTY}" "1,0,0;--form;4;--geraet;${TTY};--portprotokoll;x")
  execute_process(COMMAND ${UMGEBUNG} ${CLI} fahren ${falsch} RESULT_VARIABLE rc
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "fahren ${falsch}: erwartet 2, bekam ${rc}")
  endif()
endforeach()

# Zwei Fahrten (Vorgaben: 100 Schritte je mm); die Position kommt von der Steuerung
fahren("--protokoll;${ARBEIT}/leitung.txt" 0 10,0,0 0,-5,2 --form 4 --geraet ${TTY})
if(NOT AUS STREQUAL "1000 -500 200 1000 -500 200")
  message(FATAL_ERROR "Positionen: ${AUS}")
endif()
# Auf der Leitung nur Statusabfragen und Fahrrahmen; jede Fahrt ein eigener Rahmen mit der Fahrt
# im sechsten Platz, der Rahmenzähler beginnt bei 1; die zweite Fahrt erst Z, dann X/Y
file(STRINGS ${ARBEIT}/leitung.txt leitung)
set(rahmen "")
foreach(zeile IN LISTS leitung)
  if(zeile MATCHES "^RAHMEN")
    string(REPLACE " " ";" bytes "${zeile}")
    list(GET bytes 2 befehl)
    list(GET bytes 7 anzahl)
    list(GET bytes 60 zaehler)
    list(APPEND rahmen "${befehl}/${anzahl}/${zaehler}")
  elseif(NOT zeile STREQUAL "ABFRAGE")
    message(FATAL_ERROR "Unerwartet auf der Leitung: ${zeile}")
  endif()
endforeach()
if(NOT rahmen STREQUAL "17/6/1;18/1/2;17/6/3")
  message(FATAL_ERROR "Rahmen: ${rahmen}")
endif()
file(READ ${ARBEIT}/konfig/kelvano/Kelvano2003-Pos09022003.INI positionen)
# (file(READ) liefert die Zeilenenden als LF)
if(NOT positionen MATCHES "^X Referens-Position in Steps +:\n 1000 \n")
  message(FATAL_ERROR "Positionsdatei: ${positionen}")
endif()

# Störungen: 1 mit einer deutschen Meldung, nie ein Hängen
fahren("--stumm" 1 1,0,0 --form 4 --geraet ${TTY})
meldung("antwortet nicht")
fahren("--muell" 1 1,0,0 --form 4 --geraet ${TTY})
meldung("antwortet nicht")
fahren("--fehler;7" 1 1,0,0 --form 4 --geraet ${TTY})
meldung("meldet den Fehler Nr. 7")
fahren("--schalter;1" 1 1,0,0 --form 4 --geraet ${TTY})
meldung("meldet Endschalter X")
fahren("" 1 1,0,0 --form 4 --geraet ${TTY} --tempo 0,100)
meldung("X Y Vorschub fehlt")
fahren("" 1 1,0,0 --form 4 --geraet ${ARBEIT}/gibt-es-nicht)
meldung("Port wurde nicht geöffnet")
if(NOT AUS STREQUAL "")
  message(FATAL_ERROR "Ausgabe nach einem Fehler: ${AUS}")
endif()
