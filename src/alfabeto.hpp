// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The alphabet that the options make: which symbols, which characters
// never, every class in each password; its classes, and its entropy (and a
// passphrase's). The draw then uses it as evenly as the default one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The four classes of characters, as bits of a mask.
inline constexpr unsigned minuscola = 1, maiuscola = 2, cifra = 4,
                          simbolo = 8;

// The class of a printable ASCII character other than the space.
constexpr unsigned classe(char c)
{
	return c >= 'a' && c <= 'z' ? minuscola
	    : c >= 'A' && c <= 'Z'  ? maiuscola
	    : c >= '0' && c <= '9'  ? cifra
	                            : simbolo;
}

// The class of every byte, looked up rather than worked out: in the loops
// over random characters the tests of classe() would be branches that the
// processor guesses wrong half the time.
inline constexpr auto classe_del_byte = [] {
	std::array<unsigned char, 256> t{};
	for (std::size_t b = 0; b < t.size(); b++)
		t[b] = static_cast<unsigned char>(classe(static_cast<char>(b)));
	return t;
}();

// The symbols of the default alphabet.
inline constexpr char simboli_di_sempre[] = "#$%&@";

// The characters that are taken for one another when a password is read
// aloud or typed from paper.
inline constexpr char ambigui[] = "0Oo1lI";

// An alphabet: distinct printable ASCII characters other than the space,
// in the order of their codes. There are 94 such characters.
struct insieme {
	char c[94];
	std::size_t n;
};

// Judges a set of symbols. Returns nullptr when every byte of it is a
// printable ASCII character that is neither a letter, a digit nor a
// space; otherwise the kind of the first byte that is not ("lettera",
// "cifra", "spazio", "byte"), and that byte in `quale`.
[[nodiscard]]
const char* simbolo_non_valido(const char* simboli, unsigned char& quale);

// The letters, the digits and `simboli` (already judged), less every
// character of `esclusi`, which may name characters that the alphabet
// does not hold anyway.
insieme componi(const char* simboli, const char* esclusi);

// True when the alphabet is exactly the default 67 characters.
bool di_sempre(const insieme& a);

// The classes that the alphabet holds, as a mask.
unsigned classi(const insieme& a);

// log2 of a positive finite x, without the maths library.
double log2_di(double x);

// log2 of the number of passwords of `lunghezza` characters of the
// alphabet; with `ogni_classe`, of those alone that hold every class the
// alphabet holds, counted exactly by inclusion and exclusion.
double entropia(const insieme& a, std::int32_t lunghezza, bool ogni_classe);

// log2 of the number of passphrases of `parole` words from a list of
// `n` words; with `ogni_classe`, times the choices of the word in capitals,
// of the word the digit follows and of the digit, all of which show in the
// passphrase.
double entropia_frase(std::size_t n, std::int32_t parole, bool ogni_classe);
