// SPDX-License-Identifier: ISC
// Reading one answer: a whole number typed by the user.
#pragma once

#include <cstdint>
#include <cstdio>

enum class esito { numero, rifiutata, fine };

struct risposta {
	esito e;
	std::int32_t valore; // meaningful only when e is esito::numero
};

constexpr bool spazio(int c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
	    c == '\r';
}

// Takes the next word of input, skipping blanks and empty lines before it.
// The word is an answer when it is an optional sign and decimal digits
// whose value fits a signed 32-bit integer. Anything else is refused
// together with the rest of its line, so that the question can be asked
// again on clean input. The word is judged as it is read and never held,
// so no input can make the program use more memory. prossimo() returns the
// next byte, or EOF.
template <class Prossimo>
risposta leggi(Prossimo&& prossimo)
{
	int c;
	do
		c = prossimo();
	while (spazio(c));
	if (c == EOF)
		return {esito::fine, 0};

	bool negativo = c == '-';
	if (c == '-' || c == '+')
		c = prossimo();

	// 2^31, the largest magnitude a signed 32-bit answer can have; past it
	// the digits only need to be consumed.
	constexpr std::int64_t limite = std::int64_t{1} << 31;
	std::int64_t valore = 0;
	bool cifre = false, valido = true;
	for (; c != EOF && !spazio(c); c = prossimo()) {
		if (c < '0' || c > '9') {
			valido = false;
		} else {
			cifre = true;
			if (valore <= limite)
				valore = valore * 10 + (c - '0');
		}
	}
	if (valido && cifre && valore <= limite - (negativo ? 0 : 1))
		return {esito::numero,
		    static_cast<std::int32_t>(negativo ? -valore : valore)};

	while (c != EOF && c != '\n')
		c = prossimo();
	return {esito::rifiutata, 0};
}
