// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "uscita.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "messaggi.hpp"
#include "piattaforma.hpp"

namespace {

char buffer[capienza];
std::size_t pieno;

} // namespace

void svuota()
{
	std::size_t n = pieno;
	// Emptied first, so that the error path cannot try to write it again.
	pieno = 0;
	if (n > 0 && !emetti(buffer, n))
		fallisci("impossibile scrivere sullo standard output: %s",
		    causa(errno));
	// Once written, the passwords need not stay here.
	cancella(buffer, n);
}

std::string_view trattenuto()
{
	return std::string_view(buffer, pieno);
}

void scarta()
{
	cancella(buffer, pieno);
	pieno = 0;
}

void scrivi(char c)
{
	if (pieno == sizeof buffer)
		svuota();
	buffer[pieno++] = c;
}

void scrivi(std::string_view testo)
{
	while (!testo.empty()) {
		if (pieno == sizeof buffer)
			svuota();
		std::size_t k = std::min(testo.size(), sizeof buffer - pieno);
		std::memcpy(buffer + pieno, testo.data(), k);
		pieno += k;
		testo.remove_prefix(k);
	}
}

// Not inlined: the array must lie below the caller's frame, where the
// frames of the writing were. On Windows the C runtime's text-mode write
// turns line feeds into carriage return and line feed in a buffer on its
// stack, and the passwords stay there until something overwrites them.
#ifdef _MSC_VER
__declspec(noinline)
#else
[[gnu::noinline]]
#endif
void cancella_pila()
{
	unsigned char pila[1 << 16];
	cancella(pila, sizeof pila);
}
