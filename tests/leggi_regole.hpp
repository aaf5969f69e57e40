// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// A site's rules as the tests read them, apart from the program's parser:
// properties split at the semicolons outside brackets, classes by a
// regular expression; whether a password keeps them, and how many
// passwords they allow, counted another way than the program counts.
#pragma once

#include <string>
#include <vector>

struct attese {
	std::string ammessi;                // the characters drawn
	std::vector<std::string> richieste; // each required class
	int consecutivi = 0, minimo = 0, massimo = 0;
};

// The characters of a class named in the language, space and all.
std::string nominata(const std::string& nome);

attese leggi(const std::string& regole);

// What is wrong with a password by the rules ("" for nothing): its length,
// a character, a missing class, a run too long.
std::string difetto(const std::string& pw, const attese& a);

// log2 of the number of passwords of `lunghezza` characters the rules
// allow, by inclusion and exclusion over the required classes; minus
// infinity for none.
double conta_altrimenti(const attese& a, int lunghezza);
