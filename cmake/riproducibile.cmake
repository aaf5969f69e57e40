# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# The same sources give the same bytes, wherever and whenever they are
# built (https://reproducible-builds.org): no build path in the program,
# no build time in the Windows program, and one time for every file in
# the packages, that of the last commit, unless SOURCE_DATE_EPOCH says
# otherwise.

# Each flag one item of a list, never pasted into a string of flags: a path
# may hold a space.
if(NOT MSVC)
  add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}=."
    "-ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
endif()
if(MINGW)
  # The PE header's time stamp would otherwise be the link time.
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# The time of the last commit: from git in a checkout, and in a source
# tarball made by `git archive` from the line that git wrote into
# cmake/epoca (export-subst in .gitattributes).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(VELMORA_EPOCA $ENV{SOURCE_DATE_EPOCH})
else()
  file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/epoca velmora_epoca LIMIT_COUNT 1
    REGEX "^[0-9]+$")
  if(velmora_epoca)
    set(VELMORA_EPOCA ${velmora_epoca})
  else()
    find_package(Git QUIET)
    if(GIT_FOUND)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        OUTPUT_VARIABLE VELMORA_EPOCA OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
    endif()
  endif()
endif()

# The date of the sources, for the manual page, and their moment, for the
# tools that write the time they run: string(TIMESTAMP) reads it from
# SOURCE_DATE_EPOCH.
set(velmora_prima "$ENV{SOURCE_DATE_EPOCH}")
if(VELMORA_EPOCA)
  set(ENV{SOURCE_DATE_EPOCH} ${VELMORA_EPOCA})
endif()
string(TIMESTAMP VELMORA_DATA "%Y-%m-%d" UTC)
string(TIMESTAMP VELMORA_ISTANTE "%Y-%m-%d %H:%M:%S" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${velmora_prima}")
