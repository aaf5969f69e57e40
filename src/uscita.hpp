// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Standard output through one large buffer, and the way out on errors.
#pragma once

#include <cstddef>
#include <string_view>

// The closing prompt, before the key wait.
inline constexpr char premere[] = "\n\rPremere un tasto ";

// Appends to the output buffer, which is written out whenever it fills.
void scrivi(char c);
void scrivi(std::string_view testo);

// Writes out what the buffer holds. The dialogue calls it before every
// read, so that each question is on screen while its answer is typed.
void svuota();

// What the buffer holds, not yet written: the one password that goes to
// the clipboard instead. scarta() wipes it, unwritten.
std::string_view trattenuto();
void scarta();

// The most that the buffer holds before it is written out.
inline constexpr std::size_t capienza = 1 << 16;

// Overwrites the stack below the caller, where the writing may have left
// copies of what it wrote.
void cancella_pila();

// Writes "velmora: " and the text on standard error, as one line.
void avvisa(const char* testo);

// Ends the program with `stato` after an error, once its message can be
// read (see trattieni).
[[noreturn]] void esci(int stato);

// Writes "velmora: " and the reason on standard error and ends the program
// with status 1.
[[noreturn]] void fallisci(const char* perche);

// The same, followed by the cause that the system gave as errno.
[[noreturn]] void fallisci(const char* perche, int errore);

// The Italian words for a cause that the system gave as errno, or its
// number for one without them.
const char* causa(int errore);
