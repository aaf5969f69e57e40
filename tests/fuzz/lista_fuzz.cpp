// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// libFuzzer target for the judging of a list of one's own. Arbitrary bytes
// are judged as a list file with a few separators, with and without -c; an
// accepted list must hold what the rules allow, each word checked again
// here, character by character. The bytes, where they are UTF-8, are also
// put in NFC a piece at a time: the result is its own NFC, and the bytes
// are theirs only when they are that result.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "lista.hpp"
#include "piattaforma.hpp"
#include "unicode.hpp"

// The list is given as bytes: no file is opened.
bool cartella(const char*)
{
	return false;
}

bool leggi_file(const char*, char*, std::size_t, std::size_t&)
{
	return false;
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
	char32_t c = 0;
	controlla(in_nfc(w, c) == nfc::si);
}

// NFC as the pieces give it, and as in_nfc() judges it.
void nfc_coerente(std::string_view testo)
{
	using namespace unicode;
	std::string forma;
	char32_t pezzo[massimo_pezzo];
	for (std::size_t n, quanti; !testo.empty(); testo.remove_prefix(n)) {
		n = pezzo_nfc(testo, pezzo, quanti);
		if (n == 0)
			return;
		char b[4];
		for (std::size_t i = 0; i < quanti; i++)
			forma.append(b, codifica(pezzo[i], b));
	}
	char32_t c = 0;
	controlla(in_nfc(forma, c) == nfc::si);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
	std::string_view testo(reinterpret_cast<const char*>(dati), n);
	std::size_t righe = 1;
	for (char c : testo)
		righe += c == '\n';
	nfc_coerente(testo);
	for (std::string_view sep : {"-", "", " ", ".."})
		for (bool c : {false, true}) {
			elenco lista;
			difetto d = giudica(testo, sep, c, lista);
			if (d.cosa) {
				// The line named is in the file; a second line named
				// is an earlier one.
				controlla(d.riga <= righe);
				controlla(d.altra == 0 || d.altra < d.riga);
				continue;
			}
			controlla(lista.size() >= 2 && lista.size() <= massimo_parole);
			std::set<std::string_view> viste;
			for (std::string_view w : lista) {
				parola_ammessa(w);
				controlla(viste.insert(w).second);
				for (char s : sep)
					controlla(w.find(s) == w.npos);
			}
			// What giudica() accepted, accorda() accepts, unless the
			// separator itself is at fault.
			difetto a = accorda(lista, sep, c);
			controlla(!a.cosa);
			if (!sep.empty())
				continue;
			// With no separator, no word begins another.
			for (auto i = viste.begin(), j = std::next(i); j != viste.end();
			     i = j++)
				controlla(!j->starts_with(*i));
		}
	return 0;
}
