// The character draw: one password character from random draws.
#pragma once

#include <cstddef>
#include <cstdint>

// Draws are 15-bit integers, spread evenly over 0 through 32767.
inline constexpr int massimo = 32767;

// How many draws one block of random bytes yields.
inline constexpr std::size_t estrazioni_per_blocco = 32768;

// Returns the next draw from the operating system's random source. Ends the
// program with an error if the source fails.
int estrai();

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

// One character from the operating system's random source.
std::int32_t genera();
