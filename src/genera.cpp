// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "genera.hpp"

#include <array>

#include "caso.hpp"

namespace {

// Which scaled draws are characters: every scaled draw lies in 0..131.
constexpr auto alfabeto = [] {
	std::array<bool, massimo_estrazione / 250 + 1> a{};
	for (std::size_t c = 0; c < a.size(); c++)
		a[c] = ammesso(static_cast<std::int32_t>(c));
	return a;
}();

// The random bytes are taken from the pool a large block at a time, and
// the whole block is turned into characters at once.
char pronti[1 << 16];
// How many characters pronti holds, and how many have been handed out:
// wiped with them, which leaves none to hand out.
struct {
	std::size_t quanti, dati;
} stato;
const bool custoditi = custodisci(pronti, sizeof pronti) &&
    custodisci(&stato, sizeof stato);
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
	while (stato.dati == stato.quanti) {
		// Two bytes a draw for the default alphabet, one for any other.
		std::span<const unsigned char> b =
		    attingi(scelto ? sizeof pronti : 2 * sizeof pronti);
		stato.quanti = scelto ? filtra(b.data(), b.size(), scelta, pronti)
		                      : filtra(b.data(), b.size() / 2, pronti);
		stato.dati = 0;
	}
}

} // namespace

std::int32_t genera()
{
	rifornisci();
	return pronti[stato.dati++];
}

std::string_view caratteri(std::size_t al_piu)
{
	rifornisci();
	std::size_t resto = stato.quanti - stato.dati;
	std::size_t n = resto < al_piu ? resto : al_piu;
	std::string_view pezzo(pronti + stato.dati, n);
	stato.dati += n;
	return pezzo;
}
