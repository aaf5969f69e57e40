// The system services on Linux: getrandom(2), write(2) and the terminal
// through /dev/tty.

#include "piattaforma.hpp"

#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <sys/random.h>
#include <termios.h>
#include <unistd.h>

bool casuali(unsigned char* buf, std::size_t n)
{
	while (n > 0) {
		// Large requests can be cut short by a signal; ask again for the
		// rest.
		ssize_t r = getrandom(buf, n, 0);
		if (r < 0) {
			if (errno == EINTR)
				continue;
			return false;
		}
		buf += r;
		n -= static_cast<std::size_t>(r);
	}
	return true;
}

bool emetti(const char* buf, std::size_t n)
{
	while (n > 0) {
		ssize_t r = write(STDOUT_FILENO, buf, n);
		if (r < 0) {
			if (errno == EINTR)
				continue;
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

namespace {

// What the signal handler needs to put the terminal back.
volatile sig_atomic_t terminale = -1;
termios salvato;

const int segnali[] = {SIGHUP, SIGINT, SIGTERM};

void ripristina()
{
	// TCSAFLUSH also drops the rest of a key that sends several bytes (an
	// arrow, a function key), so that none of it reaches the shell.
	if (terminale >= 0)
		tcsetattr(terminale, TCSAFLUSH, &salvato);
}

extern "C" void interrotto(int n)
{
	ripristina();
	// End as the signal would have ended a program that never caught it.
	std::signal(n, SIG_DFL);
	std::raise(n);
}

// Keeps the terminal in key-at-a-time mode for its lifetime, and the
// signals that could end the wait on a handler that restores it first.
struct grezzo {
	struct sigaction prima[std::size(segnali)];
	bool attivo = false;

	explicit grezzo(int fd)
	{
		if (tcgetattr(fd, &salvato) != 0)
			return;
		// The handlers go in before the settings change, so that no signal
		// can find the terminal changed and nothing to restore it.
		struct sigaction sa = {};
		sa.sa_handler = interrotto;
		sigemptyset(&sa.sa_mask);
		for (int s : segnali)
			sigaddset(&sa.sa_mask, s);
		for (std::size_t i = 0; i < std::size(segnali); i++) {
			sigaction(segnali[i], nullptr, &prima[i]);
			// A signal the parent chose to ignore (nohup, a job started
			// in the background) stays ignored.
			if (prima[i].sa_handler != SIG_IGN)
				sigaction(segnali[i], &sa, nullptr);
		}
		terminale = fd;
		attivo = true;

		termios t = salvato;
		// No line editing and no echo: one key is the whole answer and
		// is not shown. ISIG and IXON off make Ctrl-C, Ctrl-Z and Ctrl-S
		// keys like any other; IEXTEN off does the same for Ctrl-V.
		t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
		t.c_iflag &= ~static_cast<tcflag_t>(IXON);
		t.c_cc[VMIN] = 1;
		t.c_cc[VTIME] = 0;
		// TCSAFLUSH discards what was typed ahead: the wait takes a key
		// pressed after the prompt.
		tcsetattr(fd, TCSAFLUSH, &t);
	}

	~grezzo()
	{
		if (!attivo)
			return;
		ripristina();
		terminale = -1;
		for (std::size_t i = 0; i < std::size(segnali); i++)
			sigaction(segnali[i], &prima[i], nullptr);
	}

	grezzo(const grezzo&) = delete;
	grezzo& operator=(const grezzo&) = delete;
};

} // namespace

void tasto()
{
	// The key comes from the terminal itself, not from standard input,
	// which may be a file or hold what is left of the answers. Without a
	// controlling terminal (cron, a service) there is nobody to wait for.
	int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
	if (fd < 0)
		return;
	{
		grezzo g(fd);
		if (g.attivo) {
			// Big enough for a whole multi-byte key in one read.
			char k[32];
			while (read(fd, k, sizeof k) < 0 && errno == EINTR)
				;
		}
	}
	close(fd);
}
