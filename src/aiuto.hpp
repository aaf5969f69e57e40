// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// What --help and --version print.
#pragma once

// Writes the help on standard output, its figures worked out from the
// constants and the Italian list.
void aiuto();
extern const char versione[];
