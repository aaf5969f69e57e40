// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "scelte.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>

#include "genera.hpp"
#include "stampa.hpp"
#include "uscita.hpp"

namespace {

// The fewest characters a password should have.
constexpr std::int32_t pavimento = 8;

// A figure to one decimal, with the decimal comma of Italian.
void decimale(double x, char (&cifra)[32])
{
	std::snprintf(cifra, sizeof cifra, "%.1f", x);
	for (char* c = cifra; *c; c++)
		if (*c == '.')
			*c = ',';
}

} // namespace

std::int32_t minimo(const scelte& s)
{
	// A site's rules: the floor where they reach it, else their
	// shortest.
	if (s.per_sito)
		return s.sito_a < pavimento ? s.sito_da
		                            : std::max(s.sito_da, pavimento);
	if (!s.frase)
		return pavimento;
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
	if (s.per_sito)
		return s.sito_da;
	if (s.frase || !s.ogni_classe)
		return 1;
	return std::popcount(classi(s.alfabeto));
}

std::int32_t massimo_possibile(const scelte& s)
{
	return s.per_sito ? s.sito_a : std::numeric_limits<std::int32_t>::max();
}

void pronte(const scelte& s, std::int32_t quanti)
{
	if (!s.per_sito)
		return;
	if (const char* perche = avvia(s.sito_piano, quanti)) {
		avvisa("%s", perche);
		esci(2);
	}
}

void avverti_corte(const scelte& s, std::int32_t quanti)
{
	if (!s.per_sito || s.sito_a >= pavimento)
		return;
	char cifra[32];
	decimale(bit_esatti(s.sito_piano, quanti), cifra);
	avvisa("attenzione: queste regole ammettono al massimo %d caratteri, "
	       "%s bit",
	    static_cast<int>(s.sito_a), cifra);
}

void annuncia(const scelte& s, std::int32_t quanti)
{
	double bit = s.per_sito ? bit_esatti(s.sito_piano, quanti)
	    : s.frase ? entropia_frase(s.lista.size(), quanti, s.ogni_classe)
	              : entropia(s.alfabeto, quanti, s.ogni_classe);
	char cifra[32];
	decimale(bit, cifra);
	if (s.per_sito)
		avvisa("%d caratteri, %s bit di entropia per password",
		    s.sito_piano.n, cifra);
	else if (s.frase)
		avvisa("%zu parole nella lista, %s bit di entropia per passphrase",
		    s.lista.size(), cifra);
	else
		avvisa("%zu caratteri, %s bit di entropia per password",
		    s.alfabeto.n, cifra);
}

void produci(const scelte& s, std::int32_t quante, std::int32_t quanti,
    std::string_view a_capo)
{
	if (s.per_sito) {
		stampa_sito(quante, quanti, a_capo);
		return;
	}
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
