// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// What the tests know of the password alphabet, written out by hand.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view alfabeto =
    "#$%&0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Pearson's chi-square of counts per character against an even spread
// over the 67 characters; conti is indexed by byte value.
double chi_quadro(const std::size_t (&conti)[256]);

// The bound for 66 degrees of freedom that an even source exceeds with
// probability below 1e-10: a failure means a real fault, not bad luck.
inline constexpr double soglia_chi_quadro = 170.0;

// Which of the four classes a character is: 0 lower case, 1 upper case,
// 2 digit, 3 anything else (a symbol).
std::size_t quale_classe(char c);

// Checks that passwords of 8 characters of the default alphabet, which must
// hold every class, are spread as whole-password rejection spreads them:
// the number of characters of each class in a password (lower, upper,
// digit, symbol) against multinomial(8; a, b, c, d) 26^a 26^b 10^c 5^d,
// every count at least 1.
struct confronto {
	double chi;  // Pearson's, with cells expected fewer than 5 times pooled
	int gradi;   // its degrees of freedom
	int senza;   // passwords that miss a class
};
confronto chi_quadro_classi(const std::vector<std::string>& password);

// The bound that chi-square with `gradi` degrees of freedom exceeds with
// probability about 1e-9 (Wilson and Hilferty's cube, z = 6).
double soglia_classi(int gradi);

// What a careless generator does: one character of each class put in a
// random place, the rest drawn freely. Not uniform over the passwords that
// hold every class: chi_quadro_classi must tell.
std::vector<std::string> forzate(std::size_t quante);
