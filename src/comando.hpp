// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The program run with arguments: a command for scripts.
#pragma once

// `velmora QUANTE CARATTERI`, `--help` and `--version`: bare output that a
// script can use as it is, usage errors on standard error with status 2.
// Returns the exit status.
int comando(int argc, char** argv);
