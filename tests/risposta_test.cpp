// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "risposta.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

struct caso {
	std::string input;
	esito e;
	std::int32_t valore;
	std::string resto; // what is left unread after the answer
};

// Reads one answer from the bytes of c.input; returns the answer and what
// was not consumed.
std::pair<risposta, std::string> prova(const std::string& input)
{
	std::size_t i = 0;
	risposta r = leggi([&]() -> int {
		return i < input.size() ? static_cast<unsigned char>(input[i++])
		                        : EOF;
	});
	return {r, input.substr(i)};
}

void PrintTo(const caso& c, std::ostream* os)
{
	*os << testing::PrintToString(c.input);
}

class leggi_test : public testing::TestWithParam<caso> {};

TEST_P(leggi_test, esito_valore_e_consumo)
{
	const caso& c = GetParam();
	auto [r, resto] = prova(c.input);
	EXPECT_EQ(r.e, c.e);
	if (c.e == esito::numero) {
		EXPECT_EQ(r.valore, c.valore);
	}
	EXPECT_EQ(resto, c.resto);
}

const caso casi[] = {
    // Accepted: the word ends at the first blank, which is consumed.
    {"42", esito::numero, 42, ""},
    {"  \t\n\n42\nx", esito::numero, 42, "x"},
    {"3 12\n", esito::numero, 3, "12\n"},
    {"9\r\n", esito::numero, 9, "\n"},
    {"+7 ", esito::numero, 7, ""},
    {"-0", esito::numero, 0, ""},
    {"+0", esito::numero, 0, ""},
    {"007", esito::numero, 7, ""},
    {"-12", esito::numero, -12, ""},
    {"2147483647", esito::numero, INT32_MAX, ""},
    {"-2147483648", esito::numero, INT32_MIN, ""},
    {"000000000000002147483647", esito::numero, INT32_MAX, ""},

    // Numbers beyond 32 bits: told apart, and consumed like a refusal.
    {"2147483648", esito::fuori, 0, ""},
    {"-2147483649", esito::fuori, 0, ""},
    {"99999999999999999999999999 5\n6", esito::fuori, 0, "6"},

    // Refused: the word and the rest of its line are consumed.
    {"abc def\nnext", esito::rifiutata, 0, "next"},
    {"3x 4\n5", esito::rifiutata, 0, "5"},
    // A carriage return ends the line too; the LF of a CR LF pair is then
    // a blank before the next answer.
    {"x\r\n9", esito::rifiutata, 0, "\n9"},
    {"abc def\rnext", esito::rifiutata, 0, "next"},
    {"abc", esito::rifiutata, 0, ""},
    {"-", esito::rifiutata, 0, ""},
    {"+\n1", esito::rifiutata, 0, "1"},
    {"+-1", esito::rifiutata, 0, ""},
    {"--1", esito::rifiutata, 0, ""},
    {"1-", esito::rifiutata, 0, ""},
    {"1.5", esito::rifiutata, 0, ""},
    {"0x10", esito::rifiutata, 0, ""},
    {"1e3", esito::rifiutata, 0, ""},
    {"1\xd9\xa1", esito::rifiutata, 0, ""},
    {"12\0003\n8"s, esito::rifiutata, 0, "8"},
    {"\x01" "5", esito::rifiutata, 0, ""},

    // Nothing but blanks before the end of input.
    {"", esito::fine, 0, ""},
    {"  \n\t \r\n", esito::fine, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(parole, leggi_test, testing::ValuesIn(casi));

// A number of the command line: the whole text is the word, so a blank
// anywhere refuses it.
struct testo_intero {
	std::string_view testo;
	esito e;
	std::int32_t valore;
};

TEST(numero, tutto_il_testo_e_la_parola)
{
	const testo_intero numeri[] = {
	    {"20", esito::numero, 20},
	    {"+8", esito::numero, 8},
	    {"-0", esito::numero, 0},
	    {"0000000008", esito::numero, 8},
	    {"2147483647", esito::numero, INT32_MAX},
	    {"-2147483648", esito::numero, INT32_MIN},
	    {"2147483648", esito::fuori, 0},
	    {"-2147483649", esito::fuori, 0},
	    {"123456789012345678901234567890", esito::fuori, 0},
	    {"", esito::rifiutata, 0},
	    {"+", esito::rifiutata, 0},
	    {" 8", esito::rifiutata, 0},
	    {"8 ", esito::rifiutata, 0},
	    {"8\n", esito::rifiutata, 0},
	    {"1 6", esito::rifiutata, 0},
	    {"8-", esito::rifiutata, 0},
	    {"--8", esito::rifiutata, 0},
	    {"1e3", esito::rifiutata, 0},
	    {"99999999999x", esito::rifiutata, 0},
	};
	for (const auto& c : numeri) {
		risposta r = numero(c.testo);
		EXPECT_EQ(r.e, c.e) << c.testo;
		if (c.e == esito::numero) {
			EXPECT_EQ(r.valore, c.valore) << c.testo;
		}
	}
}

} // namespace
