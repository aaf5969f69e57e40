# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Installing, in parts: the program, its manual page, word list and
# completions for bash and fish; the zsh completion where zsh looks under
# any prefix; the licence and the changes, for any system; and what only
# the .deb ships, where Debian's policy wants them in its own form (the
# machine-readable copyright, the changelogs as changelog.gz, the lintian
# override, the zsh completion where Debian's zsh looks). `cmake --install`
# installs all but the last; the .deb the first and the last. On Windows one folder: the program, the licence, the Italian
# readme, the notices of what is linked into the program and the word
# list, text files with CR LF.
include(GNUInstallDirs)
set(VELMORA_VERSIONE_DEB ${VELMORA_VERSIONE_PACCHETTO}-1)
if(WIN32)
  install(TARGETS velmora RUNTIME DESTINATION . COMPONENT programma)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  # The readme's title, underlined to its length.
  set(VELMORA_TITOLO "Velmora ${VELMORA_VERSIONE_PACCHETTO} - Generatore di password casuali")
  string(LENGTH "${VELMORA_TITOLO}" lunghezza)
  string(REPEAT "=" ${lunghezza} VELMORA_SOTTOLINEATURA)
  configure_file(pacchetti/LEGGIMI.txt.in LEGGIMI.txt @ONLY NEWLINE_STYLE CRLF)
  # The word list, with CR LF for Notepad.
  configure_file(parole/parole.txt parole.txt @ONLY NEWLINE_STYLE CRLF)
  include(rilascio/terze_parti.cmake)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
    ${CMAKE_CURRENT_BINARY_DIR}/LEGGIMI.txt
    ${CMAKE_CURRENT_BINARY_DIR}/TERZE-PARTI.txt
    ${CMAKE_CURRENT_BINARY_DIR}/parole.txt
    DESTINATION . COMPONENT documenti)
else()
  # Folders that the install makes get mode 0755 whatever the umask (mkdir
  # takes it away from what CMake asks for); folders that were there
  # already are left as they are. Made first, so that they exist before
  # the files.
  set(cartella_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/velmora)
  set(cartella_parole ${CMAKE_INSTALL_DATAROOTDIR}/velmora)
  # Each shell's completion goes where that shell looks under the prefix.
  set(cartella_bash ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)
  # zsh looks in site-functions under its own prefix; Debian's zsh also
  # in vendor-completions, which is where a Debian package puts it.
  set(cartella_zsh ${CMAKE_INSTALL_DATAROOTDIR}/zsh/site-functions)
  set(cartella_zsh_debian ${CMAKE_INSTALL_DATAROOTDIR}/zsh/vendor-completions)
  set(cartella_fish ${CMAKE_INSTALL_DATAROOTDIR}/fish/vendor_completions.d)
  set(velmora_cartelle ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${cartella_doc}
    ${cartella_parole}
    ${cartella_bash} ${cartella_zsh} ${cartella_fish})
  install(CODE "set(velmora_cartelle \"${velmora_cartelle}\")")
  install(CODE [[
    foreach(cartella IN LISTS velmora_cartelle)
      set(percorso "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
      string(REPLACE "/" ";" parti "${cartella}")
      set(nuove "")
      if(NOT EXISTS "${percorso}")
        list(APPEND nuove "${percorso}")
      endif()
      foreach(parte IN LISTS parti)
        string(APPEND percorso "/${parte}")
        if(NOT EXISTS "${percorso}")
          list(APPEND nuove "${percorso}")
        endif()
      endforeach()
      foreach(nuova IN LISTS nuove)
        file(MAKE_DIRECTORY "${nuova}")
        file(CHMOD "${nuova}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE
          OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
      endforeach()
    endforeach()
  ]])
  install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT programma)
  set(VELMORA_PAROLE ${CMAKE_INSTALL_FULL_DATAROOTDIR}/velmora/parole.txt)
  set(VELMORA_COMPLETAMENTI ${CMAKE_INSTALL_FULL_DATAROOTDIR}/bash-completion/completions/velmora)
  configure_file(velmora.1.in velmora.1 @ONLY)
  configure_file(pacchetti/changelog.Debian.in changelog.Debian @ONLY)
  configure_file(NEWS changelog COPYONLY)
  # gzip -n: no name and no time in the header, so the same text always
  # gives the same bytes; -k keeps the text, -f replaces an older .gz.
  foreach(testo velmora.1 changelog.Debian changelog)
    add_custom_command(OUTPUT ${testo}.gz
      COMMAND gzip -9nkf ${CMAKE_CURRENT_BINARY_DIR}/${testo}
      DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${testo}
      VERBATIM)
  endforeach()
  add_custom_target(documenti ALL
    DEPENDS velmora.1.gz changelog.gz changelog.Debian.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/velmora.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programma)
  install(FILES completamenti/velmora.bash DESTINATION ${cartella_bash}
    RENAME velmora COMPONENT programma)
  install(FILES completamenti/_velmora DESTINATION ${cartella_zsh}
    COMPONENT zsh)
  install(FILES completamenti/_velmora DESTINATION ${cartella_zsh_debian}
    COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES completamenti/velmora.fish DESTINATION ${cartella_fish}
    COMPONENT programma)
  install(FILES LICENSE NEWS DESTINATION ${cartella_doc} COMPONENT documenti)
  # The word list built into the program, for people to read.
  install(FILES parole/parole.txt DESTINATION ${cartella_parole}
    COMPONENT programma)
  # Debian's copyright file holds the whole text of each licence that its
  # system does not ship, taken from LICENSES/.
  set(velmora_licenze VELMORA_CC_BY_SA CC-BY-SA-4.0 VELMORA_MIT MIT
    VELMORA_UNICODE Unicode-DFS-2016)
  while(velmora_licenze)
    list(POP_FRONT velmora_licenze variabile licenza)
    file(READ LICENSES/${licenza}.txt testo)
    string(REGEX REPLACE "\n+$" "" testo "${testo}")
    # A blank line becomes " ."; twice, since two blank lines in a row
    # share the line end between them.
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" testo "${testo}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" testo "${testo}")
    string(REPLACE "\n" "\n " ${variabile} " ${testo}")
  endwhile()
  configure_file(pacchetti/copyright.in copyright @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright
    ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
    DESTINATION ${cartella_doc} COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES pacchetti/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
    RENAME velmora COMPONENT debian EXCLUDE_FROM_ALL)
endif()
