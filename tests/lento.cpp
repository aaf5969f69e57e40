// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Preloaded into the program by a test: the call that VELMORA_LENTA names
// takes a second longer and says so on standard error with the process's
// number, so that the test can stop the program inside a window it could
// otherwise never hit.
// - tcgetattr: every call, between the program's look at who owns the
//   terminal and its change of the terminal's settings.
// - tcgetpgrp: only while the program blocks SIGTSTP (setting up the wait,
//   inside its signal handlers, giving the terminal back), so that the test
//   can tell the stop handler's own look at the foreground.

#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

bool lenta(const char* nome)
{
	const char* l = getenv("VELMORA_LENTA");
	return l && strcmp(l, nome) == 0;
}

void rallenta(const char* nome)
{
	dprintf(2, "[%s %d]\n", nome, static_cast<int>(getpid()));
	timespec secondo = {1, 0};
	while (nanosleep(&secondo, &secondo) != 0)
		;
}

} // namespace

extern "C" int tcgetattr(int fd, struct termios* t)
{
	using funzione = int (*)(int, struct termios*);
	auto vera = reinterpret_cast<funzione>(dlsym(RTLD_NEXT, "tcgetattr"));
	int r = vera(fd, t);
	if (lenta("tcgetattr"))
		rallenta("tcgetattr");
	return r;
}

extern "C" pid_t tcgetpgrp(int fd)
{
	using funzione = pid_t (*)(int);
	auto vera = reinterpret_cast<funzione>(dlsym(RTLD_NEXT, "tcgetpgrp"));
	sigset_t ora;
	sigprocmask(SIG_BLOCK, nullptr, &ora);
	if (lenta("tcgetpgrp") && sigismember(&ora, SIGTSTP) == 1)
		rallenta("tcgetpgrp");
	return vera(fd);
}
