// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// What the options chose, which both faces then make: passwords of an
// alphabet, or passphrases of a word list.
#pragma once

#include <cstdint>
#include <string_view>

#include "parole.hpp"
#include "regole.hpp"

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
};

// The fewest characters a password, or words a passphrase, should have:
// 8 characters, or as many words as give at least the entropy of 8
// characters of the default alphabet.
std::int32_t minimo(const scelte& s);

// The fewest characters or words that any password or passphrase of the
// choices can have: with ogni_classe, a password needs one character of
// each class of its alphabet.
std::int32_t minimo_possibile(const scelte& s);

// Writes on standard error the size of the alphabet or of the list, and
// log2 of the number of passwords or passphrases of `quanti` characters or
// words that the choices allow, to one decimal.
void annuncia(const scelte& s, std::int32_t quanti);

// Writes `quante` passwords of `quanti` characters, or passphrases of
// `quanti` words, each followed by `a_capo`.
void produci(const scelte& s, std::int32_t quante, std::int32_t quanti,
    std::string_view a_capo);
