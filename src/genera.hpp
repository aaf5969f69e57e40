// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The character draw: one password character from random draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Draws are 15-bit integers, spread evenly over 0 through 32767.
inline constexpr int massimo_estrazione = 32767;

// The draw that starts at b: two random bytes give 16 even bits, and
// dropping the top one leaves 15.
constexpr int estrazione(const unsigned char* b)
{
	return (b[0] | b[1] << 8) & massimo_estrazione;
}

// True for the 67 codes of the password alphabet: a-z, @ and A-Z, 0-9 and
// # $ % &.
constexpr bool ammesso(std::int32_t c)
{
	return (c >= 97 && c <= 122) || (c >= 64 && c <= 90) ||
	    (c >= 48 && c <= 57) || (c >= 35 && c <= 38);
}

// Scales draws down by 250 until one lands in the alphabet. Every code up
// to 130 is reached by exactly 250 draws, so each accepted character is
// equally likely. The source of draws is a parameter so that tests can
// feed chosen draws.
template <class Estrai>
std::int32_t genera(Estrai&& estrai)
{
	for (;;) {
		std::int32_t c = estrai() / 250;
		if (ammesso(c))
			return c;
	}
}

// Applies the rule of genera() to n draws at once, those that start at
// caso, caso + 2, ...: writes the character of every accepted draw to out,
// in order, and returns how many there were. The characters are exactly
// those that calls of genera() on the same draws would return, but a whole
// block costs no branch per draw, which the draws, accepted about one time
// in two at random, would make slow.
std::size_t filtra(const unsigned char* caso, std::size_t n, char* out);

// The map of every random byte to a character of an alphabet of n
// characters (1 to 94) other than the default: byte b gives the character
// b mod n, and the bytes from the largest multiple of n up, which would
// favour the first characters, give '\0' and are drawn again. So every
// character is reached by exactly 256 / n bytes.
void mappa(const char* caratteri, std::size_t n, char (&tabella)[256]);

// The rule of mappa() applied to n random bytes at once, as filtra() does
// for the default draw: writes the character of every accepted byte to
// out, in order, and returns how many there were.
std::size_t filtra(const unsigned char* caso, std::size_t n,
    const char (&tabella)[256], char* out);

// From now on genera() draws from these n characters (1 to 94) instead of
// the default alphabet.
void scegli(const char* caratteri, std::size_t n);

// One character from the operating system's random source. Ends the
// program with an error if the source fails.
std::int32_t genera();

// Up to `al_piu` (at least 1) characters at once, drawn as genera() draws
// them, one after another: the same characters that as many calls of
// genera() would return, handed out without a call for each.
std::string_view caratteri(std::size_t al_piu);
