// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "genera.hpp"

#include <array>

#include "piattaforma.hpp"
#include "uscita.hpp"

namespace {

// Which scaled draws are characters: every scaled draw lies in 0..131.
constexpr auto alfabeto = [] {
	std::array<bool, massimo / 250 + 1> a{};
	for (std::size_t c = 0; c < a.size(); c++)
		a[c] = ammesso(static_cast<std::int32_t>(c));
	return a;
}();

// Random bytes are fetched a large block at a time, so that the system is
// asked once for many thousands of characters, and the whole block is
// turned into characters at once.
unsigned char blocco[1 << 16];
char pronti[sizeof blocco / 2];
// How many characters pronti holds, and how many have been handed out.
std::size_t quanti, dati;

} // namespace

std::size_t filtra(const unsigned char* caso, std::size_t n, char* out)
{
	std::size_t k = 0;
	for (std::size_t i = 0; i < n; i++) {
		int c = estrazione(caso + 2 * i) / 250;
		// Written always, kept only if accepted: the next one overwrites
		// a rejected code.
		out[k] = static_cast<char>(c);
		k += alfabeto[static_cast<std::size_t>(c)];
	}
	return k;
}

std::int32_t genera()
{
	while (dati == quanti) {
		if (!casuali(blocco, sizeof blocco))
			fallisci("generatore casuale del sistema non disponibile");
		quanti = filtra(blocco, sizeof pronti, pronti);
		dati = 0;
	}
	return pronti[dati++];
}

void dimentica()
{
	cancella(blocco, sizeof blocco);
	cancella(pronti, sizeof pronti);
	quanti = dati = 0;
}
