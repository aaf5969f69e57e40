// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The groups of two Italian syllables that -P draws: a consonant and a
// vowel, twice. These consonants and vowels are read one way and written
// one way when heard: no q, h, j, k, w, x or y; and two syllables side by
// side make no double consonant, nor ch, gh, gl, gn or sc, which sound
// otherwise than their letters.
#include <array>
#include <string_view>

#include "parole.hpp"

namespace {

constexpr char consonanti[] = "bcdfglmnprstvz";
constexpr char vocali[] = "aeiou";
constexpr std::size_t sillabe = (sizeof consonanti - 1) * (sizeof vocali - 1);

// Every group, four letters each, in the order of its syllables.
constexpr auto lettere = [] {
	std::array<char, 4 * sillabe * sillabe> t{};
	std::size_t i = 0;
	for (std::size_t a = 0; a < sillabe; a++)
		for (std::size_t b = 0; b < sillabe; b++) {
			t[i++] = consonanti[a / 5];
			t[i++] = vocali[a % 5];
			t[i++] = consonanti[b / 5];
			t[i++] = vocali[b % 5];
		}
	return t;
}();

constexpr auto gruppi_tutti = [] {
	std::array<std::string_view, sillabe * sillabe> g{};
	for (std::size_t i = 0; i < g.size(); i++)
		g[i] = std::string_view(lettere.data() + 4 * i, 4);
	return g;
}();

} // namespace

elenco gruppi()
{
	return gruppi_tutti;
}
