// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Passphrases by a site's rules: words of a list, each as written or in
// capitals, joined by one character drawn from the digits and symbols the
// rules allow, or by a text given, or by nothing where they allow none. Of
// those, the rules allow the ones whose every character they allow, that
// hold every required class, with no character more than so many times in
// a row, and whose length is within theirs; each is drawn as likely as any
// other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "parole.hpp"
#include "regole_sito.hpp"

// What is wrong with a word of the list under the rules: `cosa` (nullptr
// when nothing), the word, and the character at fault, if one is.
struct parola_esclusa {
	const char* cosa = nullptr;
	std::size_t indice = 0;
	char carattere = 0;
};

// Chooses what joins the words under plan p (which must outlive the
// passphrases): with `dato`, `separatore`; without, one character drawn
// each time from the digits and symbols p allows, or nothing where it
// allows none. Returns nullptr, or why not, with the character at fault
// in `colpa` where there is one.
[[nodiscard]]
const char* separa(const piano& p, std::string_view separatore, bool dato,
    char& colpa);

// What prepara_frasi() says where the rules allow no passphrase at all.
extern const char nessuna_frase[];

// Makes ready the passphrases of `lista`, whose words separa()'s
// separators do not hold. `propria` (a list of one's own) refuses a word
// with no form the rules allow; the built-in list leaves it out. Returns
// nullptr, or why not, with the word where it is one.
[[nodiscard]]
const char* prepara_frasi(elenco lista, bool propria, parola_esclusa& esclusa);

// The separator that separa() chose, for a list to be judged by:
// the text given, or empty where the rules allow no digit or symbol, or
// every digit and symbol the rules allow.
std::string_view separatori();

// log2 of the number of passphrases of `parole` words that the rules
// allow, counted exactly (a sum of whole numbers in floating point with
// its scale apart); minus infinity where there is none.
double bit_frasi(std::int32_t parole);

// The fewest and the most words at which passphrases reach `soglia` bits,
// `a` at INT32_MAX where the rules set no maximum length (4096 characters
// in all then); false where no number of words does, with the most bits
// any number gives in `migliore`.
[[nodiscard]]
bool estremi_frasi(double soglia, std::int32_t& da, std::int32_t& a,
    double& migliore);

// Gets ready to draw passphrases of `parole` words. Returns nullptr, or why
// they cannot be drawn in reasonable time.
[[nodiscard]] const char* avvia_frasi(std::int32_t parole);

// One passphrase of the words given to avvia_frasi(), into `out` (room for
// lunghezza_massima characters); returns its length.
std::size_t estrai_frase(char* out);
