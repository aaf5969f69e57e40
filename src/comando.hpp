// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The program run with QUANTE and CARATTERI: a command for scripts.
#pragma once

#include "opzioni.hpp"

// `velmora [OPZIONI] QUANTE CARATTERI`, the options already read and
// checked: bare output that a script can use as it is, usage errors on
// standard error with status 2. Returns the exit status.
int comando(const letta& l);
