// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "alfabeto.hpp"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The few logarithms and powers that the entropy needs, without the maths
// library: linking it would cost every run its memory, for a figure that
// only -e asks for.

// x to the whole power k, by squaring.
double potenza(double x, std::int64_t k)
{
	double r = 1;
	for (; k > 0; k >>= 1, x *= x)
		if (k & 1)
			r *= x;
	return r;
}

bool visibile(unsigned char b)
{
	return b > ' ' && b <= '~';
}

bool in(const char* testo, char c)
{
	return std::strchr(testo, c) != nullptr;
}

} // namespace

// log2 of a positive finite x: the exponent of its binary form, plus
// log2 of the mantissa m in [1, 2) from ln m = 2 atanh((m - 1) / (m + 1)),
// whose series in t = (m - 1) / (m + 1) <= 1/3 is exact to double
// precision within 30 terms.
double log2_di(double x)
{
	auto bit = std::bit_cast<std::uint64_t>(x);
	auto esponente = static_cast<int>((bit >> 52) & 0x7ff);
	if (esponente == 0) { // subnormal: scaled into the normal range
		x *= 0x1p64;
		bit = std::bit_cast<std::uint64_t>(x);
		esponente = static_cast<int>((bit >> 52) & 0x7ff) - 64;
	}
	double m = std::bit_cast<double>(
	    (bit & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
	double t = (m - 1) / (m + 1), t2 = t * t, termine = t, ln = 0;
	for (int k = 1; k < 60; k += 2, termine *= t2)
		ln += termine / k;
	const double ln2 = 0.693147180559945309417232121458176568;
	return (esponente - 1023) + 2 * ln / ln2;
}

const char* simbolo_non_valido(const char* simboli, unsigned char& quale)
{
	for (const char* s = simboli; *s; s++) {
		quale = static_cast<unsigned char>(*s);
		if (quale == ' ')
			return "spazio";
		if (!visibile(quale))
			return "byte";
		if (classe(*s) == minuscola || classe(*s) == maiuscola)
			return "lettera";
		if (classe(*s) == cifra)
			return "cifra";
	}
	return nullptr;
}

insieme componi(const char* simboli, const char* esclusi)
{
	insieme a{};
	for (unsigned char b = '!'; b <= '~'; b++) {
		char c = static_cast<char>(b);
		bool preso = classe(c) == simbolo ? in(simboli, c) : true;
		if (preso && !in(esclusi, c))
			a.c[a.n++] = c;
	}
	return a;
}

bool di_sempre(const insieme& a)
{
	insieme sempre = componi(simboli_di_sempre, "");
	return a.n == sempre.n && std::memcmp(a.c, sempre.c, a.n) == 0;
}

unsigned classi(const insieme& a)
{
	unsigned m = 0;
	for (std::size_t i = 0; i < a.n; i++)
		m |= classe(a.c[i]);
	return m;
}

double entropia(const insieme& a, std::int32_t lunghezza, bool ogni_classe)
{
	double n = static_cast<double>(a.n);
	double tutte = lunghezza * log2_di(n);
	if (!ogni_classe)
		return tutte;
	// The share of all passwords that miss no class: the sum, over every
	// set T of the alphabet's classes, of (-1)^|T| times the share that
	// holds none of T, ((n - |T|) / n)^lunghezza, |T| counting the
	// characters of those classes. Every term is at most 1, so nothing
	// overflows at any length.
	unsigned presenti = classi(a);
	double quota = 0;
	for (unsigned t = 0; t < 16; t++) {
		if ((t & presenti) != t)
			continue;
		std::size_t fuori = 0;
		for (std::size_t i = 0; i < a.n; i++)
			fuori += (classe(a.c[i]) & t) != 0;
		double termine =
		    potenza((n - static_cast<double>(fuori)) / n, lunghezza);
		quota += std::popcount(t) % 2 ? -termine : termine;
	}
	// No password holds every class when they outnumber its characters.
	if (quota <= 0)
		return -std::numeric_limits<double>::infinity();
	return tutte + log2_di(quota);
}

double entropia_frase(std::size_t n, std::int32_t parole, bool ogni_classe)
{
	double bit = parole * log2_di(static_cast<double>(n));
	if (ogni_classe && parole > 0)
		bit += 2 * log2_di(parole) + log2_di(10);
	return bit;
}
