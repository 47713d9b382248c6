# Installation unter einem Präfix (GNUInstallDirs) und Debian-Paket (CPack): Programme, Daten,
# Desktop-Eintrag, Dateityp, AppStream, Symbole, Handbuchseiten und Bash-Vervollständigung.
# Nichts hängt am Präfix: das Programm findet seine Daten neben sich (<bin>/../share/kelvano).
include(GNUInstallDirs)
set(KELVANO_ID de.kelvano.Kelvano)
set(PAKET ${CMAKE_SOURCE_DIR}/paket)
# Im Baubaum liegen die Daten hier, so wie installiert in share/kelvano
set(DATEN_BAU ${CMAKE_BINARY_DIR}/daten)
set(SYMBOL_GROESSEN 16 24 32 48 64 128 256)

# Die Symbole werden beim Bauen aus dem SVG gezeichnet, die Handbuchseiten gepackt
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)
set(DATEN_DATEIEN)
foreach(groesse IN LISTS SYMBOL_GROESSEN)
  set(png ${DATEN_BAU}/kelvano-${groesse}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DATEN_BAU}
    COMMAND ${RSVG_CONVERT} -w ${groesse} -h ${groesse} -o ${png} ${PAKET}/kelvano.svg
    DEPENDS ${PAKET}/kelvano.svg VERBATIM)
  list(APPEND DATEN_DATEIEN ${png})
endforeach()
set(HANDBUCH)
foreach(seite kelvano kelvano-cli)
  set(gz ${CMAKE_BINARY_DIR}/handbuch/${seite}.1.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E copy ${PAKET}/${seite}.1 ${CMAKE_BINARY_DIR}/handbuch/${seite}.1
    COMMAND ${GZIP} -9nf ${CMAKE_BINARY_DIR}/handbuch/${seite}.1
    DEPENDS ${PAKET}/${seite}.1 VERBATIM)
  list(APPEND HANDBUCH ${gz})
endforeach()
add_custom_target(kelvano_daten ALL DEPENDS ${DATEN_DATEIEN} ${HANDBUCH})
add_dependencies(kelvano kelvano_daten)
target_compile_definitions(kelvano PRIVATE KELVANO_VERSION="${PROJECT_VERSION}"
  KELVANO_BAU_DATEN="${DATEN_BAU}")

set(SHARE ${CMAKE_INSTALL_DATADIR})
install(TARGETS kelvano kelvano-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${DATEN_DATEIEN} DESTINATION ${SHARE}/kelvano)
foreach(groesse IN LISTS SYMBOL_GROESSEN)
  install(FILES ${DATEN_BAU}/kelvano-${groesse}.png RENAME ${KELVANO_ID}.png
          DESTINATION ${SHARE}/icons/hicolor/${groesse}x${groesse}/apps)
endforeach()
install(FILES ${PAKET}/kelvano.svg RENAME ${KELVANO_ID}.svg
        DESTINATION ${SHARE}/icons/hicolor/scalable/apps)
install(FILES ${PAKET}/${KELVANO_ID}.desktop DESTINATION ${SHARE}/applications)
install(FILES ${PAKET}/${KELVANO_ID}.metainfo.xml DESTINATION ${SHARE}/metainfo)
install(FILES ${PAKET}/${KELVANO_ID}.mime.xml RENAME ${KELVANO_ID}.xml
        DESTINATION ${SHARE}/mime/packages)
install(FILES ${HANDBUCH} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PAKET}/kelvano-cli.bash RENAME kelvano-cli
        DESTINATION ${SHARE}/bash-completion/completions)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Test: in einen fremden DESTDIR installieren, den Baum verschieben und von dort aufrufen
add_test(NAME installieren COMMAND ${CMAKE_COMMAND} -DBAU=${CMAKE_BINARY_DIR}
  -DDATEN=${CMAKE_SOURCE_DIR}/tests/daten -DARBEIT=${CMAKE_BINARY_DIR}/arbeit_installieren
  -DID=${KELVANO_ID} -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/tests/paket/installieren.cmake)

# Debian-Paket (make deb): Abhängigkeiten der Programme aus dpkg-shlibdeps; die Qt-Plattform
# (xcb, Wayland) ist keine Bibliothek, die das Programm linkt, und steht darum ausdrücklich da
set(KELVANO_PAKET_BETREUER "Kelvano <info@kelvano.de>" CACHE STRING "Maintainer des Debian-Pakets")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvano)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KELVANO_PAKET_BETREUER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fräsprogramm für Hobby-Fräsen mit Schrittmotoren")
# Zeilen unter 80 Zeichen; CPack rückt sie ein und macht aus der Leerzeile " ."
set(CPACK_PACKAGE_DESCRIPTION
  "Kelvano liest Plotterdateien (HPGL) und CAD-Zeichnungen (DXF) in eine
Punkttabelle, lässt Punkte und Objekte bearbeiten, ordnet Material, Frästiefe
und Werkzeug zu, rechnet die Werkzeugbahn mit Radiuskorrektur und schreibt
daraus G-Code oder fräst selbst: über den Druckerport, eine PCL-839-Karte,
einen NC Pilot, eine Beamicon-Steuerung oder eine NC-Drive-Datei. kelvano-cli
tut dasselbe ohne Fenster.

Für den Druckerport über ppdev (/dev/parport0 bis /dev/parport2) muss der
Benutzer in der Gruppe lp sein: sudo adduser BENUTZER lp, dann neu anmelden.
Der direkte Portzugriff (für die PCL-839-Karte) geht nur als root.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.kelvano.de/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
