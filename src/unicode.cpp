// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "unicode.hpp"

#include <algorithm>

namespace unicode {

namespace {

const tratto& tratto_di(char32_t c)
{
	// The last run that begins at or before c; the first begins at 0.
	auto i = std::upper_bound(tabella_tratti.begin(), tabella_tratti.end(), c,
	    [](char32_t x, const tratto& t) { return x < t.primo; });
	return *(i - 1);
}

} // namespace

genere genere_di(char32_t c)
{
	return static_cast<genere>(tratto_di(c).genere);
}

scrittura scrittura_di(char32_t c)
{
	return static_cast<scrittura>(tratto_di(c).scrittura);
}

const capitale* capitale_di(char32_t c)
{
	auto i = std::lower_bound(tabella_capitali.begin(), tabella_capitali.end(),
	    c, [](const capitale& m, char32_t x) { return m.minuscola < x; });
	return i != tabella_capitali.end() && i->minuscola == c ? &*i : nullptr;
}

bool si_compone(char32_t base, char32_t segno)
{
	// Hangul syllables compose by rule, not by table: a leading consonant
	// and a vowel, or such a syllable and a trailing consonant.
	if (base >= 0x1100 && base <= 0x1112 && segno >= 0x1161 && segno <= 0x1175)
		return true;
	if (base >= 0xAC00 && base <= 0xD7A3 && (base - 0xAC00) % 28 == 0 &&
	    segno >= 0x11A8 && segno <= 0x11C2)
		return true;
	return std::binary_search(tabella_coppie.begin(), tabella_coppie.end(),
	    coppia{base, segno}, [](const coppia& a, const coppia& b) {
		    return a.base < b.base || (a.base == b.base && a.segno < b.segno);
	    });
}

std::size_t decodifica(std::string_view s, char32_t& c)
{
	if (s.empty())
		return 0;
	auto b = [&](std::size_t i) {
		return static_cast<unsigned char>(s[i]);
	};
	unsigned char p = b(0);
	std::size_t n = p < 0x80 ? 1 : p >= 0xC2 && p <= 0xDF ? 2
	    : p >= 0xE0 && p <= 0xEF                         ? 3
	    : p >= 0xF0 && p <= 0xF4                         ? 4
	                                                     : 0;
	if (n == 0 || s.size() < n)
		return 0;
	for (std::size_t i = 1; i < n; i++)
		if ((b(i) & 0xC0) != 0x80)
			return 0;
	if ((p == 0xE0 && b(1) < 0xA0) || (p == 0xED && b(1) > 0x9F) ||
	    (p == 0xF0 && b(1) < 0x90) || (p == 0xF4 && b(1) > 0x8F))
		return 0;
	c = n == 1 ? p : p & (0xFF >> (n + 1));
	for (std::size_t i = 1; i < n; i++)
		c = c << 6 | (b(i) & 0x3F);
	return n;
}

std::size_t codifica(char32_t c, char out[4])
{
	auto u = [](unsigned v) { return static_cast<char>(v); };
	if (c < 0x80) {
		out[0] = u(c);
		return 1;
	}
	if (c < 0x800) {
		out[0] = u(0xC0 | c >> 6);
		out[1] = u(0x80 | (c & 0x3F));
		return 2;
	}
	if (c < 0x10000) {
		out[0] = u(0xE0 | c >> 12);
		out[1] = u(0x80 | (c >> 6 & 0x3F));
		out[2] = u(0x80 | (c & 0x3F));
		return 3;
	}
	out[0] = u(0xF0 | c >> 18);
	out[1] = u(0x80 | (c >> 12 & 0x3F));
	out[2] = u(0x80 | (c >> 6 & 0x3F));
	out[3] = u(0x80 | (c & 0x3F));
	return 4;
}

} // namespace unicode
