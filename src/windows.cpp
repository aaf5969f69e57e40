// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The system services on Windows: BCryptGenRandom, the C runtime's
// low-level write, the console through _getch and WriteConsoleW, and file
// names in UTF-16.

#include "piattaforma.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <windows.h>

#include <bcrypt.h>
#include <conio.h>
#include <fcntl.h>
#include <io.h>

bool casuali(unsigned char* buf, std::size_t n)
{
	while (n > 0) {
		ULONG parte = n > ULONG_MAX ? ULONG_MAX : static_cast<ULONG>(n);
		if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, buf, parte,
		        BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
			return false;
		buf += parte;
		n -= parte;
	}
	return true;
}

namespace {

// A UTF-8 name as Windows' own, UTF-16, in room for the longest name
// Windows takes; a longer one becomes the empty name, which no file has.
wchar_t nome_largo[32768];
const wchar_t* largo(const char* nome)
{
	if (MultiByteToWideChar(CP_UTF8, 0, nome, -1, nome_largo,
	        static_cast<int>(sizeof nome_largo / sizeof *nome_largo)) == 0)
		nome_largo[0] = L'\0';
	return nome_largo;
}

bool console(HANDLE h)
{
	DWORD modo;
	return GetConsoleMode(h, &modo);
}

// The start of a character cut at the end of one write to a console,
// kept for the next write to the same stream.
struct resto {
	char b[4];
	std::size_t n;
};
resto resto_out, resto_err;

// UTF-8 text written on the console h as the characters it encodes. A
// character cut at the end of one call is kept in r for the next; the
// copies are wiped as soon as they are used, since they may be
// passphrases.
bool in_console(HANDLE h, resto& r, const char* buf, std::size_t n)
{
	char pezzo[(1 << 13) + sizeof r.b];
	wchar_t larghi[sizeof pezzo];
	bool bene = true;
	while (n > 0 && bene) {
		std::memcpy(pezzo, r.b, r.n);
		std::size_t k = r.n;
		SecureZeroMemory(r.b, sizeof r.b);
		std::size_t prendi = n < (1 << 13) ? n : (1 << 13);
		std::memcpy(pezzo + k, buf, prendi);
		k += prendi;
		buf += prendi;
		n -= prendi;
		// Where the last character begins, and whether it is whole.
		std::size_t inizio = k;
		while (inizio > 0 && k - inizio < 3 &&
		    (static_cast<unsigned char>(pezzo[inizio - 1]) & 0xC0) == 0x80)
			inizio--;
		std::size_t fine = k;
		if (inizio > 0) {
			auto p = static_cast<unsigned char>(pezzo[inizio - 1]);
			std::size_t lungo = p >= 0xF0 ? 4 : p >= 0xE0 ? 3 : p >= 0xC0 ? 2 : 1;
			if (lungo > k - (inizio - 1))
				fine = inizio - 1;
		}
		r.n = k - fine;
		std::memcpy(r.b, pezzo + fine, r.n);
		int w = MultiByteToWideChar(CP_UTF8, 0, pezzo, static_cast<int>(fine),
		    larghi, static_cast<int>(sizeof larghi / sizeof *larghi));
		for (int fatti = 0; fatti < w && bene;) {
			DWORD scritti = 0;
			bene = WriteConsoleW(h, larghi + fatti,
			           static_cast<DWORD>(w - fatti), &scritti, nullptr) &&
			    scritti > 0;
			fatti += static_cast<int>(scritti);
		}
		SecureZeroMemory(pezzo, sizeof pezzo);
		SecureZeroMemory(larghi, sizeof larghi);
	}
	if (!bene)
		errno = EIO;
	return bene;
}

bool ascii(const char* buf, std::size_t n)
{
	for (std::size_t i = 0; i < n; i++)
		if (static_cast<unsigned char>(buf[i]) >= 0x80)
			return false;
	return true;
}

} // namespace

char** in_utf8(int argc, wchar_t** argv)
{
	// A command line holds at most 32767 UTF-16 units, each at most three
	// bytes of UTF-8, and a word takes at least one unit and its space.
	static char testo[3 * 32768 + 16384];
	static char* a[16384 + 1];
	std::size_t usato = 0;
	int i = 0;
	for (; i < argc && i < 16384; i++) {
		a[i] = testo + usato;
		int n = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, a[i],
		    static_cast<int>(sizeof testo - usato), nullptr, nullptr);
		if (n <= 0) {
			a[i][0] = '\0';
			n = 1;
		}
		usato += static_cast<std::size_t>(n);
	}
	a[i] = nullptr;
	return a;
}

bool leggi_file(const char* nome, char* buf, std::size_t n, std::size_t& letti)
{
	letti = 0;
	int f = _wopen(largo(nome), _O_RDONLY | _O_BINARY);
	if (f < 0)
		return false;
	while (letti < n) {
		std::size_t resta = n - letti;
		int r = _read(f, buf + letti,
		    resta > INT_MAX ? INT_MAX : static_cast<unsigned>(resta));
		if (r < 0) {
			int causa = errno;
			_close(f);
			errno = causa;
			return false;
		}
		if (r == 0)
			break;
		letti += static_cast<std::size_t>(r);
	}
	_close(f);
	return true;
}

bool cartella(const char* nome)
{
	DWORD a = GetFileAttributesW(largo(nome));
	return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void segnala(std::string_view riga)
{
	HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
	if (console(h) && !ascii(riga.data(), riga.size()) &&
	    in_console(h, resto_err, riga.data(), riga.size())) {
		in_console(h, resto_err, "\n", 1);
		return;
	}
	std::fprintf(stderr, "%.*s\n", static_cast<int>(riga.size()),
	    riga.data());
}

bool ricevi(char* buf, std::size_t n, std::size_t& letti)
{
	// Standard input stays in text mode, as the platform's own programs
	// read it: a Ctrl-Z (byte 0x1A) ends the input there, which is how a
	// console user ends it.
	unsigned parte = n > INT_MAX ? INT_MAX : static_cast<unsigned>(n);
	for (;;) {
		int r = _read(0, buf, parte);
		if (r >= 0) {
			letti = static_cast<std::size_t>(r);
			return true;
		}
		if (errno != EINTR)
			return false;
	}
}

bool emetti(const char* buf, std::size_t n)
{
	// Bytes that are not ASCII would show on the console in its code page:
	// there they go as the characters they encode. ASCII, and anything
	// that is not the console, goes as it is.
	HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
	// Only for the console are the bytes looked at: a file or a pipe takes
	// them as they are, without a pass over each.
	if (console(h) && (resto_out.n > 0 || !ascii(buf, n)))
		return in_console(h, resto_out, buf, n);
	// Standard output stays in text mode, so every line feed reaches the
	// console or file as carriage return and line feed.
	while (n > 0) {
		unsigned parte = n > INT_MAX ? INT_MAX : static_cast<unsigned>(n);
		int r = _write(1, buf, parte);
		if (r < 0) {
			// The reader is gone: nobody is left to tell. The runtime
			// maps some of these to EINVAL, so ask the system itself.
			DWORD e = GetLastError();
			if (e == ERROR_BROKEN_PIPE || e == ERROR_NO_DATA ||
			    e == ERROR_PIPE_NOT_CONNECTED)
				std::_Exit(1);
			return false;
		}
		buf += r;
		n -= static_cast<std::size_t>(r);
	}
	return true;
}

namespace {

// Standard output is the console: what the program writes is on the screen.
bool a_schermo()
{
	DWORD modo;
	return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modo);
}

} // namespace

void tasto()
{
	// The wait lets the user read the passwords before the console window
	// closes. When standard output is not the console (a file, a pipe)
	// they are not on the screen, and nobody would see the prompt.
	if (!a_schermo())
		return;
	// Keys typed before the closing prompt are dropped: the wait takes a
	// key pressed after it. _getch reads the console itself, without echo,
	// whatever standard input is.
	HANDLE console = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
	    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
	    nullptr);
	if (console != INVALID_HANDLE_VALUE) {
		FlushConsoleInputBuffer(console);
		CloseHandle(console);
	}
	_getch();
}

void trattieni(const char* invito)
{
	// Started from Explorer, the Start menu or the Run box, the program is
	// the only process in a console window that closes when it ends, and
	// would take its passwords or its message away unread. From cmd or
	// PowerShell the shell shares the console, which stays: no wait
	// there, nor for a script.
	DWORD processi[2];
	if (GetConsoleProcessList(processi, 2) != 1 || !a_schermo())
		return;
	std::fputs(invito, stderr);
	tasto();
}

void cancella(void* p, std::size_t n)
{
	SecureZeroMemory(p, n);
}

void proteggi()
{
	// Another process of the same user can read this one's memory on
	// Windows as on any system; what is written is wiped instead.
}
