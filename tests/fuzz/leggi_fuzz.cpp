// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// libFuzzer target for the reading of answers. It feeds arbitrary bytes to
// leggi() until the input is used up and checks every answer against a
// plain reading of the same bytes: accepted exactly when the word is an
// optional sign and decimal digits whose value fits a signed 32-bit
// integer, with that value; out of range when such a word does not fit;
// every refused answer consumes input. numero() must judge the word alone
// as leggi() judged it.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "risposta.hpp"

namespace {

void controlla(bool vero)
{
	if (!vero)
		std::abort();
}

bool bianco(char c)
{
	return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// What one answer starting at `da` must give, and where the next begins.
struct attesa {
	esito e;
	std::int64_t valore;
	std::size_t dopo;
	// Where the word begins and ends.
	std::size_t inizio, fine;
};

attesa oracolo(std::string_view s, std::size_t da)
{
	std::size_t i = da;
	while (i < s.size() && bianco(s[i]))
		i++;
	if (i == s.size())
		return {esito::fine, 0, i, i, i};
	std::size_t fine = i;
	while (fine < s.size() && !bianco(s[fine]))
		fine++;
	std::string_view parola = s.substr(i, fine - i);

	bool negativo = false;
	if (parola[0] == '+' || parola[0] == '-') {
		negativo = parola[0] == '-';
		parola.remove_prefix(1);
	}
	bool cifre = !parola.empty();
	for (char c : parola)
		cifre = cifre && c >= '0' && c <= '9';
	esito e = esito::rifiutata;
	if (cifre) {
		while (parola.size() > 1 && parola[0] == '0')
			parola.remove_prefix(1);
		e = esito::fuori;
		if (parola.size() <= 10) {
			std::int64_t v = 0;
			for (char c : parola)
				v = v * 10 + (c - '0');
			if (negativo)
				v = -v;
			if (v >= INT32_MIN && v <= INT32_MAX)
				return {esito::numero, v,
				    fine + (fine < s.size() ? 1 : 0), i, fine};
		}
	}
	// Refused: the rest of the line goes too, its line end (a line feed
	// or a carriage return) included.
	std::size_t a_capo = s.find_first_of("\r\n", fine);
	return {e, 0, a_capo == std::string_view::npos ? s.size() : a_capo + 1,
	    i, fine};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
	std::string_view s(reinterpret_cast<const char*>(dati), n);
	std::size_t letti = 0;
	auto prossimo = [&]() -> int {
		return letti < s.size() ? static_cast<unsigned char>(s[letti++])
		                        : EOF;
	};
	for (;;) {
		std::size_t prima = letti;
		attesa a = oracolo(s, prima);
		risposta r = leggi(prossimo);
		controlla(r.e == a.e);
		controlla(letti == a.dopo);
		if (r.e == esito::numero)
			controlla(r.valore == a.valore);
		if (r.e == esito::fine)
			return 0;
		risposta sola = numero(s.substr(a.inizio, a.fine - a.inizio));
		controlla(sola.e == r.e && sola.valore == r.valore);
		controlla(letti > prima);
	}
}
