# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Which source a build comes from, and the version its packages carry.
#
# A release is the commit of the annotated tag v<version>, the version
# being project(VERSION). Any other commit is a snapshot of the version to
# come, marked in every package and file name, so that two different
# sources never give artefacts of the same name and version:
#   Debian and file names   1.0~git42.1a2b3c4   (below 1.0, above 0.9)
#   Windows Installer       0.255.42            (below 1.0, above 0.9.x)
# where 42 is the number of commits and 1a2b3c4 the commit. After a
# release, project(VERSION) is raised at once, so that what follows is a
# snapshot of the next version. The program's banner always shows
# project(VERSION).
#
# Sets VELMORA_COMMIT (the whole commit id, or "sconosciuto"),
# VELMORA_VERSIONE_PACCHETTO, VELMORA_VERSIONE_MSI (the product version)
# and VELMORA_VERSIONE_WIN (a file version: four numbers).
#
# The source tarball carries the first three in a file VERSIONE of its
# own, written by rilascio/crea, since it has no history to read them
# from.

set(VELMORA_COMMIT sconosciuto)
set(VELMORA_VERSIONE_PACCHETTO ${PROJECT_VERSION})
# A release's product version as the product says it (1.0, not 1.0.0), in
# the list of installed programs too.
set(VELMORA_VERSIONE_MSI ${PROJECT_VERSION})

set(velmora_file_versione ${CMAKE_CURRENT_SOURCE_DIR}/VERSIONE)
if(EXISTS ${velmora_file_versione})
  file(STRINGS ${velmora_file_versione} velmora_righe LIMIT_COUNT 3)
  list(GET velmora_righe 0 VELMORA_VERSIONE_PACCHETTO)
  list(GET velmora_righe 1 VELMORA_VERSIONE_MSI)
  list(GET velmora_righe 2 VELMORA_COMMIT)
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      OUTPUT_VARIABLE velmora_testa OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE velmora_esito ERROR_QUIET)
  endif()
  if(GIT_FOUND AND velmora_esito EQUAL 0)
    set(VELMORA_COMMIT ${velmora_testa})
    # Only an annotated tag names a release: a lightweight one is ignored.
    execute_process(COMMAND ${GIT_EXECUTABLE} describe --exact-match
        --match v${PROJECT_VERSION} HEAD
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      RESULT_VARIABLE velmora_rilascio OUTPUT_QUIET ERROR_QUIET)
    if(NOT velmora_rilascio EQUAL 0)
      execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        OUTPUT_VARIABLE velmora_numero OUTPUT_STRIP_TRAILING_WHITESPACE)
      string(SUBSTRING ${VELMORA_COMMIT} 0 7 velmora_breve)
      set(VELMORA_VERSIONE_PACCHETTO
        "${PROJECT_VERSION}~git${velmora_numero}.${velmora_breve}")
      # Windows Installer orders versions by three numbers (the first two
      # up to 255, the third up to 65535). A snapshot takes the place just
      # below its version: the previous minor version, or 255 of the
      # previous major one, with the commit count third.
      if(velmora_numero GREATER 65535)
        set(velmora_numero 65535)
      endif()
      if(PROJECT_VERSION_MINOR GREATER 0)
        math(EXPR velmora_minore "${PROJECT_VERSION_MINOR} - 1")
        set(VELMORA_VERSIONE_MSI
          "${PROJECT_VERSION_MAJOR}.${velmora_minore}.${velmora_numero}")
      else()
        math(EXPR velmora_maggiore "${PROJECT_VERSION_MAJOR} - 1")
        set(VELMORA_VERSIONE_MSI "${velmora_maggiore}.255.${velmora_numero}")
      endif()
    endif()
    # A new commit or checkout configures again, so that the commit named
    # is the one built.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      OUTPUT_VARIABLE velmora_git OUTPUT_STRIP_TRAILING_WHITESPACE)
    foreach(f HEAD logs/HEAD)
      if(EXISTS ${velmora_git}/${f})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
          ${velmora_git}/${f})
      endif()
    endforeach()
  endif()
endif()

# The four numbers of a Windows file version: the product version's,
# padded with zeros.
string(REPLACE "." ";" velmora_parti "${VELMORA_VERSIONE_MSI}")
list(LENGTH velmora_parti velmora_quante)
while(velmora_quante LESS 4)
  list(APPEND velmora_parti 0)
  math(EXPR velmora_quante "${velmora_quante} + 1")
endwhile()
list(JOIN velmora_parti "." VELMORA_VERSIONE_WIN)

# The three for rilascio/crea, which reads them here and puts them into
# the source tarball.
file(WRITE ${CMAKE_BINARY_DIR}/VERSIONE
  "${VELMORA_VERSIONE_PACCHETTO}\n${VELMORA_VERSIONE_MSI}\n${VELMORA_COMMIT}\n")
