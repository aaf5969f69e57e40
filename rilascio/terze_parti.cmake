# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# TERZE-PARTI.txt: the notices of what velmora.exe holds besides Velmora's
# own code: the Italian word list, the Unicode tables, and what the linker
# puts in (the MinGW-w64 runtime, GCC's support libraries), as the
# toolchain's Debian packages carry them. Their licences ask for their notices in what is
# shipped.
set(velmora_avvisi
  VELMORA_AVVISI_MINGW /usr/share/doc/mingw-w64-common/copyright
  VELMORA_AVVISI_GCC /usr/share/doc/gcc-mingw-w64-base/copyright)
while(velmora_avvisi)
  list(POP_FRONT velmora_avvisi variabile file)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: the notices of what velmora.exe links come from it (Debian: g++-mingw-w64-x86-64)")
  endif()
  file(READ ${file} testo)
  # configure_file writes CR LF only at the ends of its template's lines.
  string(REPLACE "\r\n" "\n" testo "${testo}")
  string(REPLACE "\n" "\r\n" ${variabile} "${testo}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endwhile()
# The MIT licence's terms, from LICENSES/, under the word list's own
# copyright line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt VELMORA_TESTO_MIT)
string(REGEX REPLACE "^.*<copyright holders>\n+" "" VELMORA_TESTO_MIT "${VELMORA_TESTO_MIT}")
string(REGEX REPLACE "\n+$" "" VELMORA_TESTO_MIT "${VELMORA_TESTO_MIT}")
string(REPLACE "\n" "\r\n" VELMORA_TESTO_MIT "${VELMORA_TESTO_MIT}")
# The Unicode data's licence, whole, since the tables are in the program.
file(READ ${PROJECT_SOURCE_DIR}/LICENSES/Unicode-DFS-2016.txt VELMORA_TESTO_UNICODE)
string(REGEX REPLACE "\n+$" "" VELMORA_TESTO_UNICODE "${VELMORA_TESTO_UNICODE}")
string(REPLACE "\n" "\r\n" VELMORA_TESTO_UNICODE "${VELMORA_TESTO_UNICODE}")
set(velmora_titolo "Velmora ${VELMORA_VERSIONE_PACCHETTO} - Avvisi di terze parti")
string(LENGTH "${velmora_titolo}" velmora_lunghezza)
string(REPEAT "=" ${velmora_lunghezza} VELMORA_SOTTOLINEATURA_AVVISI)
configure_file(pacchetti/TERZE-PARTI.txt.in TERZE-PARTI.txt @ONLY NEWLINE_STYLE CRLF)
