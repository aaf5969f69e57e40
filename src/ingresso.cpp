// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "ingresso.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "messaggi.hpp"
#include "piattaforma.hpp"

namespace {

char buffer[1 << 16];
std::size_t letti, dati;
bool iniziata;
// The end of input has been read. A terminal gives it once for each
// Ctrl-D (Ctrl-Z Enter in a Windows console), and would wait for more
// if read again: the end is kept, as the C library keeps it.
bool finita;

// The next bytes of input after `gia` bytes of the buffer, or none at the
// end.
std::size_t leggi_altri(std::size_t gia)
{
	if (finita)
		return 0;
	std::size_t n;
	if (!ricevi(buffer + gia, sizeof buffer - gia, n))
		fallisci("impossibile leggere lo standard input: %s", causa(errno));
	finita = n == 0;
	return n;
}

// The marks that editors put at the start of a text file: Notepad's
// "UTF-8 con BOM", and UTF-16 in either byte order (what PowerShell 5.1's
// `>` writes).
const char utf8[] = "\xEF\xBB\xBF";
const char utf16_le[] = "\xFF\xFE";
const char utf16_be[] = "\xFE\xFF";

// True when the bytes read so far are the first bytes of `marchio`, but not
// yet all of it.
bool a_meta(const char* marchio)
{
	std::size_t n = std::strlen(marchio);
	return letti < n && std::memcmp(buffer, marchio, letti) == 0;
}

bool comincia(const char* marchio)
{
	std::size_t n = std::strlen(marchio);
	return letti >= n && std::memcmp(buffer, marchio, n) == 0;
}

[[noreturn]] void non_testo()
{
	fallisci("input in UTF-16 o con byte nulli; salvarlo come testo "
	         "(ANSI o UTF-8)");
}

// The first read of the input, continued while what came could still be
// the start of a mark. None of those bytes can begin an answer, so waiting
// for the rest of them never holds up a real one.
void inizia()
{
	iniziata = true;
	letti = leggi_altri(0);
	while (letti > 0 &&
	    (a_meta(utf8) || a_meta(utf16_le) || a_meta(utf16_be))) {
		std::size_t n = leggi_altri(letti);
		if (n == 0)
			break;
		letti += n;
	}
	if (comincia(utf16_le) || comincia(utf16_be))
		non_testo();
	dati = comincia(utf8) ? std::strlen(utf8) : 0;
}

} // namespace

int prossimo()
{
	if (!iniziata)
		inizia();
	if (dati == letti) {
		letti = leggi_altri(0);
		dati = 0;
		if (letti == 0)
			return EOF;
	}
	// A NUL never belongs to a typed answer; it is how UTF-16 (and
	// UTF-32) look to a reader of bytes, between every two characters.
	if (buffer[dati] == '\0')
		non_testo();
	return static_cast<unsigned char>(buffer[dati++]);
}
