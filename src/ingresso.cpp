// SPDX-License-Identifier: ISC
#include "ingresso.hpp"

#include <cstdio>

#include "piattaforma.hpp"

namespace {

char buffer[1 << 16];
std::size_t letti, dati;

} // namespace

int prossimo()
{
	if (dati == letti) {
		letti = ricevi(buffer, sizeof buffer);
		dati = 0;
		if (letti == 0)
			return EOF;
	}
	return static_cast<unsigned char>(buffer[dati++]);
}
