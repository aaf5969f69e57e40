// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "alfabeto_noto.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

std::size_t quale_classe(char c)
{
	return c >= 'a' && c <= 'z' ? 0
	    : c >= 'A' && c <= 'Z'  ? 1
	    : c >= '0' && c <= '9'  ? 2
	                            : 3;
}

double chi_quadro(const std::size_t (&conti)[256])
{
	double totale = 0;
	for (char c : alfabeto)
		totale += static_cast<double>(conti[static_cast<unsigned char>(c)]);
	double atteso = totale / static_cast<double>(alfabeto.size());
	double chi = 0;
	for (char c : alfabeto) {
		double d = static_cast<double>(conti[static_cast<unsigned char>(c)]) -
		    atteso;
		chi += d * d / atteso;
	}
	return chi;
}

confronto chi_quadro_classi(const std::vector<std::string>& password)
{
	// Weight of each class by its size: the symbol class holds the five characters #$%&@.
	const double lato[4] = {26, 26, 10, 5};
	std::map<std::vector<int>, double> attesi, visti;
	double totale = 0;
	// Enumerates every (a, b, c, d) with each count at least 1 and summing to 8, so a runs up to
	// 5; for example a=5, b=1, c=1 gives d=1.
	for (int a = 1; a <= 5; a++)
		for (int b = 1; a + b <= 6; b++)
			for (int c = 1; a + b + c <= 7; c++) {
				int d = 8 - a - b - c;
				// tgamma(n+1) is n!, so p counts the passwords with these class counts; (5,1,1,1)
				// gives 8!/5! = 336 times 26^6·10·5.
				double p = std::tgamma(9) /
				    (std::tgamma(a + 1) * std::tgamma(b + 1) *
				        std::tgamma(c + 1) * std::tgamma(d + 1)) *
				    std::pow(lato[0], a) * std::pow(lato[1], b) *
				    std::pow(lato[2], c) * std::pow(lato[3], d);
				attesi[{a, b, c, d}] = p;
				totale += p;
			}
	// gradi starts at -1 because the expected counts are scaled to the same total n, which costs
	// one degree of freedom.
	confronto r = {0, -1, 0};
	for (const std::string& p : password) {
		std::vector<int> conti(4);
		for (char ch : p)
			conti[quale_classe(ch)]++;
		if (std::count(conti.begin(), conti.end(), 0) > 0)
			r.senza++;
		// A password that misses a class lands on a key absent from attesi, so it is left out of
		// the sum and shows only in senza.
		visti[conti]++;
	}
	double n = static_cast<double>(password.size());
	double att_pochi = 0, vis_pochi = 0;
	for (auto& [k, p] : attesi) {
		double e = p / totale * n, o = visti[k];
		// Cells expected fewer than 5 times are pooled into one cell, added after the loop.
		if (e < 5) {
			att_pochi += e;
			vis_pochi += o;
			continue;
		}
		r.chi += (o - e) * (o - e) / e;
		r.gradi++;
	}
	if (att_pochi > 0) {
		r.chi += (vis_pochi - att_pochi) * (vis_pochi - att_pochi) / att_pochi;
		r.gradi++;
	}
	return r;
}

double soglia_classi(int gradi)
{
	double g = gradi, h = 2 / (9 * g);
	// Wilson and Hilferty with z = 6; for gradi 10, h≈0.0222, the cube is about 6.56, and the
	// bound is about 65.6.
	return g * std::pow(1 - h + 6 * std::sqrt(h), 3);
}

std::vector<std::string> forzate(std::size_t quante)
{
	const std::string classi[4] = {"abcdefghijklmnopqrstuvwxyz",
	    "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789", "#$%&@"};
	// A fixed seed gives the same passwords on every run.
	std::mt19937_64 g(12345);
	auto uno = [&](std::string_view s) {
		return s[std::uniform_int_distribution<std::size_t>(0, s.size() - 1)(g)];
	};
	std::vector<std::string> r;
	for (std::size_t i = 0; i < quante; i++) {
		std::string p(8, ' ');
		for (char& ch : p)
			ch = uno(alfabeto);
		std::size_t posti[] = {0, 1, 2, 3, 4, 5, 6, 7};
		// The first four shuffled positions each get one character of their class, over the free
		// draw.
		std::shuffle(std::begin(posti), std::end(posti), g);
		for (std::size_t k = 0; k < 4; k++)
			p[posti[k]] = uno(classi[k]);
		r.push_back(p);
	}
	return r;
}
