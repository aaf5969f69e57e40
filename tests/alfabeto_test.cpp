// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The alphabets chosen on the command line, their draw and their entropy,
// on chosen bytes.

#include "alfabeto.hpp"

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "alfabeto_noto.hpp"
#include "genera.hpp"
#include "ogni_classe.hpp"

namespace {

std::string testo(const insieme& a)
{
	return std::string(a.c, a.n);
}

const std::string minuscole = "abcdefghijklmnopqrstuvwxyz";
const std::string maiuscole = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string cifre = "0123456789";

struct composizione {
	const char* nome;
	const char* simboli;
	const char* esclusi;
	std::string atteso;
};

void PrintTo(const composizione& c, std::ostream* os)
{
	*os << c.nome;
}

class componi_tabella : public testing::TestWithParam<composizione> {};

TEST_P(componi_tabella, alfabeto_esatto)
{
	const composizione& c = GetParam();
	EXPECT_EQ(testo(componi(c.simboli, c.esclusi)), c.atteso);
}

const composizione composizioni[] = {
    {"di_sempre", "#$%&@", "", "#$%&" + cifre + "@" + maiuscole + minuscole},
    {"simboli_in_altro_ordine_e_ripetuti", "@@&%$#", "",
        "#$%&" + cifre + "@" + maiuscole + minuscole},
    {"nessun_simbolo", "", "", cifre + maiuscole + minuscole},
    {"altri_simboli", "-_~!", "", "!-" + cifre + maiuscole + "_" + minuscole + "~"},
    {"esclusi", "#", "aZ9#", "012345678" + maiuscole.substr(0, 25) +
        minuscole.substr(1)},
    {"esclusi_fuori_alfabeto", "", "!\xC3\xA9 \x01", cifre + maiuscole + minuscole},
    {"ambigui", "", ambigui, "23456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz"},
    {"tutto_escluso", "", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
        ""},
};

INSTANTIATE_TEST_SUITE_P(casi, componi_tabella, testing::ValuesIn(composizioni),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(regole, simboli_non_validi)
{
	struct {
		const char* simboli;
		const char* tipo;
		unsigned char quale;
	} casi[] = {
	    {"!-_", nullptr, 0},
	    {"", nullptr, 0},
	    {"!a", "lettera", 'a'},
	    {"Z", "lettera", 'Z'},
	    {"-5", "cifra", '5'},
	    {"- ", "spazio", ' '},
	    {"\t", "byte", '\t'},
	    {"\x7f", "byte", 0x7f},
	    {"\xC3\xA9", "byte", 0xC3},
	};
	for (const auto& c : casi) {
		unsigned char quale = 0;
		const char* tipo = simbolo_non_valido(c.simboli, quale);
		EXPECT_EQ(tipo ? std::string(tipo) : "", c.tipo ? c.tipo : "")
		    << c.simboli;
		if (c.tipo) {
			EXPECT_EQ(quale, c.quale) << c.simboli;
		}
	}
}

TEST(regole, di_sempre_e_classi)
{
	EXPECT_TRUE(di_sempre(componi("@%&$#", "!")));
	EXPECT_FALSE(di_sempre(componi("#$%&", "")));
	EXPECT_FALSE(di_sempre(componi("#$%&@", "a")));
	EXPECT_EQ(classi(componi("#", "")), minuscola | maiuscola | cifra | simbolo);
	EXPECT_EQ(classi(componi("", "")), minuscola | maiuscola | cifra);
	EXPECT_EQ(classi(componi("", cifre.c_str())), minuscola | maiuscola);
}

// Every draw of every alphabet size, byte by byte: each character is
// reached by exactly 256 / n bytes, and only the bytes from the largest
// multiple of n up are drawn again.
TEST(mappa, ogni_byte_di_ogni_dimensione)
{
	const insieme tutti = componi("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", "");
	ASSERT_EQ(tutti.n, 94u);
	for (std::size_t n = 1; n <= tutti.n; n++) {
		char tabella[256];
		mappa(tutti.c, n, tabella);
		std::size_t conti[256] = {}, scartati = 0;
		for (std::size_t b = 0; b < 256; b++) {
			if (tabella[b] == '\0') {
				EXPECT_GE(b, 256 / n * n) << n;
				scartati++;
			} else {
				conti[static_cast<unsigned char>(tabella[b])]++;
			}
		}
		EXPECT_EQ(scartati, 256 % n) << n;
		for (std::size_t i = 0; i < n; i++)
			EXPECT_EQ(conti[static_cast<unsigned char>(tutti.c[i])], 256 / n)
			    << n << " " << tutti.c[i];
	}
}

TEST(mappa, filtra_come_byte_per_byte)
{
	const insieme a = componi("-_", ambigui);
	char tabella[256];
	mappa(a.c, a.n, tabella);
	unsigned char caso[1024];
	for (std::size_t i = 0; i < sizeof caso; i++)
		caso[i] = static_cast<unsigned char>(i * 37 + i / 256);
	std::string atteso;
	for (unsigned char b : caso)
		if (tabella[b] != '\0')
			atteso += tabella[b];
	char out[sizeof caso];
	std::size_t k = filtra(caso, sizeof caso, tabella, out);
	EXPECT_EQ(std::string(out, k), atteso);
	EXPECT_LT(k, sizeof caso);
}

// 128 bits: the counts below are exact up to 94^19.
__extension__ typedef unsigned __int128 grande;

// The number of passwords counted another way: position by position, how
// many prefixes hold each set of classes.
double conta_bit(const insieme& a, int lunghezza, bool ogni_classe)
{
	grande conti[16] = {1};
	for (int i = 0; i < lunghezza; i++) {
		grande nuovi[16] = {};
		for (unsigned m = 0; m < 16; m++)
			for (std::size_t k = 0; k < a.n; k++)
				nuovi[m | classe(a.c[k])] += conti[m];
		std::copy(std::begin(nuovi), std::end(nuovi), conti);
	}
	grande totale = 0;
	for (unsigned m = 0; m < 16; m++)
		if (!ogni_classe || m == classi(a))
			totale += conti[m];
	return static_cast<double>(std::log2(static_cast<long double>(totale)));
}

TEST(entropia, come_il_conto_esatto)
{
	struct {
		const char* simboli;
		const char* esclusi;
		int lunghezza;
		bool ogni_classe;
	} casi[] = {
	    {simboli_di_sempre, "", 16, false},
	    {simboli_di_sempre, "", 8, true},
	    {simboli_di_sempre, "", 16, true},
	    {"", "", 12, false},
	    {"", "", 8, true},
	    {"", ambigui, 16, false},
	    {"!", ambigui, 8, true},
	    // Classes of one character each: the rare case weighs most.
	    {"!", "abcdefghijklmnopqrstuvwxyABCDEFGHIJKLMNOPQRSTUVWXY012345678", 8,
	        true},
	};
	for (const auto& c : casi) {
		insieme a = componi(c.simboli, c.esclusi);
		EXPECT_NEAR(entropia(a, c.lunghezza, c.ogni_classe),
		    conta_bit(a, c.lunghezza, c.ogni_classe), 1e-9)
		    << c.simboli << " " << c.esclusi << " " << c.lunghezza;
	}
	// Past any count: the share of passwords that miss a class vanishes.
	insieme a = componi(simboli_di_sempre, "");
	EXPECT_NEAR(entropia(a, 2147483647, true), 2147483647 * std::log2(67.0),
	    1e-3);
}

// Passwords of 8 that must hold every class, made whole (pieces of 8) and
// a piece at a time (3, 1), the way that a password longer than the
// program's hold is made: the same exact spread either way. The draws come
// from a seeded generator, so the outcome is the same on every run.
TEST(ogni_classe, a_pezzi_come_intera)
{
	for (std::size_t lato : {8u, 3u, 1u}) {
		std::mt19937_64 g(2026);
		std::uniform_int_distribution<std::size_t> d(0, alfabeto.size() - 1);
		auto estrai = [&] { return alfabeto[d(g)]; };
		std::vector<std::string> password;
		char inizio[8];
		for (int i = 0; i < 20000; i++) {
			std::string p;
			ogni_classe(8, minuscola | maiuscola | cifra | simbolo, inizio,
			    lato, estrai, [&](std::string_view s) { p += s; });
			ASSERT_EQ(p.size(), 8u);
			password.push_back(p);
		}
		confronto r = chi_quadro_classi(password);
		EXPECT_EQ(r.senza, 0) << lato;
		EXPECT_LT(r.chi, soglia_classi(r.gradi)) << lato;
	}
}

} // namespace
