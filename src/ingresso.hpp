// SPDX-License-Identifier: ISC
// Standard input, one byte at a time, through one large buffer.
#pragma once

// The next byte of standard input, or EOF at its end.
int prossimo();
