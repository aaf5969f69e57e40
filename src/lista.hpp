// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// A word list of one's own, read from a file and judged before any word of
// it is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "parole.hpp"

// The largest list file read: with massimo_parole words, the memory that a
// list may take stays bounded.
inline constexpr std::size_t massimo_byte = 2 << 20;

// Reads the whole file `nome` into memory of the program's own. Returns
// false with errno naming the cause if it cannot be read, and with
// `troppo` set if it is larger than massimo_byte.
bool carica(const char* nome, std::string_view& testo, bool& troppo);

// What is wrong with a list, if anything: `cosa` (nullptr when nothing)
// and the line it was found on (0 for the list as a whole), and for some
// faults a second line (`altra`) or the character at fault.
struct difetto {
	const char* cosa = nullptr;
	std::size_t riga = 0, altra = 0;
	char carattere = 0;
};

// Judges the text of a list: UTF-8, one word a line, LF or CR LF, a
// leading byte-order mark and blank lines ignored; no word with a space
// or a control character, none repeated, at least 2 and at most
// massimo_parole words. On success `lista` holds the words, in the order
// of the file, as views into `testo`.
difetto giudica(std::string_view testo, elenco& lista);

// Judges a list with the separator that will join its words, so that a
// passphrase reads back one way: no word may hold a character of the
// separator, and with an empty separator no word may begin another. With
// `ogni_classe` (one word in capitals, a digit after a word) the separator
// holds no letter or digit, and every word has a lower-case letter a-z
// and no upper-case letter or digit, so that the capitals and the digit
// show which word they belong to. `righe` gives each word's line, or is
// empty for a list without lines.
difetto accorda(elenco lista, std::span<const std::uint32_t> righe,
    std::string_view separatore, bool ogni_classe);

// The line of the file that each word of the last list that giudica()
// accepted stands on.
std::span<const std::uint32_t> righe_della_lista();
