// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// What the options chose, which both faces then make: passwords of an
// alphabet or by a site's rules, or passphrases of a word list, alone or by
// a site's rules.
#pragma once

#include <cstdint>
#include <string_view>

#include "alfabeto.hpp"
#include "parole.hpp"
#include "regole_sito.hpp"

// What a run makes.
enum class modo {
	password,   // characters of an alphabet (-s, -x, -B, -c)
	sito,       // characters by a site's rules (--site, --rules)
	frase,      // words of a list (-p, -w, -S, -c)
	frase_sito, // words of a list by a site's rules (-p with those)
};

constexpr bool di_frase(modo m)
{
	return m == modo::frase || m == modo::frase_sito;
}

constexpr bool di_sito(modo m)
{
	return m == modo::sito || m == modo::frase_sito;
}

// A passphrase's choices, which travel together: words of `lista` (the
// built-in one unless another is chosen) joined by `separatore`; under a
// site's rules, only if it was given (`dato`), else by one character the
// rules allow drawn each time.
// With `gruppi` (-P), the list is the groups of two syllables, and what it
// makes is a password one can say.
struct scelte_frase {
	elenco lista;
	std::string_view separatore = "-";
	bool dato = false;
	bool gruppi = false;
};

struct scelte {
	modo m = modo::password;
	// Passwords: the alphabet, and whether each holds every class of it;
	// passphrases: one word in capitals and a digit after one word.
	insieme alfabeto = componi(simboli_di_sempre, "");
	bool ogni_classe = false;
	// One line on standard error before the output: the entropy.
	bool entropia = false;
	scelte_frase frase;
	// Under a site's rules: what they come to, and the fewest and most
	// characters, or words, offered (INT32_MAX for no most).
	piano sito_piano{};
	std::int32_t da = 0, a = 0;
};

// The words for what a run makes, in its messages: the secret
// ("password", "passphrase"), its unit as the usage names it ("CARATTERI",
// "PAROLE", "GRUPPI"), and in running text ("caratteri"...); a question
// of the dialogue ("Quanti caratteri"...).
struct nomi {
	const char* segreto;
	const char* quanti;
	const char* unita;
	const char* domanda;
};
nomi nomi_di(const scelte& s);

// The bits of 8 characters of the default alphabet, 67^8: the least that
// a password or passphrase should hold.
inline constexpr double bit_pavimento = 48.528713523662;

// The fewest characters a password, or words a passphrase, should have:
// 8 characters, or as many words as give at least the entropy of 8
// characters of the default alphabet.
std::int32_t minimo(const scelte& s);

// The fewest characters or words that any password or passphrase of the
// choices can have: with ogni_classe, a password needs one character of
// each class of its alphabet.
std::int32_t minimo_possibile(const scelte& s);

// The most characters or words that any password or passphrase of the
// choices can have: with a site's rules, their longest.
std::int32_t massimo_possibile(const scelte& s);

// With a site's rules, gets ready to draw passwords of `quanti`
// characters or passphrases of `quanti` words, or ends the program with
// status 2 when the rules are too tight to draw from; nothing otherwise.
void pronte(const scelte& s, std::int32_t quanti);

// With a site's rules, says on standard error how many bits a password of
// `quanti` characters has where that is fewer than bit_pavimento: the
// program makes what the site takes.
void avverti_corte(const scelte& s, std::int32_t quanti);

// Writes on standard error the size of the alphabet or of the list, and
// log2 of the number of passwords or passphrases of `quanti` characters or
// words that the choices allow, to one decimal.
void annuncia(const scelte& s, std::int32_t quanti);

// Writes `quante` passwords of `quanti` characters, or passphrases of
// `quanti` words, each followed by `a_capo`.
void produci(const scelte& s, std::int32_t quante, std::int32_t quanti,
    std::string_view a_capo);

// A figure to one decimal, with the decimal comma of Italian.
void in_cifre(double x, char (&cifre)[32]);
