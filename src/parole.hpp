// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The word draw: whole words from a list, each as likely as any other.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "unicode.hpp"

// A list of words, all different, at most `massimo_parole` of them.
using elenco = std::span<const std::string_view>;

// The most words a list may have.
inline constexpr std::uint32_t massimo_parole = 1 << 16;

// The Italian list built into the program (parole/parole.txt).
elenco italiane();

// The 4,900 groups of two syllables of -P, as a list.
elenco gruppi();

// Word p as Caps Lock writes it, a piece at a time to scrivi(): every
// letter its single Unicode capital (CITTÀ), anything else as it is.
template <class Scrivi>
void maiuscole(std::string_view p, Scrivi&& scrivi)
{
	for (std::size_t k = 0; k < p.size();) {
		char32_t c = 0;
		std::size_t n = unicode::decodifica(unicode::da(p, k), c);
		const unicode::capitale* m = unicode::capitale_di(c);
		char fuori[4];
		if (n && m && m->maiuscola)
			scrivi(std::string_view(fuori,
			    unicode::codifica(m->maiuscola, fuori)));
		else
			scrivi(unicode::primi(unicode::da(p, k), n ? n : 1));
		k += n ? n : 1;
	}
}

// One passphrase of `parole` words drawn from `lista` and joined by
// `separatore`, handed to scrivi() a piece at a time; estrai(n) gives a
// whole number below n, each equally likely. With `ogni_classe`, one word
// drawn at random is written in capitals (each letter its single Unicode
// capital) and a digit drawn at random follows one word drawn at random:
// choices independent of each other and of the words. With a list and
// separator that accorda() accepts, different draws never write the same
// passphrase, so every one is exactly as likely as any other.
template <class Estrai, class Scrivi>
void frase(std::int32_t parole, elenco lista, std::string_view separatore,
    bool ogni_classe, Estrai&& estrai, Scrivi&& scrivi)
{
	// No word is in capitals, and no digit follows one, without -c.
	std::int64_t in_maiuscolo = -1, dopo = -1;
	char cifra_scelta = 0;
	if (ogni_classe && parole > 0) {
		auto k = static_cast<std::uint32_t>(parole);
		in_maiuscolo = estrai(k);
		dopo = estrai(k);
		cifra_scelta = static_cast<char>('0' + estrai(10u));
	}
	auto n = static_cast<std::uint32_t>(lista.size());
	for (std::int32_t j = 0; j < parole; j++) {
		if (j > 0)
			scrivi(separatore);
		std::string_view p = lista[estrai(n)];
		if (j == in_maiuscolo)
			maiuscole(p, scrivi);
		else
			scrivi(p);
		if (j == dopo)
			scrivi(std::string_view(&cifra_scelta, 1));
	}
}
