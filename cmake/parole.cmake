# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# The Italian word list, parole/parole.txt, compiled into the program as
# an array of its words: the program reads no file unless asked to.
set(velmora_lista ${PROJECT_SOURCE_DIR}/parole/parole.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${velmora_lista})
file(STRINGS ${velmora_lista} velmora_parole)
list(JOIN velmora_parole "\",\n\t\"" velmora_parole)
file(CONFIGURE OUTPUT italiane.cpp CONTENT [[
// Made by cmake/parole.cmake from parole/parole.txt.
#include "parole.hpp"

namespace {

const std::string_view parole[] = {
	"@velmora_parole@",
};

} // namespace

elenco italiane()
{
	return parole;
}
]] @ONLY)
