// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "processo.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "alfabeto_noto.hpp"

// Each piece between bars becomes one word, kept as it is, so "wine|/b/velmora.exe" gives two
// words; two bars in a row give an empty word, and a trailing bar adds none because getline then
// finds the stream at its end.
std::vector<std::string> comando()
{
	std::vector<std::string> parole;
	if (const char* v = std::getenv("VELMORA")) {
		std::istringstream s(v);
		for (std::string p; std::getline(s, p, '|');)
			parole.push_back(p);
	} else {
		parole.push_back(VELMORA_PROGRAMMA);
	}
	return parole;
}

bool windows()
{
	// Only the last word counts, so a launcher placed before the program does not change the
	// answer.
	return comando().back().ends_with(".exe");
}

std::string testo(const std::string& s)
{
	if (!windows())
		return s;
	std::string t;
	// Each LF gains a CR before it, so the patterns' "\n\r" becomes "\r\n\r".
	for (char c : s) {
		if (c == '\n')
			t += '\r';
		t += c;
	}
	return t;
}

std::vector<std::string> righe(const std::string& out)
{
	std::vector<std::string> r;
	std::size_t inizio = 0;
	// "ab\r\ncd\n" gives {"ab", "cd"} and leaves inizio at 8, the size; text after the last LF is
	// never returned, and the check below then fails.
	for (std::size_t a_capo; (a_capo = out.find('\n', inizio)) !=
	     std::string::npos;
	     inizio = a_capo + 1) {
		std::string riga = out.substr(inizio, a_capo - inizio);
		if (!riga.empty() && riga.back() == '\r')
			riga.pop_back();
		r.push_back(riga);
	}
	EXPECT_EQ(inizio, out.size()) << "output not ended by a line end";
	return r;
}

namespace {

void tubo(int fd[2])
{
	// Close-on-exec keeps the six pipe ends out of the program; the copies that dup2 puts on 0, 1
	// and 2 do not carry the flag, so those survive the exec.
	if (pipe2(fd, O_CLOEXEC) != 0)
		throw std::runtime_error("pipe2");
}

// From here on getrandom(2) returns -errore, or 0 for an errore of 0;
// everything else is allowed.
void nega_getrandom(int errore)
{
	// On any architecture other than x86-64 the first jump falls through to allow, so the filter
	// only acts on x86-64 system call numbers.
	sock_filter f[] = {
	    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
	    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
	    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
	    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
	    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_getrandom, 0, 1),
	    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO |
	            static_cast<unsigned>(errore)),
	    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
	};
	sock_fprog prog = {static_cast<unsigned short>(std::size(f)), f};
	// Without no_new_privs an unprivileged process may not install a filter; failing, the child
	// exits with 126 before exec instead of running with the real getrandom(2).
	if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
	    prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) != 0)
		_exit(126);
}

} // namespace

pid_t lancia(std::vector<std::string> parole,
    const std::function<void()>& prepara)
{
	// Made before the fork: the child only sets up and replaces itself.
	std::vector<char*> argv;
	for (auto& p : parole)
		argv.push_back(p.data());
	argv.push_back(nullptr);
	// The child never returns: it either becomes the program or leaves with _exit(127), which runs
	// none of the test's atexit handlers.
	pid_t pid = fork();
	if (pid == 0) {
		// Signals are reset before prepara, so an ignored SIGPIPE that prepara sets is kept, and
		// an ignored disposition survives execvp.
		segnali_di_default();
		prepara();
		execvp(argv[0], argv.data());
		_exit(127);
	}
	return pid;
}

corsa esegui(const std::string& input, const opzioni& o)
{
	// The test itself must survive a program that stops reading early.
	std::signal(SIGPIPE, SIG_IGN);

	std::vector<std::string> parole = comando();
	parole.insert(parole.end(), o.argomenti.begin(), o.argomenti.end());

	int in[2], out[2], err[2];
	tubo(in);
	tubo(out);
	tubo(err);
	pid_t pid = lancia(parole, [&] {
		setsid();
		if (o.cartella && chdir(o.cartella) != 0)
			_exit(126);
		if (o.ignora_sigpipe)
			std::signal(SIGPIPE, SIG_IGN);
		int fd_out = out[1];
		if (o.file_out)
			fd_out = open(o.file_out, O_WRONLY);
		int fd_in = in[0];
		if (o.file_in)
			fd_in = open(o.file_in, O_RDONLY);
		dup2(fd_in, 0);
		dup2(fd_out, 1);
		dup2(err[1], 2);
		if (o.non_bloccante_in)
			fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
		if (o.non_bloccante_out)
			fcntl(1, F_SETFL, fcntl(1, F_GETFL) | O_NONBLOCK);
		if (o.getrandom_fallisce >= 0)
			nega_getrandom(o.getrandom_fallisce);
	});
	if (pid < 0)
		throw std::runtime_error("fork");
	// The parent must drop the child's ends, or reads on out and err would never see end of file
	// once the program exits.
	close(in[0]);
	close(out[1]);
	close(err[1]);

	corsa c{};
	std::size_t scritti = 0;
	int fd_in = in[1], fd_out = out[0], fd_err = err[0];
	// Closing at once gives the program end of file on its first read.
	if (input.empty()) {
		close(fd_in);
		fd_in = -1;
	}
	auto scadenza = std::chrono::steady_clock::now() + std::chrono::minutes(1);
	// With a_turno: how much output there was when the last line was sent.
	std::size_t visto = std::string::npos;
	while (fd_out >= 0 || fd_err >= 0) {
		std::size_t pronti = input.size() - scritti;
		if (o.a_turno) {
			// With out ending in "Quante password ? : " and input "abc\n2\n9\n" at scritti 0, riga
			// is 3 and pronti 4. Once "abc\n" is written, visto equals the output size, so nothing
			// more is sent until new output again ends in ": ".
			bool domanda = c.out.size() != visto &&
			    c.out.size() >= 2 &&
			    c.out.compare(c.out.size() - 2, 2, ": ") == 0;
			std::size_t riga = input.find('\n', scritti);
			pronti = !domanda || riga == std::string::npos ? 0
			                                               : riga + 1 - scritti;
		}
		// poll skips negative descriptors, so closed streams and a stdin with nothing ready never
		// wake the loop.
		pollfd p[3] = {{pronti > 0 ? fd_in : -1, POLLOUT, 0},
		    {fd_out, POLLIN, 0}, {fd_err, POLLIN, 0}};
		// The one-second timeout makes the deadline checked even while the program is silent.
		int r = poll(p, 3, 1000);
		if (r < 0 && errno != EINTR)
			throw std::runtime_error("poll");
		if (std::chrono::steady_clock::now() > scadenza) {
			kill(pid, SIGKILL);
			c.err += "\n[killed after a minute]";
			break;
		}
		// revents may be POLLERR once the program has closed its stdin; with SIGPIPE ignored,
		// write then returns -1 and stdin is closed.
		if (fd_in >= 0 && p[0].revents && pronti > 0) {
			ssize_t n = write(fd_in, input.data() + scritti,
			    std::min<std::size_t>(pronti, 1 << 16));
			if (n > 0) {
				scritti += static_cast<std::size_t>(n);
				if (input[scritti - 1] == '\n')
					visto = c.out.size();
			}
			if (n < 0 || scritti == input.size()) {
				close(fd_in);
				fd_in = -1;
			}
		}
		for (int i = 1; i < 3; i++) {
			int& fd = i == 1 ? fd_out : fd_err;
			if (fd < 0 || !p[i].revents)
				continue;
			char buf[1 << 16];
			std::size_t quanto = sizeof buf;
			// 4 KiB every 2 ms caps the rate near 2 MB/s.
			if (o.lento && i == 1) {
				quanto = 4096;
				usleep(2000);
			}
			ssize_t n = read(fd, buf, quanto);
			if (n <= 0) {
				close(fd);
				fd = -1;
				continue;
			}
			std::string& s = i == 1 ? c.out : c.err;
			s.append(buf, static_cast<std::size_t>(n));
			// The program's next write into the closed pipe meets EPIPE or SIGPIPE. With the
			// default of npos the limit is never reached.
			if (i == 1 && s.size() >= o.leggi_al_massimo) {
				close(fd);
				fd = -1;
			}
		}
	}
	if (fd_in >= 0)
		close(fd_in);
	for (int fd : {fd_out, fd_err})
		if (fd >= 0)
			close(fd);

	int st;
	waitpid(pid, &st, 0);
	// exit(1) gives stato 1 and segnale 0, while death by SIGPIPE gives stato -1 and segnale
	// SIGPIPE.
	c.stato = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
	c.segnale = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
	return c;
}

void segnali_di_default()
{
	// The calls for SIGKILL and SIGSTOP fail, and their result is ignored.
	for (int s = 1; s < NSIG; s++)
		std::signal(s, SIG_DFL);
}

void figlio_del_terminale(int master, int slave)
{
	// TIOCSCTTY needs a session leader without a terminal, hence setsid first.
	setsid();
	ioctl(slave, TIOCSCTTY, 0);
	segnali_di_default();
	dup2(slave, 0);
	dup2(slave, 1);
	dup2(slave, 2);
	close(master);
	close(slave);
}

std::string cartella_temporanea()
{
	const char* tmp = std::getenv("TMPDIR");
	// An empty TMPDIR counts as unset.
	return tmp && *tmp ? tmp : "/tmp";
}

file_temporaneo::file_temporaneo()
{
	nome = cartella_temporanea() + "/velmora_XXXXXX";
	// mkstemp writes the chosen name over the XXXXXX in nome and creates the file exclusively.
	int fd = mkstemp(nome.data());
	if (fd < 0)
		throw std::runtime_error("mkstemp");
	close(fd);
}

file_temporaneo::~file_temporaneo()
{
	unlink(nome.c_str());
}

bool stesse_impostazioni(const termios& a, const termios& b)
{
	// Line speeds are not compared.
	return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
	    a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
	    std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

std::string maschera(const std::string& out, const std::string& atteso)
{
	std::string m = out;
	// Only up to the shorter length: bytes of out beyond atteso stay as they are, so length
	// differences still fail. A byte outside the alphabet under '*' also stays and fails the
	// comparison.
	for (std::size_t i = 0; i < m.size() && i < atteso.size(); i++)
		if (atteso[i] == '*' && alfabeto.find(m[i]) != alfabeto.npos)
			m[i] = '*';
	return m;
}

std::vector<zona> memoria(pid_t pid)
{
	std::vector<zona> zone;
	std::ifstream mappe("/proc/" + std::to_string(pid) + "/maps");
	int mem = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY);
	if (mem < 0)
		return zone;
	for (std::string riga; std::getline(mappe, riga);) {
		unsigned long da, a;
		char permessi[5] = {};
		char nome[512] = {};
		// The offset, device and inode fields are skipped; an anonymous mapping has no name, gives
		// 3, and is kept.
		if (std::sscanf(riga.c_str(), "%lx-%lx %4s %*s %*s %*s %511[^\n]", &da,
		        &a, permessi, nome) < 3 ||
		    permessi[0] != 'r' || std::strstr(nome, "[vvar]") ||
		    std::strstr(nome, "[vsyscall]"))
			continue;
		// Not the program's own data: the shadow memory of a sanitizer
		// build, Wine's reserved address space.
		if (a - da > (std::size_t{1} << 28))
			continue;
		zona z{std::string(a - da, '\0'), permessi[1] == 'w', nome};
		// /proc/pid/mem is read at the offset equal to the address; a short read trims the piece,
		// and a failed one drops it.
		ssize_t n = pread(mem, z.dati.data(), z.dati.size(),
		    static_cast<off_t>(da));
		if (n <= 0)
			continue;
		z.dati.resize(static_cast<std::size_t>(n));
		zone.push_back(std::move(z));
	}
	close(mem);
	return zone;
}
