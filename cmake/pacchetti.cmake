# SPDX-License-Identifier: ISC
# Packages: `cpack` makes a .deb on Linux and a .zip of the Windows program;
# in a Windows build the target `msi` makes the installer with wixl.
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Officina Velmora")
set(CPACK_PACKAGE_CONTACT "Officina Velmora <officina@velmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "generatore casuale di password")
set(CPACK_PACKAGE_DESCRIPTION "Chiede quante password e di quanti caratteri, poi le scrive
estraendo ogni carattere dal generatore crittografico del sistema, con la
stessa probabilità per ciascuno dei 67 caratteri.")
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
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/modi.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # The Debian revision: the first package of each version.
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)

if(WIN32)
  # The installer: wixl reads the files from the build folder, with the
  # time of the last commit on them.
  find_program(WIXL wixl)
  # Debian's Python, which has the GObject bindings of msitools' library
  # (python3-gi, gir1.2-libmsi-1.0); another python3 on the PATH may not.
  find_program(VELMORA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(WIXL AND VELMORA_PYTHON)
    string(UUID VELMORA_MSI_PRODOTTO NAMESPACE EFD8915E-32DC-487E-8753-F8651EA7C517
      NAME "prodotto ${PROJECT_VERSION}" TYPE SHA1 UPPER)
    string(UUID VELMORA_MSI_PACCHETTO NAMESPACE EFD8915E-32DC-487E-8753-F8651EA7C517
      NAME "pacchetto ${PROJECT_VERSION}" TYPE SHA1 UPPER)
    configure_file(pacchetti/velmora.wxs.in velmora.wxs @ONLY)
    set(msi ${CMAKE_CURRENT_BINARY_DIR}/velmora-${PROJECT_VERSION}-win64.msi)
    # The cabinet inside keeps each file's time: the time of the last
    # commit, like the other packages (the cross-build runs on Linux, so
    # touch is at hand).
    set(tempo "")
    set(orologio "")
    set(epoca "")
    if(VELMORA_EPOCA)
      set(tempo COMMAND touch -d @${VELMORA_EPOCA} velmora.exe LICENSE.txt
        LEGGIMI.txt velmora.ico)
      # strip writes a new time stamp into the PE header: this one.
      set(epoca ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VELMORA_EPOCA})
      # wixl writes the time it runs into the package: with faketime (when
      # it is there) that time is the last commit's too.
      find_program(FAKETIME faketime)
      if(FAKETIME)
        set(prima "$ENV{SOURCE_DATE_EPOCH}")
        set(ENV{SOURCE_DATE_EPOCH} ${VELMORA_EPOCA})
        string(TIMESTAMP quando "%Y-%m-%d %H:%M:%S" UTC)
        set(ENV{SOURCE_DATE_EPOCH} "${prima}")
        set(orologio ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} ${quando})
      endif()
    endif()
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/msi)
    add_custom_command(OUTPUT ${msi}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:velmora>
        ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
        ${CMAKE_CURRENT_BINARY_DIR}/LEGGIMI.txt ${VELMORA_ICONA} .
      # Stripped, as in the .zip.
      COMMAND ${epoca} ${CMAKE_STRIP} velmora.exe
      ${tempo}
      COMMAND ${orologio} ${WIXL} -a x64 -o ${msi} ${CMAKE_CURRENT_BINARY_DIR}/velmora.wxs
      # What wixl cannot write: PATH, the file's version, the summary.
      COMMAND ${orologio} ${VELMORA_PYTHON}
        ${CMAKE_CURRENT_SOURCE_DIR}/cmake/finisci_msi.py ${msi}
        ${PROJECT_VERSION} ${VELMORA_MSI_PACCHETTO} ${VELMORA_VERSIONE_WIN}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/msi
      DEPENDS velmora ${CMAKE_CURRENT_BINARY_DIR}/velmora.wxs
        ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt ${CMAKE_CURRENT_BINARY_DIR}/LEGGIMI.txt
        ${VELMORA_ICONA} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/finisci_msi.py
      COMMENT "Making the Windows installer"
      VERBATIM)
    add_custom_target(msi DEPENDS ${msi})
  endif()
endif()
