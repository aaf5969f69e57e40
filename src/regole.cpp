// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "regole.hpp"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

bool stampabile(unsigned char b)
{
	return b > ' ' && b <= '~';
}

bool in(const char* testo, char c)
{
	return std::strchr(testo, c) != nullptr;
}

} // namespace

const char* simbolo_non_valido(const char* simboli, unsigned char& quale)
{
	for (const char* s = simboli; *s; s++) {
		quale = static_cast<unsigned char>(*s);
		if (quale == ' ')
			return "spazio";
		if (!stampabile(quale))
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
	double tutte = lunghezza * std::log2(n);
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
		double termine = std::pow((n - static_cast<double>(fuori)) / n,
		    lunghezza);
		quota += std::popcount(t) % 2 ? -termine : termine;
	}
	return tutte + std::log2(quota);
}
