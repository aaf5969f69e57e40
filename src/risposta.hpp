// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Whole numbers as the user gives them: answers read from standard input,
// and the numbers of the command line, judged by the same rules.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

// A number, a word that is no number, a number outside the range of a
// signed 32-bit integer, or the end of input before any word.
enum class esito { numero, rifiutata, fuori, fine };

struct risposta {
	esito e;
	std::int32_t valore; // meaningful only when e is esito::numero
};

constexpr bool bianco(int c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
	    c == '\r';
}

// Judges a word one byte at a time: it is a number when it is an optional
// sign followed by decimal digits. Only the value so far is kept, never the
// bytes, so a word of any length costs the same memory.
struct parola {
	bool iniziata = false, negativo = false, cifre = false, valida = true;
	std::int64_t valore = 0;

	// 2^31, the largest magnitude a signed 32-bit number can have; past
	// it the digits only need to be counted as too many.
	static constexpr std::int64_t limite = std::int64_t{1} << 31;

	constexpr void aggiungi(int c)
	{
		bool segno = !iniziata && (c == '-' || c == '+');
		iniziata = true;
		if (segno) {
			negativo = c == '-';
		} else if (c < '0' || c > '9') {
			valida = false;
		} else {
			cifre = true;
			if (valore <= limite)
				valore = valore * 10 + (c - '0');
		}
	}

	constexpr risposta giudizio() const
	{
		if (!valida || !cifre)
			return {esito::rifiutata, 0};
		if (valore > limite - (negativo ? 0 : 1))
			return {esito::fuori, 0};
		return {esito::numero,
		    static_cast<std::int32_t>(negativo ? -valore : valore)};
	}
};

// The whole of `testo` judged as one word: nothing may stand before or
// after the number, not even a blank.
constexpr risposta numero(std::string_view testo)
{
	parola p;
	for (char c : testo)
		p.aggiungi(static_cast<unsigned char>(c));
	return p.giudizio();
}

// Takes the next word of input, skipping blanks and empty lines before it.
// A word that is not a number in range is refused together with the rest
// of its line, so that the question can be asked again on clean input.
// prossimo() returns the next byte, or EOF.
template <class Prossimo>
risposta leggi(Prossimo&& prossimo)
{
	int c;
	do
		c = prossimo();
	while (bianco(c));
	if (c == EOF)
		return {esito::fine, 0};

	parola p;
	for (; c != EOF && !bianco(c); c = prossimo())
		p.aggiungi(c);
	risposta r = p.giudizio();
	// A carriage return ends the line as a line feed does, since it ends
	// an answer too (a CR LF pair leaves its LF as a blank).
	if (r.e != esito::numero)
		while (c != EOF && c != '\n' && c != '\r')
			c = prossimo();
	return r;
}
