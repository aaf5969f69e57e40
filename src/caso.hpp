// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The random bytes of the process, in one pool filled from the operating
// system's source a block at a time; the one draw of a whole number below
// n; and the one wipe of every buffer that held any part of a secret.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Up to `al_piu` (at least 1) random bytes, at least one, never handed
// out again. Ends the program with an error if the source fails: there is
// no acceptable weaker one.
[[nodiscard]] std::span<const unsigned char> attingi(std::size_t al_piu);

// One random byte of the pool.
inline unsigned char byte_casuale()
{
	return attingi(1)[0];
}

// The number that `k` random bytes v (1, 2 or 4, little-endian) give below
// n: v mod n, or -1 for the values from the largest multiple of n up,
// which would favour the smaller numbers and are drawn again. So every
// number below n is reached by exactly as many values.
constexpr std::int64_t riduci(std::uint32_t v, std::size_t k, std::uint32_t n)
{
	std::uint64_t valori = std::uint64_t{1} << (8 * k);
	return v < valori / n * n ? std::int64_t{v % n} : -1;
}

// A whole number from 0 to n - 1 (n at least 1), each equally likely, as
// arc4random_uniform() draws it, from as few bytes of the pool as n needs:
// one up to 256, two up to 65536, four beyond.
[[nodiscard]] std::uint32_t sotto(std::uint32_t n);

// Lists a buffer that may hold any part of a secret, so that
// dimentica_tutto() wipes it; called once for each, where it is defined:
//   char tabella[256];
//   const bool tabella_custodita = custodisci(tabella, sizeof tabella);
// Returns true.
bool custodisci(void* p, std::size_t n);

// Lists a function that wipes what holds secrets in a size known only as
// the draws go (as much of a buffer as they used). Returns true.
bool custodisci(void (*cancella_da)());

// Wipes the pool and every buffer that custodisci() listed.
void dimentica_tutto();
