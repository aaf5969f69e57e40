# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# The hardening that a distribution applies to what it ships, on by
# default. Each flag goes before those that a packager passes in
# (CXXFLAGS, LDFLAGS), so that the packager's choice wins, and is left out
# when the packager already chose that setting.
option(VELMORA_INDURIMENTO "Build with stack protector, fortify, RELRO, BIND_NOW and PIE" ON)
if(NOT VELMORA_INDURIMENTO OR MSVC)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(velmora_cxx "")
set(velmora_ld "")

if(NOT CMAKE_CXX_FLAGS MATCHES "stack-protector")
  check_cxx_compiler_flag(-fstack-protector-strong velmora_ssp)
  if(velmora_ssp)
    string(APPEND velmora_cxx " -fstack-protector-strong")
  endif()
endif()
if(NOT CMAKE_CXX_FLAGS MATCHES "stack-clash-protection" AND NOT WIN32)
  check_cxx_compiler_flag(-fstack-clash-protection velmora_clash)
  if(velmora_clash)
    string(APPEND velmora_cxx " -fstack-clash-protection")
  endif()
endif()
# Fortify needs optimisation, and gets in the way of the sanitizers.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE" AND NOT VELMORA_SANITIZERS
    AND NOT VELMORA_FUZZ AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  string(APPEND velmora_cxx " -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2")
endif()
if(NOT CMAKE_CXX_FLAGS MATCHES "cf-protection" AND
    CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|amd64")
  check_cxx_compiler_flag(-fcf-protection velmora_cet)
  if(velmora_cet)
    string(APPEND velmora_cxx " -fcf-protection")
  endif()
endif()

if(WIN32)
  # ASLR, with addresses above 4 GiB, and no execution of data pages.
  foreach(f --dynamicbase --high-entropy-va --nxcompat)
    if(NOT CMAKE_EXE_LINKER_FLAGS MATCHES "${f}")
      string(APPEND velmora_ld " -Wl,${f}")
    endif()
  endforeach()
else()
  # Full RELRO: relocations done at start, then read-only.
  if(NOT CMAKE_EXE_LINKER_FLAGS MATCHES "relro")
    string(APPEND velmora_ld " -Wl,-z,relro")
  endif()
  if(NOT CMAKE_EXE_LINKER_FLAGS MATCHES "now")
    string(APPEND velmora_ld " -Wl,-z,now")
  endif()
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

set(CMAKE_CXX_FLAGS "${velmora_cxx} ${CMAKE_CXX_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS "${velmora_ld} ${CMAKE_EXE_LINKER_FLAGS}")
