// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "genera.hpp"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "alfabeto_noto.hpp"
#include "piattaforma.hpp"

namespace {

struct estrazioni {
	std::vector<int> draws;
	char atteso;
	std::size_t consumate;
};

void PrintTo(const estrazioni& e, std::ostream* os)
{
	*os << testing::PrintToString(e.draws);
}

class genera_tabella : public testing::TestWithParam<estrazioni> {};

// Feeds the given draws one by one and checks the character and how many
// draws it took.
TEST_P(genera_tabella, carattere_e_estrazioni_consumate)
{
	const estrazioni& e = GetParam();
	std::size_t i = 0;
	std::int32_t c = genera([&] {
		EXPECT_LT(i, e.draws.size()) << "more draws than expected";
		return i < e.draws.size() ? e.draws[i++] : 0;
	});
	EXPECT_EQ(c, e.atteso);
	EXPECT_EQ(i, e.consumate);
}

const estrazioni tabella[] = {
    {{0, 250 * 35}, '#', 2},
    {{250 * 35 - 1, 250 * 38 + 249}, '&', 2},
    {{250 * 39, 250 * 47 + 249, 250 * 48}, '0', 3},
    {{250 * 57 + 249}, '9', 1},
    {{250 * 58, 250 * 63 + 249, 250 * 64}, '@', 3},
    {{250 * 90 + 249}, 'Z', 1},
    {{250 * 91, 250 * 96 + 249, 250 * 97}, 'a', 3},
    {{250 * 122}, 'z', 1},
    {{250 * 123, 32767, 250 * 122 + 249}, 'z', 3},
};

INSTANTIATE_TEST_SUITE_P(estrazioni, genera_tabella, testing::ValuesIn(tabella));

TEST(genera, ogni_carattere_da_esattamente_250_estrazioni)
{
	// Over every possible draw, the accepted ones map onto the alphabet
	// and nothing else, 250 draws to a character.
	std::map<std::int32_t, int> conti;
	for (int d = 0; d <= massimo_estrazione; d++) {
		bool rifiutata = false;
		std::int32_t c = genera([&, primo = true]() mutable {
			if (primo) {
				primo = false;
				return d;
			}
			rifiutata = true;
			return 250 * 'a';
		});
		if (!rifiutata)
			conti[c]++;
	}
	std::string visti;
	for (auto [c, n] : conti) {
		visti += static_cast<char>(c);
		EXPECT_EQ(n, 250) << "character " << c;
	}
	EXPECT_EQ(visti, alfabeto);
}

TEST(genera, sorgente_vera_uniforme_sull_alfabeto)
{
	std::size_t conti[256] = {};
	for (int i = 0; i < 10'000'000; i++) {
		std::int32_t c = genera();
		ASSERT_NE(alfabeto.find(static_cast<char>(c)), alfabeto.npos) << c;
		conti[c]++;
	}
	EXPECT_LT(chi_quadro(conti), soglia_chi_quadro);
}

TEST(filtra, come_genera_sulle_stesse_estrazioni)
{
	// Every possible draw in order, then pseudo-random ones, some of them
	// with the top bit set that a draw must drop.
	std::vector<unsigned char> caso;
	for (int d = 0; d <= massimo_estrazione; d++) {
		caso.push_back(static_cast<unsigned char>(d & 0xff));
		caso.push_back(static_cast<unsigned char>(d >> 8 | (d % 3 == 0) << 7));
	}
	std::mt19937 g(20261214);
	for (int i = 0; i < 1 << 17; i++)
		caso.push_back(static_cast<unsigned char>(g()));
	std::size_t n = caso.size() / 2;

	std::string filtrati(n, '\0');
	filtrati.resize(filtra(caso.data(), n, filtrati.data()));

	std::string uno_a_uno;
	std::size_t i = 0;
	auto estrai = [&] { return estrazione(caso.data() + 2 * i++); };
	// Characters that genera() completes before the draws run out; past
	// them it gets a made-up draw that ends the loop.
	for (;;) {
		std::int32_t c =
		    genera([&] { return i < n ? estrai() : (i++, 250 * 'a'); });
		if (i > n)
			break;
		uno_a_uno += static_cast<char>(c);
	}
	EXPECT_EQ(filtrati, uno_a_uno);
}

TEST(estrazione, quindici_bit_pari_dalla_sorgente_vera)
{
	// Each of the 15 bits is set in half of the draws, give or take far
	// more than chance allows (the spread is 0.0005); nothing lies above
	// the largest draw.
	std::vector<unsigned char> caso(2'000'000);
	ASSERT_TRUE(casuali(caso.data(), caso.size()));
	std::size_t n = caso.size() / 2;
	std::size_t uni[15] = {};
	for (std::size_t i = 0; i < n; i++) {
		int d = estrazione(caso.data() + 2 * i);
		ASSERT_GE(d, 0);
		ASSERT_LE(d, massimo_estrazione);
		for (int b = 0; b < 15; b++)
			uni[b] += static_cast<std::size_t>(d >> b & 1);
	}
	for (int b = 0; b < 15; b++)
		EXPECT_NEAR(static_cast<double>(uni[b]), static_cast<double>(n) / 2.0,
		    static_cast<double>(n) / 100.0)
		    << "bit " << b;
}

TEST(genera, sorgente_vera_senza_ripetizioni)
{
	// A block of random bytes used twice would repeat the characters made
	// from it; by chance, 32 characters never recur.
	std::string s;
	for (int i = 0; i < 200'000; i++)
		s += static_cast<char>(genera());
	EXPECT_EQ(s.find(s.substr(0, 32), 1), std::string::npos);
	EXPECT_EQ(s.find(s.substr(100'000, 32), 100'001), std::string::npos);
}

} // namespace
