// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// What the options chose, which both faces then make: passwords of an
// alphabet, or passphrases of a word list.
#pragma once

#include <cstdint>
#include <string_view>

#include "parole.hpp"
#include "regole.hpp"
#include "regole_sito.hpp"

struct scelte {
	// Passwords: the alphabet, and whether each holds every class of it.
	insieme alfabeto = componi(simboli_di_sempre, "");
	bool ogni_classe = false;
	// One line on standard error before the output: the entropy.
	bool entropia = false;
	// Passphrases instead: words of `lista` (the built-in one unless
	// another is chosen) joined by `separatore`; with ogni_classe, one
	// word in capitals and a digit after one word.
	bool frase = false;
	elenco lista;
	std::string_view separatore = "-";
	// Passwords by a site's rules instead (--site, --rules): what they
	// come to, and the shortest and longest lengths they allow.
	bool per_sito = false;
	piano sito_piano{};
	std::int32_t sito_da = 0, sito_a = 0;
};

// The fewest characters a password, or words a passphrase, should have:
// 8 characters, or as many words as give at least the entropy of 8
// characters of the default alphabet.
std::int32_t minimo(const scelte& s);

// The fewest characters or words that any password or passphrase of the
// choices can have: with ogni_classe, a password needs one character of
// each class of its alphabet.
std::int32_t minimo_possibile(const scelte& s);

// The most characters that any password of the choices can have: with a
// site's rules, their longest.
std::int32_t massimo_possibile(const scelte& s);

// With a site's rules, gets ready to draw passwords of `quanti`
// characters, or ends the program with status 2 when the rules are too
// tight to draw from; nothing otherwise.
void pronte(const scelte& s, std::int32_t quanti);

// With a site's rules whose longest password is shorter than minimo()'s
// 8 characters, says on standard error how many bits a password of
// `quanti` characters has: the program makes what the site takes.
void avverti_corte(const scelte& s, std::int32_t quanti);

// Writes on standard error the size of the alphabet or of the list, and
// log2 of the number of passwords or passphrases of `quanti` characters or
// words that the choices allow, to one decimal.
void annuncia(const scelte& s, std::int32_t quanti);

// Writes `quante` passwords of `quanti` characters, or passphrases of
// `quanti` words, each followed by `a_capo`.
void produci(const scelte& s, std::int32_t quante, std::int32_t quanti,
    std::string_view a_capo);
