// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "messaggi.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "piattaforma.hpp"
#include "unicode.hpp"

namespace {

// The message being said. Room for a name of the longest a command line
// takes (128 KiB on Linux) even if every byte of it is shown as \xNN:
// pages never written cost nothing.
char linea[(1 << 19) + 1024];
// Bytes of `linea` in use: vriga() sets it to the prefix's length, continua() moves it forward,
// manda() sets it back to 0.
std::size_t usata;

// Appends formatted text to the pending message. If the text does not fit, it is cut and not
// overflowed.
void continua(const char* formato, std::va_list a)
{
	std::size_t posto = sizeof linea - usata;
	// vsnprintf writes at most `posto` bytes, its closing NUL among them, but returns the full
	// length. So `usata` grows by at most `posto - 1`, and a negative result (an encoding error)
	// adds nothing.
	int n = std::vsnprintf(linea + usata, posto, formato, a);
	if (n > 0)
		usata += std::min(static_cast<std::size_t>(n), posto - 1);
}

} // namespace

void vriga(const char* formato, std::va_list a)
{
	const char nome[] = "velmora: ";
	// The prefix's length without its NUL, 9, so the text that follows starts right after the
	// space. Anything still pending is dropped.
	std::memcpy(linea, nome, usata = sizeof nome - 1);
	continua(formato, a);
}

void riga(const char* formato, ...)
{
	std::va_list a;
	va_start(a, formato);
	vriga(formato, a);
	va_end(a);
}

void aggiungi(const char* formato, ...)
{
	std::va_list a;
	va_start(a, formato);
	continua(formato, a);
	va_end(a);
}

// Copies each whole UTF-8 character that is no control or invisible character. Any other byte,
// including a byte that is not valid UTF-8, is shown on its own as \xNN: an escape byte becomes
// `\x1B`, and the loop moves on by one byte.
void aggiungi_nome(const char* nome)
{
	std::string_view resto = nome;
	while (!resto.empty()) {
		char32_t c = 0;
		std::size_t n = unicode::decodifica(resto, c);
		unicode::genere g = unicode::genere_di(c);
		if (n && g != unicode::genere::controllo &&
		    g != unicode::genere::invisibile) {
			aggiungi("%.*s", static_cast<int>(n), resto.data());
		} else {
			aggiungi("\\x%02X",
			    static_cast<unsigned>(static_cast<unsigned char>(resto[0])));
			n = 1;
		}
		resto.remove_prefix(n);
	}
}

// The message's length so far, with the prefix counted.
std::size_t lunga()
{
	return usata;
}

// After this, aggiungi() without a new riga() writes a line with no prefix.
void manda()
{
	segnala(std::string_view(linea, usata));
	usata = 0;
}

void avvisa(const char* formato, ...)
{
	std::va_list a;
	va_start(a, formato);
	vriga(formato, a);
	va_end(a);
	manda();
}

// std::exit flushes the C library's streams before the process ends with `stato`.
void esci(int stato)
{
	trattieni(premere);
	std::exit(stato);
}

void fallisci(const char* formato, ...)
{
	std::va_list a;
	va_start(a, formato);
	vriga(formato, a);
	va_end(a);
	manda();
	esci(1);
}

// Known causes are string literals. Any other is written into `ignota`, for example 9999 as
// "errore di sistema 9999", and the next unknown cause overwrites it.
const char* causa(int errore)
{
	// The user reads Italian: every cause that opening or reading a file
	// and writing a standard stream can meet gets its own words, any other
	// its number.
	static char ignota[40];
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
	std::snprintf(ignota, sizeof ignota, "errore di sistema %d", errore);
	return ignota;
}
