// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "uscita.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "piattaforma.hpp"

namespace {

char buffer[1 << 16];
std::size_t pieno;

} // namespace

void svuota()
{
	std::size_t n = pieno;
	// Emptied first, so that the error path cannot try to write it again.
	pieno = 0;
	if (n > 0 && !emetti(buffer, n))
		fallisci("impossibile scrivere sullo standard output", errno);
	// Once written, the passwords need not stay here.
	cancella(buffer, n);
}

void scrivi(char c)
{
	if (pieno == sizeof buffer)
		svuota();
	buffer[pieno++] = c;
}

void scrivi(std::string_view testo)
{
	for (char c : testo)
		scrivi(c);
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

void avvisa(const char* testo)
{
	std::fprintf(stderr, "velmora: %s\n", testo);
}

void esci(int stato)
{
	trattieni(premere);
	std::exit(stato);
}

void fallisci(const char* perche)
{
	avvisa(perche);
	esci(1);
}

void fallisci(const char* perche, int errore)
{
	// The user reads Italian: the causes that standard streams meet in
	// practice get their own words, any other its number.
	const char* causa = nullptr;
	switch (errore) {
	case EISDIR: causa = "si tratta di una cartella"; break;
	case EIO: causa = "errore di ingresso/uscita"; break;
	case EBADF: causa = "descrittore chiuso o non valido"; break;
	case EACCES: causa = "permesso negato"; break;
	case EINVAL: causa = "operazione non valida su questo file"; break;
	case ENOMEM: causa = "memoria insufficiente"; break;
	case ENOSPC: causa = "spazio esaurito sul dispositivo"; break;
	case EFBIG: causa = "file troppo grande"; break;
#ifdef EDQUOT
	case EDQUOT: causa = "quota del disco superata"; break;
#endif
	}
	if (causa)
		std::fprintf(stderr, "velmora: %s: %s\n", perche, causa);
	else
		std::fprintf(stderr, "velmora: %s: errore di sistema %d\n", perche,
		    errore);
	esci(1);
}
