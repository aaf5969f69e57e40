// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "parole.hpp"

#include <cstddef>

#include "piattaforma.hpp"
#include "uscita.hpp"

namespace {

// Random bytes fetched many draws at a time; they are secrets (every word
// of a passphrase comes from two of them) and are wiped with the rest.
unsigned char riserva[1 << 14];
std::size_t usati = sizeof riserva;

// The next k random bytes (k of 2 or 4) as a little-endian number.
std::uint32_t prossimi(std::size_t k)
{
	if (usati + k > sizeof riserva) {
		if (!casuali(riserva, sizeof riserva))
			fallisci("generatore casuale del sistema non disponibile");
		usati = 0;
	}
	std::uint32_t v = 0;
	for (std::size_t i = 0; i < k; i++)
		v |= std::uint32_t{riserva[usati + i]} << (8 * i);
	usati += k;
	return v;
}

} // namespace

std::uint32_t sotto(std::uint32_t n)
{
	if (n <= massimo_parole) {
		for (;;)
			if (std::int32_t i = indice(prossimi(2), n); i >= 0)
				return static_cast<std::uint32_t>(i);
	}
	// 2^32 mod n, worked out in 32 bits: the draws below it are the ones
	// left over above the largest multiple of n, moved to the bottom.
	std::uint32_t scarto = (0u - n) % n;
	for (;;)
		if (std::uint32_t v = prossimi(4); v >= scarto)
			return v % n;
}

void dimentica_parole()
{
	cancella(riserva, sizeof riserva);
	usati = sizeof riserva;
}
