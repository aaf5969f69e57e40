// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The program run without numbers after its options (or without any
// arguments): a dialogue with a person.
#pragma once

#include "scelte.hpp"

// Asks how many passwords and how many characters (or words, for
// passphrases), prints them as the options chose, waits for a key where
// the user can see them, and returns the exit status.
int dialogo(const scelte& s = scelte{});
