// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "uscita.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
		fallisci("impossibile scrivere sullo standard output", errno);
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

void avvisa(const char* testo)
{
	segnala(std::string("velmora: ") + testo);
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

const char* causa(int errore)
{
	// The user reads Italian: every cause that opening or reading a file
	// and writing a standard stream can meet gets its own words, any other
	// its number.
	static char numero[40];
	switch (errore) {
	case ENOENT: return "file inesistente";
	case EISDIR: return "si tratta di una cartella";
	case EIO: return "errore di ingresso/uscita";
	case EBADF: return "descrittore chiuso o non valido";
	case EACCES: return "permesso negato";
	case EPERM: return "operazione non permessa";
	case EINVAL: return "operazione non valida su questo file";
	case ENOMEM: return "memoria insufficiente";
	case ENOSPC: return "spazio esaurito sul dispositivo";
	case EFBIG: return "file troppo grande";
	case ENOTDIR: return "nel percorso un file al posto di una cartella";
	case ENAMETOOLONG: return "nome troppo lungo";
	case ENXIO: return "dispositivo inesistente";
	case ENODEV: return "dispositivo non leggibile";
	case EMFILE: return "troppi file aperti dal programma";
	case ENFILE: return "troppi file aperti nel sistema";
	case EBUSY: return "file o dispositivo occupato";
	case EAGAIN: return "file non pronto, riprovare";
	case EINTR: return "lettura interrotta";
	case EFAULT: return "indirizzo non valido";
	case EROFS: return "file system di sola lettura";
#ifdef ELOOP
	case ELOOP: return "troppi collegamenti simbolici (un ciclo?)";
#endif
#ifdef EOVERFLOW
	case EOVERFLOW: return "file troppo grande per il sistema";
#endif
#ifdef ETXTBSY
	case ETXTBSY: return "file in uso";
#endif
#ifdef EOPNOTSUPP
	case EOPNOTSUPP: return "operazione non supportata su questo file";
#endif
#ifdef ESTALE
	case ESTALE: return "file di rete scaduto";
#endif
#ifdef EDQUOT
	case EDQUOT: return "quota del disco superata";
#endif
	}
	std::snprintf(numero, sizeof numero, "errore di sistema %d", errore);
	return numero;
}

void fallisci(const char* perche, int errore)
{
	segnala(std::string("velmora: ") + perche + ": " + causa(errore));
	esci(1);
}
