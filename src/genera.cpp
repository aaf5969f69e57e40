// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "genera.hpp"

#include <array>

#include "piattaforma.hpp"
#include "uscita.hpp"

namespace {

// Which scaled draws are characters: every scaled draw lies in 0..131.
constexpr auto alfabeto = [] {
	std::array<bool, massimo / 250 + 1> a{};
	for (std::size_t c = 0; c < a.size(); c++)
		a[c] = ammesso(static_cast<std::int32_t>(c));
	return a;
}();

// Random bytes are fetched a large block at a time, so that the system is
// asked once for many thousands of characters, and the whole block is
// turned into characters at once.
unsigned char blocco[1 << 16];
char pronti[sizeof blocco];
// How many characters pronti holds, and how many have been handed out.
std::size_t quanti, dati;
// The map of an alphabet chosen on the command line, if one was.
char scelta[256];
bool scelto;

} // namespace

std::size_t filtra(const unsigned char* caso, std::size_t n, char* out)
{
	std::size_t k = 0;
	for (std::size_t i = 0; i < n; i++) {
		int c = estrazione(caso + 2 * i) / 250;
		// Written always, kept only if accepted: the next one overwrites
		// a rejected code.
		out[k] = static_cast<char>(c);
		k += alfabeto[static_cast<std::size_t>(c)];
	}
	return k;
}

void mappa(const char* caratteri, std::size_t n, char (&tabella)[256])
{
	std::size_t tetto = 256 / n * n;
	for (std::size_t b = 0; b < 256; b++)
		tabella[b] = b < tetto ? caratteri[b % n] : '\0';
}

std::size_t filtra(const unsigned char* caso, std::size_t n,
    const char (&tabella)[256], char* out)
{
	std::size_t k = 0;
	for (std::size_t i = 0; i < n; i++) {
		char c = tabella[caso[i]];
		out[k] = c;
		k += c != '\0';
	}
	return k;
}

void scegli(const char* caratteri, std::size_t n)
{
	mappa(caratteri, n, scelta);
	scelto = true;
}

namespace {

// Fills pronti from a new block of random bytes once every character in
// it has been handed out.
void rifornisci()
{
	while (dati == quanti) {
		if (!casuali(blocco, sizeof blocco))
			fallisci("generatore casuale del sistema non disponibile");
		// Two bytes a draw for the default alphabet, one for any other.
		quanti = scelto ? filtra(blocco, sizeof blocco, scelta, pronti)
		                : filtra(blocco, sizeof blocco / 2, pronti);
		dati = 0;
	}
}

} // namespace

std::int32_t genera()
{
	rifornisci();
	return pronti[dati++];
}

std::string_view caratteri(std::size_t massimo)
{
	rifornisci();
	std::size_t n = quanti - dati < massimo ? quanti - dati : massimo;
	std::string_view pezzo(pronti + dati, n);
	dati += n;
	return pezzo;
}

void dimentica()
{
	cancella(blocco, sizeof blocco);
	cancella(pronti, sizeof pronti);
	quanti = dati = 0;
}
