// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// What --help and --version print.
#pragma once

extern const char aiuto[];
extern const char versione[];
