// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// What the Unicode Character Database says of a character, as far as a
// word list of one's own needs it to read as it looks, and UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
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
// has none) and whether another letter shares it; where each run of one
// canonical combining class and one NFC quick check begins; each
// character's canonical decomposition of one level (Hangul's are by
// rule), by character; the pairs that canonical composition makes one
// character, as indices into those, in the order of the pair.
struct tratto {
	char32_t primo;
	unsigned char genere, scrittura;
};
struct capitale {
	char32_t minuscola, maiuscola;
	bool condivisa;
};
struct classe {
	char32_t primo;
	// forma: 0 when NFC always keeps the character, 1 when it may
	// compose with what stands before it, 2 when NFC never keeps it.
	unsigned char classe, forma;
};
struct scomposta {
	char32_t carattere, primo, secondo; // secondo is 0 for a single one
};
extern const std::span<const tratto> tabella_tratti;
extern const std::span<const capitale> tabella_capitali;
extern const std::span<const classe> tabella_classi;
extern const std::span<const scomposta> tabella_scomposte;
extern const std::span<const std::uint16_t> tabella_composte;

genere genere_di(char32_t c);
scrittura scrittura_di(char32_t c);
// The capital of a lower-case letter, or nullptr for any other character.
const capitale* capitale_di(char32_t c);

// NFC, as Unicode defines it, a piece of text at a time: each piece begins
// with a character that nothing before it composes with (or at the start
// of the text) and holds those up to the next, so that the NFC of a text
// is the NFC of its pieces one after the other. A piece holds at most
// this many characters once decomposed: more marks on one letter than
// any script writes (Unicode's stream-safe text allows 30), so that NFC
// needs no memory but this.
inline constexpr std::size_t massimo_pezzo = 32;

// The piece at the start of s: its length in bytes, with its NFC in
// `nfc` (`quanti` characters); 0 if s is empty, if it is not UTF-8 there,
// or if the piece decomposed holds more than massimo_pezzo characters.
std::size_t pezzo_nfc(std::string_view s, char32_t (&nfc)[massimo_pezzo],
    std::size_t& quanti);

// Why a text is not its own NFC, if it is not.
enum class nfc : unsigned char {
	si, // it is
	scomposta, // a character written apart from one it composes with
	ordine, // combining marks out of their canonical order
	lunga, // a piece longer than massimo_pezzo, or no UTF-8
};
// Whether the UTF-8 text s equals its own NFC; if not, why, and the
// character at fault in c: the first mark that composition would join to
// what comes before it, or that canonical ordering would move.
nfc in_nfc(std::string_view s, char32_t& c);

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
