// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The system services on Windows: BCryptGenRandom, the C runtime's
// low-level write, and the console through _getch.

#include "piattaforma.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <windows.h>

#include <bcrypt.h>
#include <conio.h>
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

bool cartella(const char* nome)
{
	DWORD a = GetFileAttributesA(nome);
	return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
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
