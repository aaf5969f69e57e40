// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The word draw: whole words from a list, each as likely as any other.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// A list of words, all different, at most `massimo_parole` of them.
using elenco = std::span<const std::string_view>;

// The most words a list may have: an index is drawn from 16 random bits.
inline constexpr std::uint32_t massimo_parole = 1 << 16;

// The Italian list built into the program (parole/parole.txt).
elenco italiane();

// The index that the 16-bit draw v gives in a list of n words (2 to
// massimo_parole): v mod n, or -1 for the draws from the largest multiple
// of n up, which would favour the first words and are drawn again. So
// every index is reached by exactly 65536 / n draws.
constexpr std::int32_t indice(std::uint32_t v, std::uint32_t n)
{
	return v < (1u << 16) / n * n ? static_cast<std::int32_t>(v % n) : -1;
}

// A whole number from 0 to n - 1 (n from 1 to 2^31), each equally likely,
// from the operating system's random source: 16 random bits a draw for n
// up to 2^16, 32 for more, the top of the range drawn again. Ends the
// program with an error if the source fails.
std::uint32_t sotto(std::uint32_t n);

// Wipes the random bytes that sotto() holds, used or not.
void dimentica_parole();
