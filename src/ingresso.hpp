// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Standard input, one byte at a time, through one large buffer.
#pragma once

// The next byte of standard input, or EOF at its end. A UTF-8 byte-order
// mark at the very start is skipped. Input that is not plain text (UTF-16,
// or any NUL byte) ends the program with a message that says how to save
// the answers instead.
int prossimo();
