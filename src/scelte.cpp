// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "scelte.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>

#include "frasi_sito.hpp"
#include "genera.hpp"
#include "messaggi.hpp"
#include "stampa.hpp"

namespace {

// The fewest characters a password should have.
constexpr std::int32_t pavimento = 8;

} // namespace

// The "%.1f" form rounds to one decimal and writes a point in the C locale, which is then turned
// into a comma: 48.5287 becomes "48.5" and then "48,5".
void in_cifre(double x, char (&cifre)[32])
{
	std::snprintf(cifre, sizeof cifre, "%.1f", x);
	for (char* c = cifre; *c; c++)
		if (*c == '.')
			*c = ',';
}

nomi nomi_di(const scelte& s)
{
	if (!di_frase(s.m))
		return {"password", "CARATTERI", "caratteri", "Quanti caratteri"};
	if (s.frase.gruppi)
		return {"password", "GRUPPI", "gruppi", "Quanti gruppi"};
	return {"passphrase", "PAROLE", "parole", "Quante parole"};
}

std::int32_t minimo(const scelte& s)
{
	switch (s.m) {
	case modo::password:
		return pavimento;
	case modo::sito:
		// The floor where the rules reach it, else their shortest.
		return s.a < pavimento ? s.da : std::max(s.da, pavimento);
	case modo::frase_sito:
		return s.da;
	case modo::frase:
		break;
	}
	// The fewest words k with n^k >= 67^8, in whole numbers: at the
	// boundary (a list of 67^2 words) a logarithm could round either way.
	const std::uint64_t soglia = 406067677556641; // 67^8
	std::uint64_t n = s.frase.lista.size(), frasi = 1;
	std::int32_t k = 0;
	// Each step multiplies by the list's size, but a product that would pass soglia is set to
	// soglia instead, so frasi never overflows and the loop still counts that word. For a list of
	// 7776 words, 7776^3 is about 4.7e11, below 67^8 (about 4.06e14), while 7776^4 is about
	// 3.7e15, so k is 4.
	for (; frasi < soglia; k++)
		frasi = frasi > soglia / n ? soglia : frasi * n;
	return k;
}

std::int32_t minimo_possibile(const scelte& s)
{
	switch (s.m) {
	case modo::sito:
	case modo::frase_sito:
		return s.da;
	case modo::frase:
		return 1;
	case modo::password:
		break;
	}
	// A password holding every class needs at least one character of each, so its shortest is the
	// number of bits set in the alphabet's class mask: an alphabet of three classes gives 3.
	return s.ogni_classe ? std::popcount(classi(s.alfabeto)) : 1;
}

std::int32_t massimo_possibile(const scelte& s)
{
	// Without a site's rules nothing bounds the length but its type, so INT32_MAX stands for no
	// most.
	return di_sito(s.m) ? s.a : std::numeric_limits<std::int32_t>::max();
}

void pronte(const scelte& s, std::int32_t quanti)
{
	// Only the two modes under a site's rules need avvia() or avvia_frasi() before drawing. Their
	// refusal is reported, and the run ends with status 2 before any output.
	const char* perche = s.m == modo::sito ? avvia(s.sito_piano, quanti)
	    : s.m == modo::frase_sito          ? avvia_frasi(quanti)
	                                       : nullptr;
	if (perche) {
		avvisa("%s", perche);
		esci(2);
	}
}

void avverti_corte(const scelte& s, std::int32_t quanti)
{
	if (s.m != modo::sito)
		return;
	double bit = bit_esatti(s.sito_piano, quanti);
	if (bit >= bit_pavimento)
		return;
	char cifre[32];
	in_cifre(bit, cifre);
	// With s.a below 8, the rules cannot reach the floor at any length, so the warning names their
	// longest, s.a, rather than the length asked. Otherwise it names quanti against 48.5 bits.
	if (s.a < pavimento)
		avvisa("attenzione: queste regole ammettono al massimo %d %s, "
		       "%s bit",
		    static_cast<int>(s.a), concorda(s.a, "carattere", "caratteri"),
		    cifre);
	else
		avvisa("attenzione: con queste regole %d %s %s bit, "
		       "meno di 48,5",
		    static_cast<int>(quanti),
		    concorda(quanti, "carattere dà", "caratteri danno"), cifre);
}

void annuncia(const scelte& s, std::int32_t quanti)
{
	char cifre[32];
	switch (s.m) {
	case modo::sito:
		// Under a site's rules the bits come from the plan's exact count at this length. The
		// number shown beside them is the size of the plan's alphabet, after the excluded
		// characters are taken out.
		in_cifre(bit_esatti(s.sito_piano, quanti), cifre);
		avvisa("%d %s, %s bit di entropia per password", s.sito_piano.n,
		    concorda(s.sito_piano.n, "carattere", "caratteri"), cifre);
		return;
	case modo::frase:
	case modo::frase_sito:
		in_cifre(s.m == modo::frase_sito
		        ? bit_frasi(quanti)
		        : entropia_frase(s.frase.lista.size(), quanti, s.ogni_classe),
		    cifre);
		avvisa("%zu %s nella lista, %s bit di entropia per %s",
		    s.frase.lista.size(), nomi_di(s).unita, cifre,
		    nomi_di(s).segreto);
		return;
	case modo::password:
		in_cifre(entropia(s.alfabeto, quanti, s.ogni_classe), cifre);
		avvisa("%zu %s, %s bit di entropia per password", s.alfabeto.n,
		    concorda(static_cast<long long>(s.alfabeto.n), "carattere",
		        "caratteri"),
		    cifre);
		return;
	}
}

void produci(const scelte& s, std::int32_t quante, std::int32_t quanti,
    std::string_view a_capo)
{
	switch (s.m) {
	case modo::sito:
		stampa_sito(quante, quanti, a_capo);
		return;
	case modo::frase_sito:
		stampa_frasi_sito(quante, quanti, a_capo);
		return;
	case modo::frase:
		stampa_frasi(quante, quanti, s.frase.lista, s.frase.separatore,
		    s.ogni_classe, a_capo);
		return;
	case modo::password:
		break;
	}
	// The default alphabet keeps the default draw.
	if (!di_sempre(s.alfabeto))
		scegli(s.alfabeto.c, s.alfabeto.n);
	if (s.ogni_classe)
		stampa_ogni_classe(quante, quanti, classi(s.alfabeto), a_capo);
	else
		stampa(quante, quanti, a_capo);
}
