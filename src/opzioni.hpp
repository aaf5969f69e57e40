// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The command line, read and checked once, before either face runs: the
// options make the choices; the numbers after them, if any, make the run a
// command for scripts instead of a dialogue.
#pragma once

#include "messaggi.hpp"
#include "scelte.hpp"

// The widest a usage error may be, "velmora: " included: an 80-column
// console wraps a line that fills its last column.
inline constexpr std::size_t colonne = 79;

// What the command line said, as read: the choices themselves come from it
// once it is checked.
struct letta {
	scelte s;
	const char* simboli = simboli_di_sempre;
	const char* file_lista = nullptr;
	// Every -x, and -B, add to the characters left out; the first letter
	// of a -x, which under a site's rules a passphrase's
	// separators cannot take.
	char esclusi[256] = {};
	char lettera_esclusa = 0;
	// The first option, as typed, that only passwords take, and the first
	// that only passphrases take.
	char solo_password[colonne] = "", solo_frase[colonne] = "";
	// -P as typed, and -w as typed: the groups are a list of their own.
	char parlata[colonne] = "", lista_data[colonne] = "";
	// The words after the options: QUANTE and CARATTERI (or PAROLE).
	int resto = 0;
	char** numeri = nullptr;
	// --site and --rules: the site, or the rules as text; the first of the
	// two as typed, and the first option, as typed, that the rules decide
	// instead (-s, -c).
	const char* sito = nullptr;
	const char* regole = nullptr;
	char per_regole[colonne] = "", contro_regole[colonne] = "";
	bool entrambe = false;
	// -k: to the clipboard, emptied after so many seconds.
	bool appunti = false;
	int secondi = 45;
};

// The most seconds that -k waits.
inline constexpr int massimo_secondi = 3600;

// Reads the options, in getopt_long's order; --help and --version are
// answered at once. A wrong option ends the program with its usage error.
// Returns false when the program has answered and is done.
[[nodiscard]] bool leggi_opzioni(int argc, char** argv, letta& l);

// Checks what was read and makes the choices from it: the options that go
// together, the symbols and the separator, the alphabet left, the list. A
// wrong combination ends the program with its usage error.
void controlla(letta& l);

// A usage error: one line on standard error, "velmora: ", what the format
// makes, "; vedere velmora --help", within `colonne` columns; status 2.
[[noreturn, COME_PRINTF(1, 2)]] void uso(const char* formato, ...);

// The same, with what the user typed quoted after the text, ": '<parola>'",
// cut to fit the line and shown only as printable ASCII.
[[noreturn, COME_PRINTF(2, 3)]] void uso_citando(const char* parola,
    const char* formato, ...);
