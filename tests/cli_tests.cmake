# Ruft kelvano-cli wie ein Benutzer auf und prüft Rückgabewerte und geschriebene Dateien.
execute_process(COMMAND ${CLI} RESULT_VARIABLE rc ERROR_VARIABLE fehler)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "Aufruf ohne Argumente: erwartet 2, bekam ${rc}")
endif()
