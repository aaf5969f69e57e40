// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// libFuzzer target for the judging of a list of one's own. Arbitrary bytes
// are judged as a list file; an accepted list must hold what the rules
// allow, each word checked again here, character by character, and then
// judged with a few separators, with and without -c.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "lista.hpp"
#include "piattaforma.hpp"
#include "unicode.hpp"

// The list is given as bytes: no file is opened.
bool cartella(const char*)
{
	return false;
}

std::FILE* apri(const char*)
{
	return nullptr;
}

namespace {

void controlla(bool vero)
{
	if (!vero)
		std::abort();
}

// A word that the rules accept: whole UTF-8 characters, none of a kind
// that does not show as it is.
void parola_ammessa(std::string_view w)
{
	using namespace unicode;
	controlla(!w.empty());
	for (std::size_t i = 0; i < w.size();) {
		char32_t c = 0;
		std::size_t n = decodifica(w.substr(i), c);
		controlla(n > 0);
		genere g = genere_di(c);
		controlla(g != genere::controllo && g != genere::spazio &&
		    g != genere::invisibile && g != genere::compatibilita &&
		    g != genere::non_nfc);
		i += n;
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
	std::string_view testo(reinterpret_cast<const char*>(dati), n);
	std::size_t righe = 1;
	for (char c : testo)
		righe += c == '\n';
	elenco lista;
	difetto d = giudica(testo, lista);
	if (d.cosa) {
		// The line named is in the file; a repeat names an earlier one.
		controlla(d.riga <= righe);
		controlla(d.altra == 0 || d.altra < d.riga);
		return 0;
	}
	controlla(lista.size() >= 2 && lista.size() <= massimo_parole);
	std::set<std::string_view> viste;
	for (std::string_view w : lista) {
		parola_ammessa(w);
		controlla(viste.insert(w).second);
	}
	auto linee = righe_della_lista();
	for (std::string_view sep : {"-", "", " ", ".."})
		for (bool c : {false, true}) {
			difetto a = accorda(lista, linee, sep, c);
			if (a.cosa || !sep.empty())
				continue;
			// With no separator, no word begins another.
			for (auto i = viste.begin(), j = std::next(i); j != viste.end();
			     i = j++)
				controlla(!j->starts_with(*i));
		}
	return 0;
}
