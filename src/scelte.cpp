// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "scelte.hpp"

#include <bit>
#include <cstdio>

#include "genera.hpp"
#include "stampa.hpp"
#include "uscita.hpp"

std::int32_t minimo(const scelte& s)
{
	if (!s.frase)
		return 8;
	// The fewest words k with n^k >= 67^8, in whole numbers: at the
	// boundary (a list of 67^2 words) a logarithm could round either way.
	const std::uint64_t soglia = 406067677556641; // 67^8
	std::uint64_t n = s.lista.size(), frasi = 1;
	std::int32_t k = 0;
	for (; frasi < soglia; k++)
		frasi = frasi > soglia / n ? soglia : frasi * n;
	return k;
}

std::int32_t minimo_possibile(const scelte& s)
{
	if (s.frase || !s.ogni_classe)
		return 1;
	return std::popcount(classi(s.alfabeto));
}

void annuncia(const scelte& s, std::int32_t quanti)
{
	double bit = s.frase
	    ? entropia_frase(s.lista.size(), quanti, s.ogni_classe)
	    : entropia(s.alfabeto, quanti, s.ogni_classe);
	// To one decimal, with the decimal comma of Italian.
	char cifra[32];
	std::snprintf(cifra, sizeof cifra, "%.1f", bit);
	for (char* c = cifra; *c; c++)
		if (*c == '.')
			*c = ',';
	if (s.frase)
		avvisa("%zu parole nella lista, %s bit di entropia per passphrase",
		    s.lista.size(), cifra);
	else
		avvisa("%zu caratteri, %s bit di entropia per password",
		    s.alfabeto.n, cifra);
}

void produci(const scelte& s, std::int32_t quante, std::int32_t quanti,
    std::string_view a_capo)
{
	if (s.frase) {
		stampa_frasi(quante, quanti, s.lista, s.separatore, s.ogni_classe,
		    a_capo);
		return;
	}
	// The default alphabet keeps the default draw.
	if (!di_sempre(s.alfabeto))
		scegli(s.alfabeto.c, s.alfabeto.n);
	if (s.ogni_classe)
		stampa_ogni_classe(quante, quanti, classi(s.alfabeto), a_capo);
	else
		stampa(quante, quanti, a_capo);
}
