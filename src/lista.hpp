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
[[nodiscard]]
bool carica(const char* nome, std::string_view& testo, bool& troppo);

// What is wrong with a list, if anything: `cosa` (nullptr when nothing)
// and the line it was found on (0 for the list as a whole), and for some
// faults a second line (`altra`), the ASCII character at fault
// (`carattere`) or the Unicode one (`punto`, named as U+XXXX), or the
// limit that the list went past (`limite`).
struct difetto {
	const char* cosa = nullptr;
	std::size_t riga = 0, altra = 0;
	char carattere = 0;
	char32_t punto = 0;
	std::size_t limite = 0;
};

// Judges the text of a list, with the separator that will join its words
// and -c, so that every word reads as it looks and a passphrase reads back
// one way: UTF-8, one word a line, LF or CR LF, a leading byte-order mark
// and blank lines ignored; or every line in the dice format of the EFF and
// diceware lists (dice digits, a tab or a space, the word). No word with a
// space of any kind, a control, invisible or compatibility character, or
// that is not its own NFC; no Latin letters in a list with Greek or
// Cyrillic ones, within a word or across words; none repeated; at least 2
// and at most massimo_parole words. No word may hold a character of the
// separator, and with an empty separator no word may begin another. With
// `ogni_classe` (one word in capitals, a digit after a word) every word
// has a lower-case letter and no upper-case letter or digit, each of its
// letters with a capital of its own, so that the capitals and the digit
// show which word they belong to and no two words look the same in
// capitals. The fault named is the first in the file, the options' faults
// among the rest. On success `lista` holds the words, in the order of the
// file, as views into `testo`.
[[nodiscard]]
difetto giudica(std::string_view testo, std::string_view separatore,
    bool ogni_classe, elenco& lista);

// Judges a list of words that has no file, and the separator itself: with
// `ogni_classe` the separator may hold no letter or digit, and the words
// are judged with the separator and -c as giudica() judges them, the line
// named being the word's place in the list.
[[nodiscard]]
difetto accorda(elenco lista, std::string_view separatore, bool ogni_classe);
