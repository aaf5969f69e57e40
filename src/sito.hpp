// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// A site's password rules, in the language that browsers and password
// managers read (the passwordrules attribute), read strictly: a rule
// written wrong is refused where it goes wrong, never taken for another.
#pragma once

#include <cstddef>
#include <cstdint>

// A set of printable ASCII characters, by code (bit c of the 128).
struct caratteri_ascii {
	std::uint64_t b[2];
};

constexpr bool ha(const caratteri_ascii& s, unsigned char c)
{
	return c < 128 && ((s.b[c >> 6] >> (c & 63)) & 1) != 0;
}

constexpr void metti(caratteri_ascii& s, unsigned char c)
{
	s.b[c >> 6] |= std::uint64_t{1} << (c & 63);
}

// The most `required` properties a rule may hold, repeats included.
inline constexpr int massimo_richieste = 32;

// What a rule says, as written: the characters of its `allowed` and of each
// `required` (space and all), whether it has an `allowed` at all, and its
// numbers, 0 where the rule gives none.
struct regola {
	caratteri_ascii permessi;
	bool ha_permessi;
	caratteri_ascii richieste[massimo_richieste];
	int quante_richieste;
	std::int32_t consecutivi, minimo, massimo;
};

// Where a rule went wrong: what (Italian words), and the byte of the text,
// from 0, where it was found. `cosa` is nullptr for a rule read whole.
struct errore_regola {
	const char* cosa;
	std::size_t dove;
};

// Reads `testo` (a NUL-terminated rule) into r. A property given more
// than once holds its strictest value.
[[nodiscard]] errore_regola leggi_regola(const char* testo, regola& r);

// The character of `testo` at byte `dove` (where an error was found), in
// words for a message: 'x' for printable ASCII, the name of a space or of
// the text's end, otherwise its code (U+00A3) or, not UTF-8, its byte.
void nomina(const char* testo, std::size_t dove, char (&nome)[32]);

// A site of the database and its rules.
struct sito {
	const char* nome;
	const char* regole;
};

// The database's sites, in the order of their names (src/siti_dati.cpp,
// made by siti/crea), and where it comes from.
extern const sito siti[];
extern const std::size_t quanti_siti;
extern const char origine_siti[];

// The site of the database whose rules apply to `indirizzo`, a host name
// or a web address as people paste it (any letter case, a trailing dot,
// a scheme, a user, a port, a path): the one whose name is the host or
// the longest that the host ends with, a label at a time. nullptr for
// none.
const sito* trova_sito(const char* indirizzo);
