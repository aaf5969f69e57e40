// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "caso.hpp"

#include <cstdlib>

#include "messaggi.hpp"
#include "piattaforma.hpp"

namespace {

// The pool: the system is asked once for many thousands of draws.
unsigned char riserva[1 << 16];
std::size_t usati = sizeof riserva;

// The buffers to wipe. Listed during static initialisation, before main,
// into an array that needs none.
struct custodito {
	void* p;
	std::size_t n;
};
custodito custoditi[32];
std::size_t quanti_custoditi;
void (*cancellatori[8])();
std::size_t quanti_cancellatori;

} // namespace

std::span<const unsigned char> attingi(std::size_t al_piu)
{
	if (usati == sizeof riserva) {
		if (!casuali(riserva, sizeof riserva))
			fallisci("generatore casuale del sistema non disponibile");
		usati = 0;
	}
	std::size_t n = sizeof riserva - usati;
	n = n < al_piu ? n : al_piu;
	std::span<const unsigned char> pezzo(riserva + usati, n);
	usati += n;
	return pezzo;
}

std::uint32_t sotto(std::uint32_t n)
{
	std::size_t k = n <= 1u << 8 ? 1 : n <= 1u << 16 ? 2 : 4;
	for (;;) {
		std::uint32_t v = 0;
		for (std::size_t i = 0; i < k;) {
			// A value may straddle two fills of the pool.
			for (unsigned char b : attingi(k - i))
				v |= std::uint32_t{b} << (8 * i++);
		}
		if (std::int64_t r = riduci(v, k, n); r >= 0)
			return static_cast<std::uint32_t>(r);
	}
}

bool custodisci(void* p, std::size_t n)
{
	// A fixed number of places: one more buffer is a mistake of the
	// build, found by its first run.
	if (quanti_custoditi == sizeof custoditi / sizeof custoditi[0])
		std::abort();
	custoditi[quanti_custoditi++] = {p, n};
	return true;
}

bool custodisci(void (*cancella_da)())
{
	if (quanti_cancellatori == sizeof cancellatori / sizeof cancellatori[0])
		std::abort();
	cancellatori[quanti_cancellatori++] = cancella_da;
	return true;
}

void dimentica_tutto()
{
	cancella(riserva, sizeof riserva);
	usati = sizeof riserva;
	for (std::size_t i = 0; i < quanti_custoditi; i++)
		cancella(custoditi[i].p, custoditi[i].n);
	for (std::size_t i = 0; i < quanti_cancellatori; i++)
		cancellatori[i]();
}
