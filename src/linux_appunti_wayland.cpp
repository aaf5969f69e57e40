// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The clipboard on Wayland without X11: wl-clipboard's wl-copy holds the
// text, wl-paste tells what the clipboard holds.

#include "linux_appunti.hpp"

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace appunti {

namespace {

// Runs a program of wl-clipboard found on PATH, with the signals at their
// defaults, its standard input from `dentro` (or nothing), its standard
// output into `fuori` (at most n bytes) or, without `fuori`, on /dev/null:
// wl-copy's background process must hold no pipe of ours. Stores in n how
// many bytes it wrote, more than were kept if it wrote more. Returns its
// exit status (255 if it did not take `dentro` whole, did not end its
// output within two seconds, or was killed), or -1 if it could not run.
int esegui(const char* const argomenti[], std::string_view dentro, char* fuori,
    std::size_t& n)
{
	int in[2], out[2];
	if (pipe2(in, O_CLOEXEC) != 0)
		return -1;
	if (pipe2(out, O_CLOEXEC) != 0) {
		close(in[0]);
		close(in[1]);
		return -1;
	}
	posix_spawn_file_actions_t a;
	posix_spawn_file_actions_init(&a);
	posix_spawn_file_actions_adddup2(&a, in[0], 0);
	if (fuori)
		posix_spawn_file_actions_adddup2(&a, out[1], 1);
	else
		posix_spawn_file_actions_addopen(&a, 1, "/dev/null", O_WRONLY, 0);
	posix_spawnattr_t at;
	posix_spawnattr_init(&at);
	sigset_t vuoto, tutti;
	sigemptyset(&vuoto);
	sigfillset(&tutti);
	posix_spawnattr_setsigmask(&at, &vuoto);
	posix_spawnattr_setsigdefault(&at, &tutti);
	posix_spawnattr_setflags(&at, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
	pid_t pid;
	int e = posix_spawnp(&pid, argomenti[0], &a, &at,
	    const_cast<char* const*>(argomenti), environ);
	posix_spawn_file_actions_destroy(&a);
	posix_spawnattr_destroy(&at);
	close(in[0]);
	close(out[1]);
	if (e != 0) {
		close(in[1]);
		close(out[0]);
		return -1;
	}
	// SIGPIPE is ignored: a program that stops reading is a short write.
	std::size_t k = 0;
	for (ssize_t r; k < dentro.size() &&
	     (r = write(in[1], dentro.data() + k, dentro.size() - k)) > 0;)
		k += static_cast<std::size_t>(r);
	close(in[1]);
	// A client that offers the clipboard and does not hand it over would
	// hold wl-paste, and the caller waiting for the report: two seconds.
	std::size_t letti = 0;
	char scarto[256];
	pollfd p = {out[0], POLLIN, 0};
	bool tardi = false;
	for (long fine = adesso() + 2000;;) {
		long resta = fine - adesso();
		if (resta <= 0 || poll(&p, 1, static_cast<int>(resta)) <= 0) {
			tardi = true;
			break;
		}
		ssize_t r = read(out[0], fuori && letti < n ? fuori + letti : scarto,
		    fuori && letti < n ? n - letti : sizeof scarto);
		if (r <= 0)
			break;
		letti += static_cast<std::size_t>(r);
	}
	close(out[0]);
	n = letti;
	if (tardi)
		kill(pid, SIGKILL);
	int st = 0;
	if (waitpid(pid, &st, 0) < 0 || k < dentro.size() || tardi || !WIFEXITED(st))
		return 255;
	return WEXITSTATUS(st);
}

} // namespace

// Wayland without X11: wl-copy holds the text; when the time is up, or a
// signal asks the process to end, wl-paste says whether it still does,
// and wl-copy puts back what was there before, or --clear empties it.
// wl-copy offers one type: the hint cannot go with it.
void servi_wayland(int esito, int secondi)
{
	fine f;
	if (!attendi_fine(f))
		return riferisci(esito, "impossibile misurare il tempo degli appunti");
	std::signal(SIGPIPE, SIG_IGN);
	static const char tipo[] = "text/plain;charset=utf-8";
	// What was there before, unless a secret of another password manager.
	const char* const tipi[] = {"wl-paste", "--list-types", nullptr};
	const char* const incolla[] = {"wl-paste", "--no-newline", "--type", tipo, nullptr};
	char elenco[4096];
	std::size_t n = sizeof elenco - 1;
	quanto_prima = 0;
	// The compare needs the text read back, in memory locked like it.
	alignas(4096) static char letto[sizeof segreto + 1];
	if (mlock(letto, sizeof letto) != 0)
		return riferisci(esito, "impossibile bloccare in memoria il testo degli "
		                        "appunti (ulimit -l)");
	if (prima_bloccata && esegui(tipi, {}, elenco + 1, n) == 0 &&
	    n < sizeof elenco - 1) {
		elenco[0] = '\n';
		elenco[n + 1] = '\0';
		std::size_t m = sizeof prima;
		if (!std::strstr(elenco, "\nx-kde-passwordManagerHint\n") &&
		    esegui(incolla, {}, prima, m) == 0 && m <= sizeof prima)
			quanto_prima = m;
	}
	const char* const copia[] = {"wl-copy", "--type", tipo, nullptr};
	std::size_t nessuno = 0;
	int st = esegui(copia, testo(), nullptr, nessuno);
	if (st < 0)
		return riferisci(esito, "appunti Wayland non disponibili: manca wl-copy");
	if (st != 0)
		return riferisci(esito, "appunti Wayland non disponibili: wl-copy non riuscito");
	if (!parti(f, secondi)) {
		const char* const svuota[] = {"wl-copy", "--clear", nullptr};
		esegui(svuota, {}, nullptr, nessuno);
		return riferisci(esito, "impossibile misurare il tempo degli appunti");
	}
	riferisci(esito, "+");
	pollfd p[2] = {{f.tempo, POLLIN, 0}, {f.segnale, POLLIN, 0}};
	poll(p, 2, -1);
	n = sizeof letto;
	if (esegui(incolla, {}, letto, n) == 0 && std::string_view(letto, n) == testo()) {
		const char* const svuota[] = {"wl-copy", "--clear", nullptr};
		esegui(quanto_prima ? copia : svuota, di_prima(), nullptr, nessuno);
	}
	cancella(letto, sizeof letto);
	lascia_fine(f);
}


} // namespace appunti
