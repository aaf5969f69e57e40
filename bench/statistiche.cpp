// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// A statistical report on a sample of the program's output: how often each
// character occurs, whether neighbours are independent, whether each
// position within a password is even.
//   velmora ... | statistiche LENGTH COUNTS-FILE
// Reads the program's output on standard input, takes every password line
// of LENGTH characters, prints a Markdown report and writes the count of
// each character, with the expected count, to COUNTS-FILE for a chart.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view alfabeto =
    "#$%&0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::size_t k = alfabeto.size();

// Upper tail of the chi-square distribution with df degrees of freedom,
// by the Wilson-Hilferty approximation: ample for df of 66 and more.
double coda(double chi, double df)
{
	double z = (std::cbrt(chi / df) - (1 - 2 / (9 * df))) /
	    std::sqrt(2 / (9 * df));
	return 0.5 * std::erfc(z / std::sqrt(2.0));
}

double chi_quadro(const std::vector<double>& conti)
{
	double totale = 0;
	for (double c : conti)
		totale += c;
	double atteso = totale / static_cast<double>(conti.size());
	double chi = 0;
	for (double c : conti)
		chi += (c - atteso) * (c - atteso) / atteso;
	return chi;
}

void riga(const char* cosa, double chi, double df)
{
	std::printf("| %s | %.1f | %.0f | %.3f |\n", cosa, chi, df, coda(chi, df));
}

} // namespace

int main(int argc, char** argv)
{
	if (argc != 3) {
		std::fprintf(stderr, "usage: statistiche LENGTH COUNTS-FILE\n");
		return 2;
	}
	std::size_t lunghezza = std::stoul(argv[1]);
	std::string tutto(std::istreambuf_iterator<char>(std::cin), {});

	int indice[256];
	std::fill(std::begin(indice), std::end(indice), -1);
	for (std::size_t i = 0; i < k; i++)
		indice[static_cast<unsigned char>(alfabeto[i])] = static_cast<int>(i);

	std::vector<double> conti(k), coppie(k * k),
	    posizioni(lunghezza * k);
	std::size_t password = 0, estranei = 0;
	for (std::size_t a = 0, b; a < tutto.size(); a = b + 2) {
		b = tutto.find("\n\r", a);
		if (b == std::string::npos)
			b = tutto.size();
		std::string_view r(tutto.data() + a, b - a);
		bool tutti = r.size() == lunghezza;
		for (char c : r)
			tutti = tutti && indice[static_cast<unsigned char>(c)] >= 0;
		if (!tutti) {
			// Only the banner, the prompts and the closing line may
			// hold anything else.
			estranei++;
			continue;
		}
		password++;
		for (std::size_t i = 0; i < r.size(); i++) {
			auto c = static_cast<std::size_t>(
			    indice[static_cast<unsigned char>(r[i])]);
			conti[c]++;
			posizioni[i * k + c]++;
			if (i > 0)
				coppie[static_cast<std::size_t>(indice[static_cast<unsigned char>(
				           r[i - 1])]) * k + c]++;
		}
	}
	std::size_t caratteri = password * lunghezza;
	if (caratteri == 0) {
		std::fprintf(stderr, "statistiche: no password of %zu characters\n",
		    lunghezza);
		return 1;
	}

	double atteso = static_cast<double>(caratteri) / k;
	std::ofstream f(argv[2]);
	for (std::size_t i = 0; i < k; i++)
		f << '"' << alfabeto[i] << "\" " << conti[i] << ' ' << atteso << '\n';

	std::printf("Sample: %zu passwords of %zu characters, %zu characters; "
	            "%zu other lines (banner, prompts, closing line).\n\n",
	    password, lunghezza, caratteri, estranei);
	double minimo = conti[0], massimo = conti[0];
	for (double c : conti) {
		minimo = std::min(minimo, c);
		massimo = std::max(massimo, c);
	}
	std::printf("Each character: expected %.0f, seen %.0f to %.0f "
	            "(%+.2f%% to %+.2f%%).\n\n",
	    atteso, minimo, massimo, 100 * (minimo / atteso - 1),
	    100 * (massimo / atteso - 1));

	std::printf("| test | chi-square | degrees of freedom | p |\n");
	std::printf("| --- | ---: | ---: | ---: |\n");
	riga("the 67 characters", chi_quadro(conti), k - 1);
	riga("pairs of neighbours (67 x 67)", chi_quadro(coppie), k * k - 1);
	double peggiore = 0;
	std::size_t dove = 0;
	for (std::size_t p = 0; p < lunghezza; p++) {
		std::vector<double> v(posizioni.begin() + static_cast<long>(p * k),
		    posizioni.begin() + static_cast<long>((p + 1) * k));
		double chi = chi_quadro(v);
		if (chi > peggiore) {
			peggiore = chi;
			dove = p;
		}
	}
	std::string cosa = "each position; the least even is " +
	    std::to_string(dove + 1) + " of " + std::to_string(lunghezza);
	riga(cosa.c_str(), peggiore, k - 1);
	std::printf("\nA p far below 0.001 in any row would be a fault; the least "
	            "even of %zu positions has a lower p by chance alone.\n",
	    lunghezza);
	return 0;
}
