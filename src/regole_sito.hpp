// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Passwords by a site's rules: the characters they allow, every class
// they require, no character more than so many times in a row. How many
// there are at each length, and one drawn with the same probability as
// every other.
#pragma once

#include <cstdint>

#include "sito.hpp"

// The longest password made by a site's rules, whatever they say: the
// exact count behind a password with a limit on repeats grows with its
// length, and its memory is fixed; no form takes more.
inline constexpr std::int32_t lunghezza_massima = 4096;

// The most required classes that differ once repeats and those implied by
// another are left out.
inline constexpr int classi_massime = 8;

// What a rule comes to for the draw.
struct piano {
	// The characters drawn, in the order of their codes: printable ASCII,
	// never the space, which a form may trim from a pasted password.
	char alfabeto[94];
	int n;
	// For each character, the required classes it belongs to, a bit each.
	unsigned char classi[128];
	int k;
	// No character more than `consecutivi` times in a row; 0 for no limit.
	std::int32_t consecutivi;
	// The lengths the rule admits, before counting: minlength (at least
	// 1) and maxlength (at most lunghezza_massima).
	std::int32_t minimo, massimo;
};

// Makes the plan of rule r, less the characters of `esclusi` (-x, -B).
// Returns nullptr, or in Italian words why no password can be made.
[[nodiscard]]
const char* prepara(const regola& r, const char* esclusi, piano& p);

// log2 of the number of passwords of `lunghezza` characters that the plan
// allows, counted exactly (the count is a sum of whole numbers, carried in
// floating point with its scale apart, so no term is lost); minus
// infinity when there is none.
double bit_esatti(const piano& p, std::int32_t lunghezza);

// The shortest and the longest length, within minlength and maxlength,
// at which a password exists; false if none does.
[[nodiscard]] bool estremi(const piano& p, std::int32_t& da, std::int32_t& a);

// How a password is drawn: whole and thrown away until it holds to the
// rules; with a limit on repeats, a run of equal characters at a time by
// exact counts (and thrown away only for a missing class); or a
// character at a time by the exact counts of the passwords each choice
// leaves, classes and all, never thrown away. `scegli` takes the one
// that is faster for the plan and the length.
enum class via { scegli, intera, a_serie, contata };

// log2 of how many passwords are drawn, the way avvia() takes, for each
// one kept, at every length from 1 to p.massimo: into bit[1..p.massimo],
// 0 for the draw by counting, plus infinity where avvia() refuses.
void tentativi(const piano& p, double* bit);

// The first length from `da` to `a` that avvia() refuses, as too tight to
// draw whole passwords from in reasonable time and too large to count in
// the memory set aside; 0 if none (for every rule of 8 classes or fewer
// tried, and every site).
[[nodiscard]]
std::int32_t fuori_portata(const piano& p, std::int32_t da, std::int32_t a);

// Gets ready to draw passwords of `lunghezza` characters (which has
// passwords) by plan p, which must outlive the draws. Returns nullptr, or
// why the rules are too tight to draw from in reasonable time.
[[nodiscard]]
const char* avvia(const piano& p, std::int32_t lunghezza, via v = via::scegli);

// One password of the length given to avvia(), into out.
void estrai(char* out);
