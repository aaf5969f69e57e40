# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Packages: `cpack` makes a .deb on Linux; in a Windows build the target
# `zip` makes the .zip and the target `msi` the installer, with wixl.
set(CPACK_PACKAGE_NAME velmora)
# A snapshot's version marks it in the package and in its file name.
set(CPACK_PACKAGE_VERSION ${VELMORA_VERSIONE_PACCHETTO})
set(CPACK_PACKAGE_VENDOR "Officina Velmora")
set(CPACK_PACKAGE_CONTACT "Officina Velmora <officina@velmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "generatore di password casuali")
set(CPACK_PACKAGE_DESCRIPTION "Chiede quante password e di quanti caratteri, poi le scrive
estraendo ogni carattere dal generatore crittografico del sistema, con la
stessa probabilità per ciascuno dei 67 caratteri. Con -p scrive invece
passphrase di parole italiane comuni, estratte allo stesso modo.")
set(CPACK_STRIP_FILES ON)
# File times and modes in the packages do not depend on the build: cpack
# reads this file when it runs, and takes the time from it.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack-epoca.cmake)
if(VELMORA_EPOCA)
  file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
    "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n  set(ENV{SOURCE_DATE_EPOCH} ${VELMORA_EPOCA})\nendif()\n")
else()
  file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "")
endif()
# cpack makes the folders above the installed files with the umask of the
# build; they get the usual modes before they are packed.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/rilascio/modi.cmake)

if(NOT WIN32)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # The Debian revision: the first package of each version.
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # -k loads libxcb for the X11 clipboard only when asked, and uses
  # wl-copy on Wayland: neither is needed to run.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libxcb1)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS wl-clipboard)
  # One package of the program and Debian's own documents; the licence
  # and NEWS, installed apart elsewhere, are in those documents here.
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL programma debian)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  include(CPack)
endif()

if(WIN32)
  # The .zip: the installed folder, stripped, packed the same way by every
  # builder.
  set(cartella velmora-${VELMORA_VERSIONE_PACCHETTO}-win64)
  set(zip ${CMAKE_CURRENT_BINARY_DIR}/${cartella}.zip)
  set(stadio ${CMAKE_CURRENT_BINARY_DIR}/zip/${cartella})
  set(epoca_env "")
  if(VELMORA_EPOCA)
    set(epoca_env SOURCE_DATE_EPOCH=${VELMORA_EPOCA})
  endif()
  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_CURRENT_BINARY_DIR}/zip
    # strip writes a new time stamp into the PE header: the epoch's.
    COMMAND ${CMAKE_COMMAND} -E env ${epoca_env}
      ${CMAKE_COMMAND} --install ${CMAKE_CURRENT_BINARY_DIR} --prefix ${stadio} --strip
    COMMAND ${CMAKE_COMMAND} -DCARTELLA=${stadio} -DZIP=${zip} -DEPOCA=${VELMORA_EPOCA}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/rilascio/zip.cmake
    DEPENDS velmora ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
      ${CMAKE_CURRENT_BINARY_DIR}/LEGGIMI.txt ${CMAKE_CURRENT_BINARY_DIR}/TERZE-PARTI.txt
      ${CMAKE_CURRENT_BINARY_DIR}/parole.txt ${CMAKE_CURRENT_SOURCE_DIR}/rilascio/zip.cmake
    COMMENT "Making the .zip"
    VERBATIM)
  add_custom_target(zip DEPENDS ${zip})

  # The installer: wixl reads the files of the .zip's folder, already
  # stripped, with the time of the last commit on them.
  find_program(WIXL wixl)
  # Debian's Python, which has the GObject bindings of msitools' library
  # (python3-gi, gir1.2-libmsi-1.0); another python3 on the PATH may not.
  find_program(VELMORA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(WIXL AND VELMORA_PYTHON)
    string(UUID VELMORA_MSI_PRODOTTO NAMESPACE EFD8915E-32DC-487E-8753-F8651EA7C517
      NAME "prodotto ${VELMORA_VERSIONE_PACCHETTO}" TYPE SHA1 UPPER)
    string(UUID VELMORA_MSI_PACCHETTO NAMESPACE EFD8915E-32DC-487E-8753-F8651EA7C517
      NAME "pacchetto ${VELMORA_VERSIONE_PACCHETTO}" TYPE SHA1 UPPER)
    configure_file(pacchetti/velmora.wxs.in velmora.wxs @ONLY)
    set(msi ${CMAKE_CURRENT_BINARY_DIR}/velmora-${VELMORA_VERSIONE_PACCHETTO}-win64.msi)
    # The cabinet inside keeps each file's time: the time of the last
    # commit, like the other packages (the cross-build runs on Linux, so
    # touch is at hand).
    set(tempo "")
    set(orologio "")
    if(VELMORA_EPOCA)
      set(tempo COMMAND touch -d @${VELMORA_EPOCA} velmora.exe LICENSE.txt
        LEGGIMI.txt TERZE-PARTI.txt parole.txt velmora.ico)
      # wixl and the finishing write the time they run into the package:
      # with faketime (when it is there) that time is the last commit's,
      # and the clock stands still there (-f, a time without @), however
      # long the tools take.
      find_program(FAKETIME faketime)
      if(FAKETIME)
        set(orologio ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f ${VELMORA_ISTANTE})
      endif()
    endif()
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/msi)
    add_custom_command(OUTPUT ${msi}
      COMMAND ${CMAKE_COMMAND} -E copy ${stadio}/velmora.exe ${stadio}/LICENSE.txt
        ${stadio}/LEGGIMI.txt ${stadio}/TERZE-PARTI.txt ${stadio}/parole.txt
        ${VELMORA_ICONA} .
      ${tempo}
      COMMAND ${orologio} ${WIXL} -a x64 -o ${msi} ${CMAKE_CURRENT_BINARY_DIR}/velmora.wxs
      # What wixl cannot write: PATH, the file's version, the summary.
      COMMAND ${orologio} ${VELMORA_PYTHON}
        ${CMAKE_CURRENT_SOURCE_DIR}/rilascio/finisci_msi.py ${msi}
        ${VELMORA_VERSIONE_PACCHETTO} ${VELMORA_MSI_PACCHETTO} ${VELMORA_VERSIONE_WIN}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/msi
      DEPENDS ${zip} ${CMAKE_CURRENT_BINARY_DIR}/velmora.wxs
        ${VELMORA_ICONA} ${CMAKE_CURRENT_SOURCE_DIR}/rilascio/finisci_msi.py
      COMMENT "Making the Windows installer"
      VERBATIM)
    add_custom_target(msi DEPENDS ${msi})
  endif()
endif()
