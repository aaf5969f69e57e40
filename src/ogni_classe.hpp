// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// One password that holds every class asked for, exactly as likely as any
// other such password, in memory that does not grow with its length.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "alfabeto.hpp"

// Draws one password of `lunghezza` characters with estrai(), which returns
// one character of the alphabet, and hands it to scrivi() a piece at a
// time; every class of `richieste` (a mask of classe() values, all of them
// in the alphabet) appears in it. `inizio` holds the pieces.
//
// A password that fits in `inizio` is drawn whole, and drawn again while it
// misses a class: whole-password rejection, uniform over the passwords that
// hold every class; no character is ever forced into a place. A longer one
// is made a piece at a time. The first piece is kept with just the
// probability that a whole password starting with it would be: the rest is
// drawn and thrown away, and the piece kept only if the two hold every
// class together. The rest is then made the same way, needing only the
// classes that the piece lacked; once every class is in, it is drawn
// freely. Each password so made is exactly as likely as by drawing it
// whole.
template <class Estrai, class Scrivi>
void ogni_classe(std::int64_t lunghezza, unsigned richieste, char* inizio,
    std::size_t lato, Estrai&& estrai, Scrivi&& scrivi)
{
	auto riempi = [&](std::size_t n) {
		unsigned visti = 0;
		for (std::size_t i = 0; i < n; i++) {
			inizio[i] = static_cast<char>(estrai());
			visti |= classe_del_byte[static_cast<unsigned char>(inizio[i])];
		}
		return visti;
	};
	// Once n more characters hold every class of `mancanti`, the rest
	// cannot change the answer.
	auto completano = [&](std::int64_t n, unsigned mancanti) {
		for (; n > 0 && mancanti != 0; n--)
			mancanti &= ~static_cast<unsigned>(
			    classe_del_byte[static_cast<unsigned char>(estrai())]);
		return mancanti == 0;
	};
	std::int64_t resta = lunghezza;
	unsigned mancanti = richieste;
	while (resta > 0 && mancanti != 0) {
		auto k = static_cast<std::size_t>(
		    std::min<std::int64_t>(resta, static_cast<std::int64_t>(lato)));
		unsigned visti;
		do
			visti = riempi(k);
		while ((mancanti & ~visti) != 0 &&
		    !completano(resta - static_cast<std::int64_t>(k),
		        mancanti & ~visti));
		scrivi(std::string_view(inizio, k));
		mancanti &= ~visti;
		resta -= static_cast<std::int64_t>(k);
	}
	for (; resta > 0; resta--) {
		char c = static_cast<char>(estrai());
		scrivi(std::string_view(&c, 1));
	}
}
