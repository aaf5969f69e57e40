# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# The Italian word list, parole/parole.txt, compiled into the program: the
# program reads no file unless asked to.
set(velmora_lista ${PROJECT_SOURCE_DIR}/parole/parole.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${velmora_lista})
file(STRINGS ${velmora_lista} velmora_parole)
# One text of the words and the offset of each: no pointer to relocate
# when the program starts, so that a run without -p touches none of it.
set(velmora_inizi "")
set(velmora_posto 0)
foreach(parola IN LISTS velmora_parole)
  string(APPEND velmora_inizi "${velmora_posto},")
  string(LENGTH "${parola}" lunghezza)
  math(EXPR velmora_posto "${velmora_posto} + ${lunghezza}")
endforeach()
string(APPEND velmora_inizi "${velmora_posto}")
list(LENGTH velmora_parole velmora_quante)
list(JOIN velmora_parole "\"\n\t\"" velmora_testo)
file(CONFIGURE OUTPUT italiane.cpp CONTENT [[
// Made by cmake/parole.cmake from parole/parole.txt.
#include "parole.hpp"

#include <cstddef>

namespace {

const char testo[] =
	"@velmora_testo@";
const std::uint32_t inizi[] = {@velmora_inizi@};
constexpr std::size_t quante = @velmora_quante@;
std::string_view parole[quante];

} // namespace

elenco italiane()
{
	if (parole[0].empty())
		for (std::size_t i = 0; i < quante; i++)
			parole[i] = std::string_view(testo + inizi[i],
			    inizi[i + 1] - inizi[i]);
	return parole;
}
]] @ONLY)
