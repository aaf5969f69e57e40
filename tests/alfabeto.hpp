// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// What the tests know of the password alphabet, written out by hand.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr std::string_view alfabeto =
    "#$%&0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Pearson's chi-square of counts per character against an even spread
// over the 67 characters; conti is indexed by byte value.
double chi_quadro(const std::size_t (&conti)[256]);

// The bound for 66 degrees of freedom that an even source exceeds with
// probability below 1e-10: a failure means a real fault, not bad luck.
inline constexpr double soglia_chi_quadro = 170.0;
