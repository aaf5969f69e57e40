// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Preloaded into the program by a test run as an ordinary user: the
// program's prctl(PR_SET_DUMPABLE, 0) does nothing, so that the test, its
// parent, may read the program's memory as only root otherwise can, and
// find there no password and no drawn character that should have been
// wiped. Every other prctl is the system's.

#include <cstdarg>

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int prctl(int opzione, ...) noexcept
{
	va_list a;
	va_start(a, opzione);
	unsigned long v[4];
	for (unsigned long& x : v)
		x = va_arg(a, unsigned long);
	va_end(a);
	if (opzione == PR_SET_DUMPABLE)
		return 0;
	return static_cast<int>(syscall(SYS_prctl, opzione, v[0], v[1], v[2], v[3]));
}
