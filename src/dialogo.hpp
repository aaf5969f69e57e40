// SPDX-License-Identifier: ISC
// The program run without arguments: a dialogue with a person.
#pragma once

// Asks how many passwords and how many characters, prints them, waits for
// a key where the user can see them, and returns the exit status.
int dialogo();
