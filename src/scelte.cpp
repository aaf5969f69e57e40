// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "scelte.hpp"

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

void annuncia(const scelte& s, std::int32_t quanti)
{
	char riga[80];
	if (s.frase)
		std::snprintf(riga, sizeof riga,
		    "%zu parole nella lista, %.1f bit di entropia per passphrase",
		    s.lista.size(),
		    entropia_frase(s.lista.size(), quanti, s.ogni_classe));
	else
		std::snprintf(riga, sizeof riga,
		    "%zu caratteri, %.1f bit di entropia per password", s.alfabeto.n,
		    entropia(s.alfabeto, quanti, s.ogni_classe));
	// The decimal comma of Italian.
	for (char* c = riga; *c; c++)
		if (*c == '.')
			*c = ',';
	avvisa(riga);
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
