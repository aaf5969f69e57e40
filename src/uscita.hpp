// SPDX-License-Identifier: ISC
// Standard output through one large buffer, and the way out on errors.
#pragma once

#include <string_view>

// Appends to the output buffer, which is written out whenever it fills.
void scrivi(char c);
void scrivi(std::string_view testo);

// Writes out what the buffer holds. The dialogue calls it before every
// read, so that each question is on screen while its answer is typed.
void svuota();

// Overwrites the stack below the caller, where the writing may have left
// copies of what it wrote.
void cancella_pila();

// Writes "velmora: " and the text on standard error, as one line.
void avvisa(const char* testo);

// Writes "velmora: " and the reason on standard error and ends the program
// with status 1.
[[noreturn]] void fallisci(const char* perche);

// The same, followed by the cause that the system gave as errno.
[[noreturn]] void fallisci(const char* perche, int errore);
