// SPDX-License-Identifier: ISC
// The program run with arguments: a command for scripts.
#pragma once

// `velmora QUANTE CARATTERI`, `--help` and `--version`: bare output that a
// script can use as it is, usage errors on standard error with status 2.
// Returns the exit status.
int comando(int argc, char** argv);
