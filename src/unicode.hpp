// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// What the Unicode Character Database says of a character, as far as a
// word list of one's own needs it to read as it looks, and UTF-8.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace unicode {

// The kinds of character that matter to a list.
enum class genere : unsigned char {
	altro,
	controllo, // C0, DEL, C1
	spazio, // any space: U+0020, no-break, ideographic...
	invisibile, // format characters, line and paragraph separators,
	            // variation selectors, tags, joiners: nothing to see
	compatibilita, // a compatibility character a keyboard does not type:
	               // ligatures, fullwidth forms
	non_nfc, // written otherwise in composed form: Ohm, Kelvin, Angstrom
	segno, // a combining mark
	minuscola, // a lower-case letter
	maiuscola, // an upper-case or title-case letter
	lettera, // a letter without case
	cifra, // a decimal digit
};

// The scripts that can be mistaken for each other.
enum class scrittura : unsigned char { altra, latina, greca, cirillica };

// The tables, made by unicode/crea: where each run of characters of one
// kind and script begins; each lower-case letter's single capital (0 if it
// has none) and whether another letter shares it; the pairs of a letter
// and a combining mark that composition makes one character.
struct tratto {
	char32_t primo;
	unsigned char genere, scrittura;
};
struct capitale {
	char32_t minuscola, maiuscola;
	bool condivisa;
};
struct coppia {
	char32_t base, segno;
};
extern const std::span<const tratto> tabella_tratti;
extern const std::span<const capitale> tabella_capitali;
extern const std::span<const coppia> tabella_coppie;

genere genere_di(char32_t c);
scrittura scrittura_di(char32_t c);
// The capital of a lower-case letter, or nullptr for any other character.
const capitale* capitale_di(char32_t c);
// True when `base` followed by the mark `segno` is the decomposed form of
// one character.
bool si_compone(char32_t base, char32_t segno);

// The UTF-8 character at the start of s: its length, with the character
// in c, or 0 if it is not one (no overlong form, no surrogate, nothing
// above U+10FFFF).
std::size_t decodifica(std::string_view s, char32_t& c);
// Writes c in UTF-8 into out; returns its length.
std::size_t codifica(char32_t c, char out[4]);

// s from byte k on, and its first n bytes (at most all of it), without
// the bound check of string_view::substr: that one throws, and would bring
// the C++ runtime along for a bound that every caller keeps already.
constexpr std::string_view da(std::string_view s, std::size_t k)
{
	return {s.data() + k, s.size() - k};
}
constexpr std::string_view primi(std::string_view s, std::size_t n)
{
	return {s.data(), n < s.size() ? n : s.size()};
}

} // namespace unicode
