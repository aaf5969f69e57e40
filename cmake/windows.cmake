# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# The Windows program's own resources: its icon, version resource and
# manifest, and how it is linked.
string(REPLACE "." "," VELMORA_VERSIONE_WIN_VIRGOLE "${VELMORA_VERSIONE_WIN}")

if(WIN32)
  target_link_libraries(velmora_base PUBLIC bcrypt)
  # The icon, made into one .ico of several sizes (20 and 40 for 125 %
  # scaling, 24 for 150 %): 16, 20 and 24 from drawings of their own on the
  # pixel grid, where the large drawing would blur; the rest from the large
  # one. 256 is kept as PNG inside, as Windows expects of that size.
  find_program(RSVG_CONVERT rsvg-convert)
  find_program(ICOTOOL icotool)
  if(NOT RSVG_CONVERT OR NOT ICOTOOL)
    message(FATAL_ERROR "The Windows program's icon needs rsvg-convert and icotool (Debian: librsvg2-bin icoutils)")
  endif()
  set(VELMORA_ICONA ${CMAKE_CURRENT_BINARY_DIR}/velmora.ico)
  set(svg_grande ${CMAKE_CURRENT_SOURCE_DIR}/pacchetti/velmora.svg)
  set(immagini)
  set(disegna)
  set(disegni ${svg_grande})
  foreach(lato 16 20 24 32 40 48 64 256)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icona/${lato}.png)
    set(svg ${svg_grande})
    if(lato LESS 32)
      set(svg ${CMAKE_CURRENT_SOURCE_DIR}/pacchetti/velmora-${lato}.svg)
      list(APPEND disegni ${svg})
    endif()
    if(lato EQUAL 256)
      list(APPEND immagini -r)
    endif()
    list(APPEND immagini ${png})
    list(APPEND disegna COMMAND ${RSVG_CONVERT} -w ${lato} -h ${lato} -o ${png} ${svg})
  endforeach()
  add_custom_command(OUTPUT ${VELMORA_ICONA}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icona
    ${disegna}
    COMMAND ${ICOTOOL} -c -o ${VELMORA_ICONA} ${immagini}
    DEPENDS ${disegni}
    COMMENT "Drawing the icon"
    VERBATIM)
  add_custom_target(icona DEPENDS ${VELMORA_ICONA})
  # The version resource, the application manifest and the icon.
  enable_language(RC)
  set(VELMORA_MANIFESTO ${CMAKE_CURRENT_BINARY_DIR}/velmora.manifest)
  configure_file(pacchetti/velmora.manifest ${VELMORA_MANIFESTO} @ONLY)
  configure_file(pacchetti/velmora.rc.in velmora.rc @ONLY)
  target_sources(velmora PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/velmora.rc)
  add_dependencies(velmora icona)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/velmora.rc
    PROPERTIES OBJECT_DEPENDS "${VELMORA_MANIFESTO};${VELMORA_ICONA}")
  if(MINGW)
    # Self-contained: the program needs no DLL beyond Windows' own. Its
    # entry point is wmain, which takes the command line in UTF-16.
    target_link_options(velmora PRIVATE -static -municode)
    # The image version in the program's header. Given among the
    # libraries, it comes after the 0.0 that CMake's own rule writes, and
    # wins.
    target_link_libraries(velmora PRIVATE
      "-Wl,--major-image-version,${PROJECT_VERSION_MAJOR},--minor-image-version,${PROJECT_VERSION_MINOR}")
  endif()
endif()
