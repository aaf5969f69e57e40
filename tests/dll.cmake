# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Fails unless EXE imports only DLLs that every Windows has.
execute_process(COMMAND x86_64-w64-mingw32-objdump -p ${EXE}
  OUTPUT_VARIABLE intestazione RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" righe "${intestazione}")
if(NOT righe)
  message(FATAL_ERROR "no imports found in ${EXE}")
endif()
foreach(riga IN LISTS righe)
  string(REPLACE "DLL Name: " "" dll "${riga}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll MATCHES "^(kernel32|msvcrt|bcrypt|advapi32|user32|ntdll)\\.dll$")
    message(FATAL_ERROR "${EXE} needs ${dll}, which Windows does not ship")
  endif()
  message(STATUS "imports ${dll}")
endforeach()
