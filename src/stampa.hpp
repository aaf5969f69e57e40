// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Writing the passwords, and forgetting them once written.
#pragma once

#include <cstdint>
#include <string_view>

#include "parole.hpp"

// Writes `quante` passwords of `lunghezza` characters, each followed by
// `a_capo`; nothing for a count or a length of zero or less (a length of
// zero or less still gives each password its line end). The characters
// stream out through the output buffer: memory stays the same whatever
// the count and the length.
void stampa(std::int32_t quante, std::int32_t lunghezza,
    std::string_view a_capo);

// Like stampa(), but every class of `richieste` (a mask of classe()
// values) appears in each password, as ogni_classe() makes it: exactly
// uniform over the passwords that hold every class, in the same memory
// whatever the count and the length.
void stampa_ogni_classe(std::int32_t quante, std::int32_t lunghezza,
    unsigned richieste, std::string_view a_capo);

// Writes `quante` passwords of `lunghezza` characters by the site's rules
// that pronte() got ready, each followed by `a_capo`, as estrai() draws
// them.
void stampa_sito(std::int32_t quante, std::int32_t lunghezza,
    std::string_view a_capo);

// Writes `quante` passphrases of `parole` words by a site's rules that
// pronte() got ready, each followed by `a_capo`, as estrai_frase() draws
// them.
void stampa_frasi_sito(std::int32_t quante, std::int32_t parole,
    std::string_view a_capo);

// Writes `quante` passphrases of `parole` words drawn from `lista`, joined
// by `separatore`, each followed by `a_capo`, as frase() makes them (with
// `ogni_classe`, a word in capitals and a digit). Memory stays the same
// whatever the count and the number of words.
void stampa_frasi(std::int32_t quante, std::int32_t parole, elenco lista,
    std::string_view separatore, bool ogni_classe, std::string_view a_capo);

// Writes out what the output buffer holds, then wipes every copy of a
// password and of the random bytes behind it that this process may still
// hold. After it the program may wait as long as the user is away.
void congeda();

// The end of a run that wrote what was asked: congeda(), and in a console
// window of its own, which would close with it, a wait for a key, as the
// dialogue has, so that the output can be read. Returns the exit status, 0.
int fatto();
