# Fails when a library calls a member of Game that changes the game. The controls and dialogs
# read the game and ask the main window for every change; only the window and the mid end write.
# Usage: cmake -DNM=<nm> -DLIBRARIES=<lib>;<lib> -P one_writer.cmake
foreach(library ${LIBRARIES})
  execute_process(COMMAND ${NM} -C --undefined-only ${library} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} could not read ${library}")
  endif()
  string(REPLACE "\n" ";" lines "${symbols}")
  foreach(line ${lines})
    if(line MATCHES "(^| )(zentu::)?Game::" AND NOT line MATCHES "\\) const$")
      list(APPEND writes "${library}: ${line}")
    endif()
  endforeach()
endforeach()
if(writes)
  list(JOIN writes "\n" text)
  message(FATAL_ERROR "Calls that change the game:\n${text}")
endif()
