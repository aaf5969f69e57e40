// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The clipboard on Linux: a detached process of ours holds the text, on
// X11 (linux_appunti_x11.cpp) or Wayland (linux_appunti_wayland.cpp), and
// when the time is up the clipboard holds again what it held before, or
// nothing. Here: that process, its memory, its report and its wait.

#include "linux_appunti.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/signalfd.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace appunti {

alignas(4096) char segreto[massimo_appunti];
std::size_t lungo;

// What the clipboard held before, put back when the time is up: kept like
// the text, and only in memory that could be locked: where it cannot
// (a small `ulimit -l`), nothing of before is read, and the clipboard ends
// empty.
alignas(4096) char prima[massimo_prima];
std::size_t quanto_prima;
bool prima_bloccata;

// The most that the detached process waits on the display before it
// reports, in seconds; the caller waits a little longer for the report.
// A display that accepts and never answers (a frozen or forwarded X
// server) holds neither for ever: the process, with no caller left, ends.
constexpr unsigned attesa_massima = 20;
constexpr int attesa_chiamante = 30;

// Why the process ended at that bound, said to the caller from the
// signal's handler, which may only write.
const char* perche_tardi = "";

void tardi(int)
{
	ssize_t r = write(3, perche_tardi, std::strlen(perche_tardi));
	(void)r;
	_exit(1);
}

std::string_view testo()
{
	return std::string_view(segreto, lungo);
}

std::string_view di_prima()
{
	return std::string_view(prima, quanto_prima);
}

long adesso()
{
	timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return t.tv_sec * 1000L + t.tv_nsec / 1000000;
}

// From then on no bound: the time is the user's.
void riferisci(int esito, const char* cosa)
{
	alarm(0);
	ssize_t r = write(esito, cosa, std::strlen(cosa));
	(void)r;
	close(esito);
}

// Runs `lavoro` in a process of its own: a child of a child, in a session
// of its own, its standard streams on /dev/null and none of the caller's
// descriptors, so that a caller reading the standard output (x=$(velmora
// -k 1 16)) is not held. Returns what it reports, nullptr for "+".
template <class F>
const char* distacca(F&& lavoro, const char* lento)
{
	static char risposta[200];
	int p[2];
	if (pipe2(p, O_CLOEXEC) != 0)
		return "impossibile avviare il processo degli appunti";
	pid_t figlio = fork();
	if (figlio < 0) {
		close(p[0]);
		close(p[1]);
		return "impossibile avviare il processo degli appunti";
	}
	if (figlio == 0) {
		setsid();
		pid_t nipote = fork();
		if (nipote != 0)
			_exit(nipote < 0 ? 1 : 0);
		// A caller with its standard streams closed gave the pipe some
		// of 0-2: the report's end is moved above them first, so that
		// /dev/null, and nothing of the caller's, goes on 0-2.
		int esito = fcntl(p[1], F_DUPFD_CLOEXEC, 4);
		int nulla = open("/dev/null", O_RDWR);
		if (esito < 0 || nulla < 0 || dup2(nulla, 0) < 0 || dup2(nulla, 1) < 0 ||
		    dup2(nulla, 2) < 0 || dup3(esito, 3, O_CLOEXEC) < 0)
			_exit(1);
		// The report's descriptor is not passed on to wl-copy, whose own
		// background process would hold the caller's wait for it.
		close_range(4, ~0U, 0);
		if (chdir("/") != 0)
			_exit(1);
		perche_tardi = lento;
		std::signal(SIGALRM, tardi);
		alarm(attesa_massima);
		// A lock is not inherited across fork. The text is a secret: no
		// lock, no copy.
		if (mlock(segreto, sizeof segreto) != 0) {
			cancella(segreto, sizeof segreto);
			riferisci(3, "impossibile bloccare in memoria il testo degli appunti "
			             "(ulimit -l)");
			_exit(1);
		}
		prima_bloccata = mlock(prima, sizeof prima) == 0;
		lavoro(3);
		cancella(segreto, sizeof segreto);
		cancella(prima, sizeof prima);
		_exit(0);
	}
	close(p[1]);
	waitpid(figlio, nullptr, 0);
	std::size_t n = 0;
	pollfd q = {p[0], POLLIN, 0};
	bool scaduto = false;
	for (long fine = adesso() + attesa_chiamante * 1000L; n + 1 < sizeof risposta;) {
		long resta = fine - adesso();
		int k = resta > 0 ? poll(&q, 1, static_cast<int>(resta)) : 0;
		if (k < 0 && errno == EINTR)
			continue;
		if (k <= 0) {
			scaduto = k == 0;
			break;
		}
		ssize_t r = read(p[0], risposta + n, sizeof risposta - 1 - n);
		if (r < 0 && errno == EINTR)
			continue;
		if (r <= 0)
			break;
		n += static_cast<std::size_t>(r);
	}
	close(p[0]);
	risposta[n] = '\0';
	if (scaduto && n == 0)
		return "il display non risponde: appunti non usati";
	if (n == 0)
		return "il processo degli appunti non ha risposto";
	return std::strcmp(risposta, "+") == 0 ? nullptr : risposta;
}

const int segnali_di_fine[] = {SIGTERM, SIGHUP, SIGINT};

bool attendi_fine(fine& f)
{
	sigset_t s;
	sigemptyset(&s);
	for (int n : segnali_di_fine)
		sigaddset(&s, n);
	sigprocmask(SIG_BLOCK, &s, nullptr);
	f.segnale = signalfd(-1, &s, SFD_CLOEXEC | SFD_NONBLOCK);
	f.tempo = timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC);
	return f.segnale >= 0 && f.tempo >= 0;
}

bool parti(fine& f, int secondi)
{
	itimerspec t = {};
	t.it_value.tv_sec = secondi;
	return timerfd_settime(f.tempo, 0, &t, nullptr) == 0;
}

// The signal that asked for the clearing has been answered.
void lascia_fine(fine& f)
{
	signalfd_siginfo i;
	while (read(f.segnale, &i, sizeof i) == sizeof i) {}
	close(f.tempo);
	close(f.segnale);
	sigset_t s;
	sigemptyset(&s);
	for (int n : segnali_di_fine)
		sigaddset(&s, n);
	sigprocmask(SIG_UNBLOCK, &s, nullptr);
}


} // namespace appunti

using namespace appunti;

void per_gli_appunti(std::string_view t)
{
	mlock(segreto, sizeof segreto);
	lungo = t.size() < sizeof segreto ? t.size() : sizeof segreto;
	std::memcpy(segreto, t.data(), lungo);
}

const char* negli_appunti(int secondi)
{
	const char* display = std::getenv("DISPLAY");
	const char* wayland = std::getenv("WAYLAND_DISPLAY");
	const char* perche = "nessun display X11 o Wayland per gli appunti";
	if (display && *display)
		perche = distacca([&](int esito) { servi_x11(esito, secondi); },
		    "il display X11 non risponde: appunti non usati");
	else if (wayland && *wayland)
		perche = distacca([&](int esito) { servi_wayland(esito, secondi); },
		    "wl-copy o wl-paste non rispondono: appunti non usati");
	cancella(segreto, sizeof segreto);
	lungo = 0;
	return perche;
}
