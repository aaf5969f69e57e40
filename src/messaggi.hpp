// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Standard error's messages, the Italian words for errno's causes, and the
// way out on errors.
#pragma once

#include <cstdarg>
#include <cstddef>

// The closing prompt, before the key wait.
inline constexpr char premere[] = "\n\rPremere un tasto ";

// Standard error's messages, each one line, built as err(3) builds them:
// "velmora: " and then what a printf format makes of its arguments, in one
// fixed buffer, so that saying something allocates nothing. A line too
// long for the buffer is cut, never overrun.
//
// The formats are checked as printf's, by the printf linked: on Windows
// MinGW-w64's own, which knows %zu as the C library does.
#ifdef __MINGW32__
#define COME_PRINTF(f, a) gnu::format(gnu_printf, f, a)
#else
#define COME_PRINTF(f, a) gnu::format(printf, f, a)
#endif

// riga() starts the line, aggiungi() continues it, manda() writes it out;
// avvisa(), fallisci() and the usage errors are made of them.
[[COME_PRINTF(1, 2)]] void riga(const char* formato, ...);
void vriga(const char* formato, std::va_list a);
[[COME_PRINTF(1, 2)]] void aggiungi(const char* formato, ...);
// A name as given, whole: its characters as they are, and any byte that is
// not a printable UTF-8 character (a control, an invisible character, a
// broken one) as \xNN, never sent to the terminal.
void aggiungi_nome(const char* nome);
// How many bytes the line holds so far, "velmora: " included.
std::size_t lunga();
void manda();

// One line on standard error.
[[COME_PRINTF(1, 2)]] void avvisa(const char* formato, ...);

// Ends the program with `stato` after an error, once its message can be
// read (see trattieni).
[[noreturn]] void esci(int stato);

// Writes the line on standard error and ends the program with status 1.
[[noreturn, COME_PRINTF(1, 2)]] void fallisci(const char* formato,
    ...);

// The word that goes with a count: `uno` for 1, `piu` for any other
// ("1 carattere", "2 caratteri").
constexpr const char* concorda(long long n, const char* uno, const char* piu)
{
	return n == 1 ? uno : piu;
}

// The Italian words for a cause that the system gave as errno, or its
// number for one without them.
const char* causa(int errore);
