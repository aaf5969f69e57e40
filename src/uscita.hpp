// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Standard output through one large buffer.
#pragma once

#include <cstddef>
#include <string_view>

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
