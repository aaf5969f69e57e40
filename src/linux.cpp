// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The system services on Linux: getrandom(2), and standard input and output
// through read(2) and write(2). The terminal has a file of its own,
// linux_terminale.cpp.

#include "piattaforma.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Waits until fd is ready for `evento`. A descriptor that another program
// left non-blocking answers EAGAIN instead of waiting; that is neither the
// end of input nor an error, only a reason to wait here without spinning.
void attendi(int fd, short evento)
{
	pollfd p = {fd, evento, 0};
	while (poll(&p, 1, -1) < 0 && errno == EINTR)
		;
}

} // namespace

bool casuali(unsigned char* buf, std::size_t n)
{
	while (n > 0) {
		// Large requests can be cut short by a signal; ask again for the
		// rest.
		ssize_t r = getrandom(buf, n, 0);
		if (r < 0 && errno == EINTR)
			continue;
		// A source that answers with no bytes (a sandbox that fakes
		// success) would be asked forever: it has failed.
		if (r <= 0)
			return false;
		buf += r;
		n -= static_cast<std::size_t>(r);
	}
	return true;
}

bool leggi_file(const char* nome, char* buf, std::size_t n, std::size_t& letti)
{
	letti = 0;
	int f = open(nome, O_RDONLY | O_CLOEXEC);
	if (f < 0)
		return false;
	while (letti < n) {
		ssize_t r = read(f, buf + letti, n - letti);
		if (r < 0 && errno == EINTR)
			continue;
		if (r < 0) {
			int causa = errno;
			close(f);
			errno = causa;
			return false;
		}
		if (r == 0)
			break;
		letti += static_cast<std::size_t>(r);
	}
	close(f);
	return true;
}

void segnala(std::string_view riga)
{
	std::fprintf(stderr, "%.*s\n", static_cast<int>(riga.size()),
	    riga.data());
}

bool cartella(const char* nome)
{
	struct stat s;
	return stat(nome, &s) == 0 && S_ISDIR(s.st_mode);
}

bool ricevi(char* buf, std::size_t n, std::size_t& letti)
{
	for (;;) {
		ssize_t r = read(STDIN_FILENO, buf, n);
		if (r >= 0) {
			letti = static_cast<std::size_t>(r);
			return true;
		}
		if (errno == EAGAIN || errno == EWOULDBLOCK)
			attendi(STDIN_FILENO, POLLIN);
		else if (errno != EINTR)
			return false;
	}
}

bool emetti(const char* buf, std::size_t n)
{
	while (n > 0) {
		ssize_t r = write(STDOUT_FILENO, buf, n);
		if (r < 0) {
			if (errno == EINTR)
				continue;
			if (errno == EAGAIN || errno == EWOULDBLOCK) {
				attendi(STDOUT_FILENO, POLLOUT);
				continue;
			}
			if (errno == EPIPE) {
				// The reader is gone. A parent that ignored SIGPIPE
				// (systemd does) still gets the ending of a filter.
				std::signal(SIGPIPE, SIG_DFL);
				std::raise(SIGPIPE);
				_exit(1);
			}
			return false;
		}
		buf += r;
		n -= static_cast<std::size_t>(r);
	}
	return true;
}

void trattieni(const char*)
{
	// A terminal window outlives the programs run in it.
}

void cancella(void* p, std::size_t n)
{
	explicit_bzero(p, n);
}

void proteggi()
{
	// Not dumpable: other processes of the same user can no longer open
	// /proc/PID/mem or attach with ptrace, and no core file is written.
	prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
	// Also no core file where the system would write one for a process
	// that is not dumpable (fs.suid_dumpable = 2).
	rlimit nessuno = {0, 0};
	setrlimit(RLIMIT_CORE, &nessuno);
}
