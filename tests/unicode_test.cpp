// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// NFC against Unicode's own conformance file, NormalizationTest.txt of the
// Unicode Character Database that the tables come from, every line of it.

#include "unicode.hpp"

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lista.hpp"

namespace {

using namespace unicode;

// The NFC of s, as the program computes it a piece at a time.
std::string nfc_di(std::string_view s)
{
	std::string forma;
	char32_t pezzo[massimo_pezzo];
	for (std::size_t n, quanti; !s.empty(); s.remove_prefix(n)) {
		n = pezzo_nfc(s, pezzo, quanti);
		if (n == 0)
			return "(non calcolabile)";
		char b[4];
		for (std::size_t i = 0; i < quanti; i++)
			forma.append(b, codifica(pezzo[i], b));
	}
	return forma;
}

// A column of the file, code points in hexadecimal, as UTF-8.
std::string utf8(const std::string& colonna, std::vector<char32_t>* punti)
{
	std::istringstream in(colonna);
	std::string s;
	for (unsigned long c; in >> std::hex >> c;) {
		char b[4];
		s.append(b, codifica(static_cast<char32_t>(c), b));
		if (punti)
			punti->push_back(static_cast<char32_t>(c));
	}
	return s;
}

// What the file says of one string: its NFC, and the program agrees; a
// string other than its NFC is not NFC for the program, nor a word a list
// may hold.
void controlla(const std::string& s, const std::string& forma, int riga)
{
	EXPECT_EQ(nfc_di(s), forma) << "line " << riga;
	char32_t c = 0;
	nfc esito = in_nfc(s, c);
	if (s == forma) {
		EXPECT_EQ(esito, nfc::si) << "line " << riga;
		return;
	}
	EXPECT_NE(esito, nfc::si) << "line " << riga;
	elenco lista;
	std::string testo = "0\n" + s + "\n";
	EXPECT_NE(giudica(testo, "-", false, lista).cosa, nullptr) << "line " << riga;
}

TEST(nfc, normalization_test)
{
	std::FILE* p = popen("bzcat '" VELMORA_NORMALIZZAZIONE "'", "r");
	ASSERT_NE(p, nullptr);
	std::string file;
	char buf[65536];
	for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
		file.append(buf, n);
	ASSERT_EQ(pclose(p), 0) << "cannot read " VELMORA_NORMALIZZAZIONE;
	std::istringstream in(file);
	// The characters of part 1, each tested there; every other is its
	// own NFC.
	std::set<char32_t> provati;
	int riga = 0, casi = 0;
	bool parte1 = false;
	for (std::string linea; std::getline(in, linea);) {
		riga++;
		if (linea.starts_with("@Part"))
			parte1 = linea.starts_with("@Part1 ");
		if (linea.empty() || linea[0] == '#' || linea[0] == '@')
			continue;
		// c1;c2;c3;c4;c5; where c2 is the NFC of c1, c2 and c3, and c4 that
		// of c4 and c5.
		std::string c[5];
		std::istringstream campi(linea);
		for (std::string& x : c)
			std::getline(campi, x, ';');
		std::vector<char32_t> primo;
		std::string s[5];
		for (int i = 0; i < 5; i++)
			s[i] = utf8(c[i], i == 0 ? &primo : nullptr);
		if (parte1)
			provati.insert(primo.at(0));
		for (int i = 0; i < 5; i++)
			controlla(s[i], s[i < 3 ? 1 : 3], riga);
		casi++;
	}
	EXPECT_GT(casi, 19000);
	for (char32_t c = 0; c < 0x110000; c++) {
		if ((c >= 0xD800 && c <= 0xDFFF) || provati.count(c))
			continue;
		char b[4];
		std::string s(b, codifica(c, b));
		ASSERT_EQ(nfc_di(s), s) << std::hex << static_cast<unsigned>(c);
		char32_t x = 0;
		ASSERT_EQ(in_nfc(s, x), nfc::si) << std::hex << static_cast<unsigned>(c);
	}
}

} // namespace
