// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The closing key wait on Linux: the terminal in key-at-a-time mode, given
// back on every signal that stops or ends the program and taken again when
// it continues; from the background it is changed only to give the user's
// settings back.

#include "piattaforma.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// What the signal handlers share with the wait. Only the handlers and the
// wait, with every signal blocked, change it.
int terminale = -1;
// True from the moment key-at-a-time mode is put in force by us until the
// user's settings are given back.
volatile sig_atomic_t preso = 0;
// The user's settings, to give back, and ours, made from them.
termios salvato, grezzo;

bool in_primo_piano(int fd)
{
	return tcgetpgrp(fd) == getpgrp();
}

bool uguali(const termios& a, const termios& b)
{
	return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
	    a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
	    std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Changes the terminal's settings, only from the foreground. The check
// before a change is not enough: a stop and a `bg` may come between the
// two, and a change made from the background would leave the user's shell
// without echo. So SIGTTOU is let through for the change alone: the
// kernel then refuses it from the background, and its handler, which does
// nothing, makes it fail instead of stopping the program.
bool cambia(int quando, const termios& t)
{
	sigset_t ttou, prima;
	sigemptyset(&ttou);
	sigaddset(&ttou, SIGTTOU);
	sigprocmask(SIG_UNBLOCK, &ttou, &prima);
	bool fatto = tcsetattr(terminale, quando, &t) == 0;
	sigprocmask(SIG_SETMASK, &prima, nullptr);
	return fatto;
}

// Puts key-at-a-time mode in force, from the foreground only: in the
// background the shell's line editor owns the terminal.
void prendi(int quando)
{
	termios ora;
	if (!in_primo_piano(terminale) || tcgetattr(terminale, &ora) != 0)
		return;
	// Settings that are not ours are the user's: at the start, or those
	// that the shell put back while the program was stopped.
	if (!preso || !uguali(ora, grezzo)) {
		salvato = ora;
		grezzo = ora;
		// No line editing and no echo: one key is the whole answer
		// and is not shown. ISIG and IXON off make Ctrl-C, Ctrl-Z and
		// Ctrl-S keys like any other; IEXTEN off does the same for
		// Ctrl-V.
		grezzo.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
		grezzo.c_iflag &= ~static_cast<tcflag_t>(IXON);
		grezzo.c_cc[VMIN] = 1;
		grezzo.c_cc[VTIME] = 0;
	}
	// Every signal that could look at preso is blocked here.
	if (cambia(quando, grezzo))
		preso = 1;
}

// Gives the user's settings back. TCSAFLUSH also drops the rest of a key
// that sends several bytes (an arrow, a function key), so that none of it
// reaches the shell. From the background the change is made only while
// our own settings are still exactly in force: a shell that does not
// repair the terminal when its job stops (dash, zsh without its line
// editor) would otherwise be left without echo, while settings that the
// shell or the user put in force since are theirs and stay. The kernel
// lets a process in the background change them while SIGTTOU is blocked,
// as it is here: every caller blocks every signal. preso is cleared only
// once the user's settings are back, so that a later prendi() never
// saves ours as theirs.
void lascia()
{
	if (!preso)
		return;
	if (in_primo_piano(terminale) && cambia(TCSAFLUSH, salvato)) {
		preso = 0;
		return;
	}
	termios ora;
	if (tcgetattr(terminale, &ora) == 0 && uguali(ora, grezzo) &&
	    tcsetattr(terminale, TCSANOW, &salvato) == 0)
		preso = 0;
}

// Signals whose default action is to do nothing.
bool innocuo(int s)
{
	return s == SIGCHLD || s == SIGURG || s == SIGWINCH;
}

// From a handler of signal s: gives s its default action and lets it act
// here, as on a program that never caught it, so that the parent sees
// which signal it was. The handler's own action is kept in `nostra`.
void come_senza_gestore(int s, struct sigaction* nostra)
{
	struct sigaction sa = {};
	sa.sa_handler = SIG_DFL;
	sigaction(s, &sa, nostra);
	// Held while the handler blocks it; unblocked, it acts at once.
	raise(s);
	sigset_t solo;
	sigemptyset(&solo);
	sigaddset(&solo, s);
	sigprocmask(SIG_UNBLOCK, &solo, nullptr);
}

// The handlers have C language linkage, as the C library's handler type
// asks, and are static: no name of theirs leaves this file.
extern "C" {

static void termina(int s)
{
	lascia();
	come_senza_gestore(s, nullptr);
}

static void sospendi(int)
{
	int e = errno;
	lascia();
	struct sigaction nostra;
	// Stops here. When the program is continued, the handler of SIGCONT,
	// held back until this one returns, takes the terminal again.
	come_senza_gestore(SIGTSTP, &nostra);
	sigset_t solo;
	sigemptyset(&solo);
	sigaddset(&solo, SIGTSTP);
	sigprocmask(SIG_BLOCK, &solo, nullptr);
	sigaction(SIGTSTP, &nostra, nullptr);
	// The kernel drops the stop of a process group with no parent in
	// the session to continue it (the program started as its session's
	// leader: by a terminal window, ssh -t, exec). Then nothing stopped
	// and no SIGCONT comes: the wait goes on, and needs its mode again.
	// After a real stop this comes before the SIGCONT handler, and
	// either may be first to take the terminal; both check the
	// foreground.
	prendi(TCSANOW);
	errno = e;
}

static void riprendi(int)
{
	int e = errno;
	prendi(TCSANOW);
	errno = e;
}

// Its only task is to interrupt what the kernel refuses to a process in
// the background: a read of the terminal (SIGTTIN), so that the wait sees
// that it is no longer in the foreground; a change of its settings
// (SIGTTOU), so that the change fails instead of stopping the program.
static void dallo_sfondo(int) {}

} // extern "C"

// Holds the terminal in key-at-a-time mode for its lifetime, with every
// signal that could end or stop the program on a handler that gives the
// terminal back first.
struct attesa {
	struct sigaction prima[NSIG];
	bool gestito[NSIG] = {};
	sigset_t tutti, fuori;

	explicit attesa(int fd)
	{
		sigfillset(&tutti);
		// Nothing may find the terminal half changed.
		sigprocmask(SIG_BLOCK, &tutti, &fuori);
		struct sigaction sa = {};
		sigfillset(&sa.sa_mask);
		// Without SA_RESTART: a read of the terminal interrupted by
		// SIGCONT or SIGTTIN comes back to the loop, which looks again
		// at who owns the terminal, and a change of its settings
		// refused with SIGTTOU fails.
		sa.sa_flags = 0;
		for (int s = 1; s < NSIG; s++) {
			if (s == SIGKILL || s == SIGSTOP || innocuo(s))
				continue;
			if (sigaction(s, nullptr, &prima[s]) != 0)
				continue; // numbers the C library keeps for itself
			// A signal that the parent chose to ignore (nohup, a job
			// started in the background) stays ignored. SIGTTOU is
			// taken all the same: ignored, it would let a change of
			// the settings through from the background, and its
			// handler neither stops nor ends the program.
			if (prima[s].sa_handler == SIG_IGN && s != SIGTTOU)
				continue;
			bool sfondo = s == SIGTTIN || s == SIGTTOU;
			sa.sa_handler = s == SIGTSTP ? sospendi
			    : s == SIGCONT           ? riprendi
			    : sfondo                 ? dallo_sfondo
			                             : termina;
			gestito[s] = sigaction(s, &sa, nullptr) == 0;
		}
		terminale = fd;
		// TCSAFLUSH discards what was typed ahead: the wait takes a key
		// pressed after the prompt.
		prendi(TCSAFLUSH);
		sigprocmask(SIG_SETMASK, &fuori, nullptr);
	}

	~attesa()
	{
		sigprocmask(SIG_BLOCK, &tutti, nullptr);
		lascia();
		for (int s = 1; s < NSIG; s++)
			if (gestito[s])
				sigaction(s, &prima[s], nullptr);
		terminale = -1;
		// A signal that came meanwhile now has its usual effect, with
		// the terminal already given back.
		sigprocmask(SIG_SETMASK, &fuori, nullptr);
	}

	attesa(const attesa&) = delete;
	attesa& operator=(const attesa&) = delete;
};

} // namespace

void tasto()
{
	// The passwords and the prompt are on the user's screen only when
	// standard output is a terminal; otherwise (a file, a pager) the wait
	// would hang behind a prompt nobody sees, or fight the pager for the
	// keyboard.
	if (!isatty(STDOUT_FILENO))
		return;
	// The key comes from the terminal itself, not from standard input,
	// which may be a file or hold what is left of the answers. Without a
	// controlling terminal (cron, a service) there is nobody to wait for.
	int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
	if (fd < 0)
		return;
	// In the background the keyboard belongs to another job: there is
	// nobody at the key, and the terminal's settings are not ours to read
	// or change.
	if (in_primo_piano(fd)) {
		attesa a(fd);
		// Big enough for a whole multi-byte key in one read.
		char k[32];
		while (in_primo_piano(fd) && read(fd, k, sizeof k) < 0 &&
		    errno == EINTR)
			;
	}
	close(fd);
}
