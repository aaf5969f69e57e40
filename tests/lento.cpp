// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Preloaded into the program by a test: every tcgetattr(3) takes a second
// longer and says so on standard error with the process's number, so that
// the test can stop the program in the window between its look at who
// owns the terminal and its change of the terminal's settings.

#include <dlfcn.h>
#include <stdio.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

extern "C" int tcgetattr(int fd, struct termios* t)
{
	using funzione = int (*)(int, struct termios*);
	auto vera = reinterpret_cast<funzione>(dlsym(RTLD_NEXT, "tcgetattr"));
	int r = vera(fd, t);
	dprintf(2, "[tcgetattr %d]\n", static_cast<int>(getpid()));
	timespec secondo = {1, 0};
	while (nanosleep(&secondo, &secondo) != 0)
		;
	return r;
}
