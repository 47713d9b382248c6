# Installiert den Baubaum in einen DESTDIR, verschiebt den Baum und ruft die Programme von dort auf;
# prüft Desktop-Eintrag, AppStream, Dateityp, Handbuchseiten und Bash-Vervollständigung.
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${ARBEIT})
file(MAKE_DIRECTORY ${ARBEIT}/konfig)

function(pruefen)
  cmake_parse_arguments(P "" "WAS;ERWARTET" "COMMAND" ${ARGN})
  execute_process(COMMAND ${P_COMMAND} RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${P_WAS}: Rückgabe ${rc}\n${aus}${fehler}")
  endif()
  if(DEFINED P_ERWARTET AND NOT aus STREQUAL "${P_ERWARTET}")
    message(FATAL_ERROR "${P_WAS}: erwartet '${P_ERWARTET}', bekam '${aus}'")
  endif()
endfunction()

# Unter einem Präfix installieren und den ganzen Baum woandershin schieben: er muss dort laufen
pruefen(WAS "cmake --install" COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ARBEIT}/wurzel
        ${CMAKE_COMMAND} --install ${BAU} --prefix /opt/kelvano)
file(RENAME ${ARBEIT}/wurzel/opt/kelvano ${ARBEIT}/woanders)
set(W ${ARBEIT}/woanders)

foreach(datei bin/kelvano bin/kelvano-cli share/kelvano/kelvano-16.png share/kelvano/kelvano-256.png
        share/icons/hicolor/48x48/apps/${ID}.png share/icons/hicolor/scalable/apps/${ID}.svg
        share/applications/${ID}.desktop share/metainfo/${ID}.metainfo.xml
        share/mime/packages/${ID}.xml share/man/man1/kelvano.1.gz share/man/man1/kelvano-cli.1.gz
        share/bash-completion/completions/kelvano-cli share/doc/kelvano/README.md)
  if(NOT EXISTS ${W}/${datei})
    message(FATAL_ERROR "nicht installiert: ${datei}")
  endif()
endforeach()

# Beide Programme laufen aus dem verschobenen Baum; der Import schreibt eine Zeichnung
set(UMGEBUNG ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${ARBEIT}/konfig QT_QPA_PLATFORM=offscreen)
pruefen(WAS "kelvano-cli --version" COMMAND ${UMGEBUNG} ${W}/bin/kelvano-cli --version
        ERWARTET "kelvano-cli ${VERSION}\n")
pruefen(WAS "kelvano --version" COMMAND ${UMGEBUNG} ${W}/bin/kelvano --version
        ERWARTET "kelvano ${VERSION}\n")
pruefen(WAS "import" COMMAND ${UMGEBUNG} ${W}/bin/kelvano-cli import ${DATEN}/hpgl/haus.plt
        -o ${ARBEIT}/haus.KLW)
file(READ ${ARBEIT}/haus.KLW klw LIMIT 7 HEX)
if(NOT klw STREQUAL "300d0a4f420d0a")
  message(FATAL_ERROR "haus.KLW beginnt nicht mit der Kopfzeile: ${klw}")
endif()

# Die Prüfer der Freedesktop-Dateien (make installiert sie)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
find_program(UPDATE_MIME_DATABASE update-mime-database REQUIRED)
find_program(GROFF groff REQUIRED)
find_program(GZIP gzip REQUIRED)
find_program(BASH bash REQUIRED)
pruefen(WAS "desktop-file-validate" COMMAND ${DESKTOP_FILE_VALIDATE}
        ${W}/share/applications/${ID}.desktop ERWARTET "")
pruefen(WAS "appstreamcli validate" COMMAND ${APPSTREAMCLI} validate --no-net --no-color
        ${W}/share/metainfo/${ID}.metainfo.xml)
# Der ganze Baum: Metainfo, Desktop-Eintrag und Symbol passen zueinander
pruefen(WAS "appstreamcli validate-tree" COMMAND ${APPSTREAMCLI} validate-tree --no-net --no-color
        ${W})

# Dateityp: die Datenbank nimmt die Datei an und kennt *.KLW als Kelvano-Zeichnung
pruefen(WAS "update-mime-database" COMMAND ${UPDATE_MIME_DATABASE} -V ${W}/share/mime)
if(NOT EXISTS ${W}/share/mime/application/x-kelvano-zeichnung.xml)
  message(FATAL_ERROR "Dateityp application/x-kelvano-zeichnung fehlt in der Datenbank")
endif()
file(READ ${W}/share/mime/globs2 globs)
if(NOT globs MATCHES "application/x-kelvano-zeichnung:\\*\\.klw")
  message(FATAL_ERROR "*.klw fehlt in globs2:\n${globs}")
endif()

# Handbuchseiten: groff setzt sie ohne eine Warnung
foreach(seite kelvano kelvano-cli)
  execute_process(COMMAND ${GZIP} -dc ${W}/share/man/man1/${seite}.1.gz
                  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${GROFF} -k -man -Tutf8 -ww -z
                  RESULTS_VARIABLE rc ERROR_VARIABLE warnungen)
  if(NOT rc STREQUAL "0;0" OR NOT warnungen STREQUAL "")
    message(FATAL_ERROR "man ${seite}: ${rc}\n${warnungen}")
  endif()
endforeach()

# Bash-Vervollständigung: Befehle, Optionen je Befehl, nur passende Dateien
file(MAKE_DIRECTORY ${ARBEIT}/dateien/ordner)
file(TOUCH ${ARBEIT}/dateien/a.plt ${ARBEIT}/dateien/b.txt ${ARBEIT}/dateien/c.DXF
     ${ARBEIT}/dateien/d.KLW)
file(WRITE ${ARBEIT}/vervollstaendigen.sh "source '${W}/share/bash-completion/completions/kelvano-cli'
t() { COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _kelvano_cli; printf '%s|' $(printf '%s\\n' \"\${COMPREPLY[@]}\" | sort); echo; }
t kelvano-cli im
t kelvano-cli gcode x.KLW --d
t kelvano-cli --ruhig fahren 1,2,3 --form ''
t kelvano-cli import ''
t kelvano-cli gcode ''
t kelvano-cli referenz --s
t kelvano-cli simulieren ''
")
pruefen(WAS "Bash-Vervollständigung" COMMAND ${CMAKE_COMMAND} -E chdir ${ARBEIT}/dateien ${BASH}
        --norc --noprofile ${ARBEIT}/vervollstaendigen.sh
        ERWARTET
        "import|\n--drehen|\n0|1|2|3|4|5|6|\na.plt|c.DXF|d.KLW|ordner|\nd.KLW|ordner|\n--schalter|--simulation|\nbeamicon|ncpilot|\n")
