// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Whole numbers of up to 512 bits, for exact counts of secrets: no
// allocation, 64-bit words, the lowest first.
#pragma once

#include <cstddef>
#include <cstdint>

struct intero {
	std::uint64_t w[8];
};

// a += b; false if the sum does not fit.
[[nodiscard]] inline bool somma(intero& a, const intero& b)
{
	unsigned riporto = 0;
	for (std::size_t i = 0; i < 8; i++) {
		std::uint64_t s = a.w[i] + b.w[i];
		unsigned r = s < a.w[i];
		a.w[i] = s + riporto;
		riporto = r | (a.w[i] < s);
	}
	return riporto == 0;
}

// a -= b, b at most a.
inline void togli(intero& a, const intero& b)
{
	unsigned prestito = 0;
	for (std::size_t i = 0; i < 8; i++) {
		std::uint64_t d = a.w[i] - b.w[i];
		unsigned p = a.w[i] < b.w[i];
		a.w[i] = d - prestito;
		prestito = p | (d < prestito);
	}
}

// a * k, k below 2^32, in halves of words; false if it does not fit.
[[nodiscard]] inline bool moltiplica(intero& a, std::uint64_t k)
{
	std::uint64_t riporto = 0;
	for (std::size_t i = 0; i < 8; i++) {
		std::uint64_t basso = (a.w[i] & 0xffffffff) * k + riporto;
		std::uint64_t alto = (a.w[i] >> 32) * k + (basso >> 32);
		a.w[i] = alto << 32 | (basso & 0xffffffff);
		riporto = alto >> 32;
	}
	return riporto == 0;
}

inline bool minore(const intero& a, const intero& b)
{
	for (std::size_t i = 8; i-- > 0;)
		if (a.w[i] != b.w[i])
			return a.w[i] < b.w[i];
	return false;
}

inline bool zero(const intero& a)
{
	for (std::uint64_t v : a.w)
		if (v)
			return false;
	return true;
}

// A number drawn uniformly below b (not zero), from byte(), a random byte
// a call: as many random bits as b has, drawn again while the number is
// not below it.
template <class Byte>
void sotto_intero(intero& x, const intero& b, Byte&& byte)
{
	std::size_t alta = 8;
	while (alta > 0 && b.w[alta - 1] == 0)
		alta--;
	int bit = 64;
	while (bit > 1 && !((b.w[alta - 1] >> (bit - 1)) & 1))
		bit--;
	std::uint64_t maschera = bit == 64 ? ~std::uint64_t{0}
	                                   : (std::uint64_t{1} << bit) - 1;
	x = {};
	do {
		for (std::size_t i = 0; i < alta; i++) {
			std::uint64_t v = 0;
			for (int j = 0; j < 8; j++)
				v = v << 8 | byte();
			x.w[i] = v;
		}
		x.w[alta - 1] &= maschera;
	} while (!minore(x, b));
}
