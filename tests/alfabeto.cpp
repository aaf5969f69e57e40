// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "alfabeto.hpp"

double chi_quadro(const std::size_t (&conti)[256])
{
	double totale = 0;
	// Only the bytes of the alphabet are summed, so counts at any other byte value never enter the
	// total or the result.
	for (char c : alfabeto)
		totale += static_cast<double>(conti[static_cast<unsigned char>(c)]);
	// With no counts at all, atteso is 0 and every term becomes 0/0, so the result is NaN.
	double atteso = totale / static_cast<double>(alfabeto.size());
	double chi = 0;
	for (char c : alfabeto) {
		double d = static_cast<double>(conti[static_cast<unsigned char>(c)]) -
		    atteso;
		chi += d * d / atteso;
	}
	return chi;
}
