# Bricht "kelvano-cli gcode" mitten im Schreiben ab (kill -9, SIGTERM): das alte Ziel
# bleibt, und danach liegt keine temporäre Datei mehr herum.
cmake_policy(VERSION 3.25)
# Genug Punkte, dass das Schreiben unter den Sanitizern einige Sekunden dauert
execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/gcode_abbruch.sh ${CLI} ${ARBEIT} 200000
                TIMEOUT 1800 RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gcode_abbruch.sh: ${rc}\n${aus}\n${fehler}")
endif()
message(STATUS "${aus}")
