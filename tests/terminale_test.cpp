// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The closing key wait on a real pseudo-terminal.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "alfabeto_noto.hpp"
#include "processo.hpp"

namespace {

using namespace std::chrono_literals;

// The text of a screen without the escape sequences with which Wine draws
// its console (ESC [ ?25l ends in a letter), and sometimes each character.
std::string testo_dello_schermo(const std::string& schermo)
{
	return std::regex_replace(schermo,
	    std::regex("\x1b\\[[0-?]*[ -/]*[@-~]"), "");
}

// The passwords of `lunghezza` characters on a screen: whole runs of
// alphabet characters of that length.
std::vector<std::string> password_sullo_schermo(std::string schermo,
    std::size_t lunghezza)
{
	schermo = testo_dello_schermo(schermo);
	std::vector<std::string> trovate;
	std::size_t i = 0;
	while (i < schermo.size()) {
		std::size_t j = i;
		while (j < schermo.size() && alfabeto.find(schermo[j]) != alfabeto.npos)
			j++;
		if (j - i == lunghezza)
			trovate.push_back(schermo.substr(i, lunghezza));
		i = j + 1;
	}
	return trovate;
}

// The passphrases of `parole` words on a screen: words of a-z joined by
// dashes, whole.
std::vector<std::string> frasi_sullo_schermo(const std::string& schermo,
    std::size_t parole)
{
	std::string t = testo_dello_schermo(schermo);
	std::regex frase("(^|[^a-z-])([a-z]+(-[a-z]+){" +
	    std::to_string(parole - 1) + "})(?![a-z-])");
	std::vector<std::string> trovate;
	for (auto i = std::sregex_iterator(t.begin(), t.end(), frase);
	     i != std::sregex_iterator(); ++i)
		trovate.push_back((*i)[2]);
	return trovate;
}

// What another process could read of the memory of process `pid`: every
// mapping that can be read, with whether it is writable.
// Looks for what a run left behind in the memory of `pid`: the printed
// passwords, any run of 200 varied alphabet characters (drawn characters
// waiting to be handed out), and any page of writable anonymous memory
// whose bytes are as even as random bytes are (a block of random bytes).
// Returns what it found, one line each; nothing when the memory is clean.
std::string segreti(pid_t pid, const std::vector<std::string>& password)
{
	std::vector<zona> zone = memoria(pid);
	if (zone.empty())
		return "cannot read the memory of " + std::to_string(pid) + "\n";
	std::ostringstream trovati;
	for (const zona& z : zone) {
		for (const std::string& p : password)
			if (z.dati.find(p) != std::string::npos)
				trovati << "password " << p << " in " << z.nome << "\n";
		// 200 draws show some 63 of the 67 characters; the tables of
		// libraries that happen to be made of letters show a handful.
		std::size_t corsa = 0;
		for (std::size_t i = 0; i < z.dati.size(); i++) {
			corsa = alfabeto.find(z.dati[i]) != alfabeto.npos ? corsa + 1 : 0;
			if (corsa < 200)
				continue;
			corsa = 0;
			std::string finestra = z.dati.substr(i - 199, 200);
			std::sort(finestra.begin(), finestra.end());
			auto diversi = std::unique(finestra.begin(), finestra.end()) -
			    finestra.begin();
			if (diversi >= 50) {
				trovati << "200 drawn characters in " << z.nome << ": "
				        << z.dati.substr(i - 199, 200) << "\n";
				break;
			}
		}
		// The program's buffers are in anonymous memory; the writable
		// data of libraries can look busy without being random.
		if (!z.scrivibile || (!z.nome.empty() && z.nome[0] != '['))
			continue;
		for (std::size_t pagina = 0; pagina + 4096 <= z.dati.size();
		     pagina += 4096) {
			int conti[256] = {};
			for (std::size_t i = pagina; i < pagina + 4096; i++)
				conti[static_cast<unsigned char>(z.dati[i])]++;
			// Random bytes: every value about 16 times, a chi-square
			// near 255; data is far more uneven.
			double chi = 0;
			for (int c : conti)
				chi += (c - 16.0) * (c - 16.0) / 16.0;
			if (chi < 400) {
				trovati << "random bytes in " << z.nome << " +" << pagina
				        << "\n";
				break;
			}
		}
	}
	return trovati.str();
}

// The parent of process p, or 0.
pid_t genitore(pid_t p)
{
	std::ifstream f("/proc/" + std::to_string(p) + "/stat");
	std::string riga;
	std::getline(f, riga);
	// pid (name) state ppid: the name may hold spaces, not ") ".
	auto fine = riga.rfind(") ");
	if (fine == std::string::npos)
		return 0;
	char stato;
	pid_t g = 0;
	std::istringstream(riga.substr(fine + 2)) >> stato >> g;
	return g;
}

// The descendants of `antenato` whose command line names the Windows
// program: under Wine, the one that runs it. Other tests may be running
// the program at the same time; their processes are not these.
std::vector<pid_t> processi_di_velmora_exe(pid_t antenato)
{
	std::vector<pid_t> trovati;
	for (const auto& d : std::filesystem::directory_iterator("/proc")) {
		std::string nome = d.path().filename();
		if (nome.find_first_not_of("0123456789") != std::string::npos)
			continue;
		std::ifstream f(d.path() / "cmdline");
		std::string riga((std::istreambuf_iterator<char>(f)),
		    std::istreambuf_iterator<char>());
		if (riga.find("velmora.exe") == std::string::npos)
			continue;
		pid_t p = std::stoi(nome);
		for (pid_t a = p; a > 1; a = genitore(a))
			if (a == antenato) {
				trovati.push_back(p);
				break;
			}
	}
	return trovati;
}

// The program running on the slave side of a pseudo-terminal that is its
// controlling terminal, as in a terminal window.
// Tests whose name begins with windows_ are for the Windows program under
// Wine; the others for the Linux program.
class terminale : public testing::Test {
protected:
	int master = -1, slave = -1;
	pid_t pid = -1;
	termios prima{};
	// A signal the program is started with ignored, as by nohup.
	int ignorato = 0;
	// Standard output goes to this file instead of the terminal.
	const char* uscita = nullptr;
	// The terminal is left non-blocking, as a crashed program may leave it.
	bool non_bloccante = false;
	std::string schermo;
	// The program's arguments.
	std::vector<std::string> argomenti;
	// Under Wine: started by cmd /c, which shares its console, rather
	// than alone in a console of its own.
	bool da_cmd = false;
	// A library preloaded into the program (a path without spaces).
	std::string precarica;

	void SetUp() override
	{
		ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
		ASSERT_EQ(tcgetattr(slave, &prima), 0);
	}

	void avvia()
	{
		std::vector<std::string> parole = comando();
		if (da_cmd) {
			// cmd wants the program's Windows path: Wine shows the
			// Unix root as drive Z.
			std::string exe = "Z:" + parole.back();
			std::replace(exe.begin(), exe.end(), '/', '\\');
			parole.back() = "cmd";
			parole.insert(parole.end(), {"/c", exe});
		}
		parole.insert(parole.end(), argomenti.begin(), argomenti.end());
		pid = lancia(parole, [&] {
			figlio_del_terminale(master, slave);
			if (!precarica.empty())
				setenv("LD_PRELOAD", precarica.c_str(), 1);
			if (ignorato)
				std::signal(ignorato, SIG_IGN);
			if (uscita)
				dup2(open(uscita, O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
			if (non_bloccante)
				fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
		});
		ASSERT_GE(pid, 0);
	}

	void TearDown() override
	{
		if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
			kill(pid, SIGKILL);
			waitpid(pid, nullptr, 0);
		}
		close(master);
		close(slave);
	}

	void digita(const std::string& s)
	{
		ASSERT_EQ(write(master, s.data(), s.size()),
		    static_cast<ssize_t>(s.size()));
	}

	// Collects what the program shows, for up to `per`.
	void leggi_schermo(std::chrono::milliseconds per)
	{
		auto fine = std::chrono::steady_clock::now() + per;
		for (;;) {
			auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
			    fine - std::chrono::steady_clock::now());
			pollfd p = {master, POLLIN, 0};
			if (resta.count() <= 0 ||
			    poll(&p, 1, static_cast<int>(resta.count())) <= 0)
				return;
			char buf[4096];
			ssize_t n = read(master, buf, sizeof buf);
			if (n <= 0)
				return;
			schermo.append(buf, static_cast<std::size_t>(n));
		}
	}

	// Answers the questions and returns once the program shows the closing
	// prompt with the terminal switched to key-at-a-time mode.
	void fino_alla_chiusura(const std::string& risposte)
	{
		avvia();
		digita(risposte);
		for (int i = 0; i < 500; i++) {
			leggi_schermo(10ms);
			termios t;
			ASSERT_EQ(tcgetattr(slave, &t), 0);
			if (schermo.find("Premere un tasto ") != std::string::npos &&
			    !(t.c_lflag & ECHO))
				return;
		}
		FAIL() << "no closing prompt; screen: " << schermo;
	}

	// The status of the program once it has ended, waiting up to `per`;
	// -1 if it is still running then.
	int attendi_fine(std::chrono::milliseconds per = 10s)
	{
		int st = 0;
		for (auto fine = std::chrono::steady_clock::now() + per;
		     std::chrono::steady_clock::now() < fine;) {
			if (waitpid(pid, &st, WNOHANG) == pid) {
				pid = -1;
				return st;
			}
			leggi_schermo(10ms);
		}
		return -1;
	}

	bool ancora_vivo() { return waitpid(pid, nullptr, WNOHANG) == 0; }

	// The Windows program under Wine, answered, once it shows the closing
	// prompt. In raw mode, Enter is a carriage return.
	void windows_fino_alla_chiusura(const std::string& risposte)
	{
		console_di_wine();
		avvia();
		digita(risposte);
		for (int i = 0; i < 1000 && schermo.find("Premere un tasto") ==
		         std::string::npos; i++)
			leggi_schermo(10ms);
		ASSERT_NE(schermo.find("Premere un tasto"), std::string::npos)
		    << schermo;
	}

	// Wine reads its console from a terminal only when the terminal is
	// already in raw mode.
	void console_di_wine()
	{
		termios t = prima;
		cfmakeraw(&t);
		ASSERT_EQ(tcsetattr(slave, TCSANOW, &t), 0);
	}

	// Three passwords for a script, even on a terminal: no prompt, no
	// key.
	void riga_di_comando_senza_attesa(std::chrono::milliseconds dopo)
	{
		argomenti = {"3", "10"};
		avvia();
		esce_con_zero();
		leggi_schermo(dopo);
		EXPECT_EQ(password_sullo_schermo(schermo, 10).size(), 3u) << schermo;
		EXPECT_EQ(schermo.find("Premere"), std::string::npos) << schermo;
	}

	// Read as another program would read it while the user is away: at
	// the closing wait, none of the `quante` secrets that trova() finds on
	// the screen, nor the random bytes behind them, is in the program's
	// memory. Then a key ends it.
	void nulla_in_memoria(const std::string& risposte, std::size_t quante,
	    const std::function<std::vector<std::string>(const std::string&)>&
	        trova)
	{
		// The program is not dumpable: only a process that may trace
		// any other (root) can read its memory. Anyone else checks that
		// it is closed to them, then runs it again with leggibile
		// preloaded, which leaves it dumpable, so that the wipes are
		// checked for an ordinary user too.
		bool radice = geteuid() == 0;
		std::string copia;
		if (!radice) {
			fino_alla_chiusura(risposte);
			int mem = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY);
			EXPECT_LT(mem, 0) << "the program's memory is open to its user";
			if (mem >= 0)
				close(mem);
			digita("k");
			esce_con_zero();
			schermo.clear();
			// LD_PRELOAD splits its value at spaces.
			std::string tmp = cartella_temporanea();
			if (tmp.find(' ') != std::string::npos)
				tmp = "/tmp";
			copia = tmp + "/velmora_leggibile_" + std::to_string(getpid()) + ".so";
			std::filesystem::copy_file(VELMORA_LEGGIBILE, copia,
			    std::filesystem::copy_options::overwrite_existing);
			precarica = copia;
		}
		fino_alla_chiusura(risposte);
		if (!copia.empty())
			std::filesystem::remove(copia);
		std::vector<std::string> segreti_visti = trova(schermo);
		ASSERT_EQ(segreti_visti.size(), quante) << schermo;
		EXPECT_EQ(segreti(pid, segreti_visti), "");
		digita("k");
		esce_con_zero();
	}

	// Under Wine, keys that arrive before the wait has begun are dropped
	// on purpose, so a key is pressed again until the program takes one;
	// it must then end with status 0.
	void windows_un_tasto_chiude()
	{
		int st = -1;
		for (int i = 0; i < 10 && pid > 0; i++) {
			digita("q");
			st = attendi_fine(1s);
		}
		ASSERT_NE(st, -1) << "still running";
		ASSERT_TRUE(WIFEXITED(st));
		EXPECT_EQ(WEXITSTATUS(st), 0);
	}

	// The program ends by itself with status 0.
	void esce_con_zero()
	{
		int st = attendi_fine();
		ASSERT_NE(st, -1) << "still running";
		ASSERT_TRUE(WIFEXITED(st));
		EXPECT_EQ(WEXITSTATUS(st), 0);
	}

	// The terminal's settings are those it had before the program ran.
	void come_prima()
	{
		termios dopo;
		ASSERT_EQ(tcgetattr(slave, &dopo), 0);
		EXPECT_TRUE(stesse_impostazioni(prima, dopo));
	}
};

TEST_F(terminale, aspetta_un_tasto_nuovo_senza_eco)
{
	// The X is typed ahead, before the closing prompt: it must not count.
	fino_alla_chiusura("2\n9\nX");
	std::this_thread::sleep_for(300ms);
	EXPECT_TRUE(ancora_vivo());

	std::size_t dopo = schermo.size();
	// An arrow key sends three bytes; none of them may be shown or left
	// behind for the shell.
	digita("\x1b[A");
	esce_con_zero();
	leggi_schermo(100ms);
	EXPECT_EQ(schermo.substr(dopo), "");
	int resto = -1;
	ASSERT_EQ(ioctl(slave, FIONREAD, &resto), 0);
	EXPECT_EQ(resto, 0);
	come_prima();
}

TEST_F(terminale, nessuna_password_in_memoria_durante_l_attesa)
{
	nulla_in_memoria("8\n24\n", 8, [](const std::string& s) {
		return password_sullo_schermo(s, 24);
	});
}

// The dialogue started with options: the question for the words announces
// their minimum, and the closing wait is the same.
TEST_F(terminale, dialogo_delle_passphrase)
{
	argomenti = {"-p"};
	fino_alla_chiusura("3\n5\n");
	EXPECT_NE(testo_dello_schermo(schermo).find("Quante parole (min 5) :"),
	    std::string::npos) << schermo;
	EXPECT_EQ(frasi_sullo_schermo(schermo, 5).size(), 3u) << schermo;
	digita("k");
	esce_con_zero();
	come_prima();
}

TEST_F(terminale, dialogo_delle_passphrase_nessuna_password_in_memoria)
{
	argomenti = {"-p"};
	nulla_in_memoria("6\n6\n", 6, [](const std::string& s) {
		return frasi_sullo_schermo(s, 6);
	});
}

TEST_F(terminale, dialogo_con_le_opzioni)
{
	argomenti = {"-s", ""};
	fino_alla_chiusura("4\n12\n");
	std::vector<std::string> password = password_sullo_schermo(schermo, 12);
	ASSERT_EQ(password.size(), 4u) << schermo;
	for (const std::string& p : password)
		EXPECT_EQ(p.find_first_of("#$%&@"), std::string::npos) << p;
	digita("k");
	esce_con_zero();
	come_prima();
}

TEST_F(terminale, ctrl_c_e_un_tasto_come_gli_altri)
{
	fino_alla_chiusura("1\n8\n");
	digita("\x03");
	esce_con_zero();
	come_prima();
}

class segnale_durante_l_attesa
    : public terminale,
      public testing::WithParamInterface<int> {};

TEST_P(segnale_durante_l_attesa, ripristina_e_termina_come_il_segnale)
{
	int s = GetParam();
	fino_alla_chiusura("1\n8\n");
	ASSERT_EQ(kill(pid, s), 0);
	int st = attendi_fine();
	ASSERT_NE(st, -1) << "still running";
	ASSERT_TRUE(WIFSIGNALED(st));
	EXPECT_EQ(WTERMSIG(st), s);
	come_prima();
}

TEST_P(segnale_durante_l_attesa, ignorato_dal_genitore_resta_ignorato)
{
	int s = GetParam();
	ignorato = s;
	fino_alla_chiusura("1\n8\n");
	ASSERT_EQ(kill(pid, s), 0);
	std::this_thread::sleep_for(200ms);
	EXPECT_TRUE(ancora_vivo());
	digita("k");
	esce_con_zero();
	come_prima();
}

// Every signal whose default action ends the program and that a program
// can catch, the real-time ones included.
INSTANTIATE_TEST_SUITE_P(segnali, segnale_durante_l_attesa,
    testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2,
        SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPWR, SIGSYS, SIGIO,
        SIGSTKFLT, SIGRTMIN, SIGRTMAX),
    [](const auto& i) {
	    if (i.param == SIGRTMIN)
		    return std::string("RTMIN");
	    if (i.param == SIGRTMAX)
		    return std::string("RTMAX");
	    return std::string(sigabbrev_np(i.param));
    });

TEST_F(terminale, tstp_senza_chi_riprenda_resta_tasto_per_tasto)
{
	// The program leads its own session, as when a terminal window or
	// ssh -t starts it: nobody could continue it, so the kernel drops the
	// stop. The wait must go on as before, a key at a time.
	fino_alla_chiusura("1\n8\n");
	ASSERT_EQ(kill(pid, SIGTSTP), 0);
	std::this_thread::sleep_for(300ms);
	ASSERT_TRUE(ancora_vivo());
	termios t;
	ASSERT_EQ(tcgetattr(slave, &t), 0);
	EXPECT_FALSE(t.c_lflag & (ECHO | ICANON));
	std::size_t dopo = schermo.size();
	digita("k");
	esce_con_zero();
	EXPECT_EQ(schermo.find('k', dopo), std::string::npos) << schermo;
	come_prima();
}

TEST_F(terminale, riga_di_comando_nessuna_attesa)
{
	riga_di_comando_senza_attesa(100ms);
	come_prima();
}

TEST_F(terminale, uscita_in_un_file_nessuna_attesa)
{
	// The answers are typed at the terminal, the passwords go to a file:
	// they are not on this screen, so there is nothing to wait for.
	file_temporaneo file;
	uscita = file.nome.c_str();
	avvia();
	digita("2\n9\n");
	esce_con_zero();
	come_prima();
}

TEST_F(terminale, terminale_non_bloccante)
{
	// A terminal left non-blocking by another program, answered slowly.
	non_bloccante = true;
	avvia();
	std::this_thread::sleep_for(300ms);
	EXPECT_TRUE(ancora_vivo());
	digita("2\n");
	std::this_thread::sleep_for(300ms);
	digita("9\n");
	for (int i = 0; i < 500 &&
	     schermo.find("Premere un tasto ") == std::string::npos; i++)
		leggi_schermo(10ms);
	std::this_thread::sleep_for(200ms);
	ASSERT_TRUE(ancora_vivo()) << schermo;
	digita("k");
	esce_con_zero();
	// Both passwords arrived (the terminal shows each line end as
	// carriage return, line feed, carriage return).
	std::regex riga("\r[A-Za-z0-9#$%&@]{9}\r\n");
	EXPECT_EQ(std::distance(std::sregex_iterator(schermo.begin(),
	                            schermo.end(), riga),
	              std::sregex_iterator()),
	    2)
	    << schermo;
	come_prima();
}

// One end of input typed at a question (Ctrl-D on a terminal, Ctrl-Z and
// Enter in a Windows console) ends the dialogue at once, as the end of an
// answers file does; a terminal would wait for a second one if the first
// were read past.
class fine_al_terminale : public terminale {
protected:
	// `domanda` without its trailing space, which Wine's console draws as
	// a cursor movement.
	void una_fine(const std::string& prima_risposta, const std::string& domanda,
	    const std::string& fine)
	{
		avvia();
		digita(prima_risposta);
		for (int i = 0; i < 500 && schermo.find(domanda) == std::string::npos;
		     i++)
			leggi_schermo(10ms);
		ASSERT_NE(schermo.find(domanda), std::string::npos) << schermo;
		digita(fine);
		int st = attendi_fine(5s);
		ASSERT_NE(st, -1) << "still waiting after one end of input: "
		                  << schermo;
		ASSERT_TRUE(WIFEXITED(st));
		EXPECT_EQ(WEXITSTATUS(st), 1);
		// What it wrote last may still be on its way.
		leggi_schermo(200ms);
		// Wine draws a space as a cursor movement: compared without.
		std::string visto = testo_dello_schermo(schermo);
		std::erase(visto, ' ');
		EXPECT_NE(visto.find("inputterminatoprimadellarisposta"),
		    std::string::npos)
		    << schermo;
	}
};

TEST_F(fine_al_terminale, un_ctrl_d_alla_prima_domanda)
{
	una_fine("", "Quante password ? :", "\x04");
}

TEST_F(fine_al_terminale, un_ctrl_d_alla_seconda_domanda)
{
	una_fine("3\n", "Quanti caratteri (min 8) :", "\x04");
}

TEST_F(fine_al_terminale, windows_un_ctrl_z_alla_prima_domanda)
{
	// From cmd, which shares the console: an error does not wait for a
	// key there.
	console_di_wine();
	da_cmd = true;
	una_fine("", "Quante password ? :", "\x1a\r");
}

TEST_F(terminale, windows_aspetta_un_tasto_senza_eco)
{
	windows_fino_alla_chiusura("2\r9\r");
	std::this_thread::sleep_for(300ms);
	ASSERT_TRUE(ancora_vivo());

	std::size_t dopo = schermo.size();
	windows_un_tasto_chiude();
	EXPECT_EQ(schermo.find('q', dopo), std::string::npos) << schermo;
}

TEST_F(terminale, windows_nessuna_password_in_memoria_durante_l_attesa)
{
	windows_fino_alla_chiusura("8\r24\r");
	leggi_schermo(200ms);
	std::vector<std::string> password = password_sullo_schermo(schermo, 24);
	ASSERT_EQ(password.size(), 8u) << schermo;
	std::vector<pid_t> processi = processi_di_velmora_exe(pid);
	ASSERT_FALSE(processi.empty());
	// Under Wine the prompt may reach the screen a little before the
	// program's write returns and the wiping begins: the memory must be
	// clean within a few seconds, and stay so.
	std::string trovati;
	for (int i = 0; i < 20; i++) {
		trovati.clear();
		for (pid_t p : processi)
			trovati += segreti(p, password);
		if (trovati.empty())
			break;
		std::this_thread::sleep_for(250ms);
	}
	EXPECT_EQ(trovati, "");
}

TEST_F(terminale, windows_dialogo_delle_passphrase)
{
	argomenti = {"-p"};
	windows_fino_alla_chiusura("2\r5\r");
	leggi_schermo(200ms);
	EXPECT_NE(testo_dello_schermo(schermo).find("Quante parole (min 5) :"),
	    std::string::npos) << schermo;
	EXPECT_EQ(frasi_sullo_schermo(schermo, 5).size(), 2u) << schermo;
	windows_un_tasto_chiude();
}

// The command line in a Windows console: alone in it, as when started from
// the Run box, the Start menu or a shortcut, the program would close its
// window with the output unread, so it waits for a key after it, as after
// an error; started from cmd, which keeps the console, or with its output
// in a file, it ends at once.
struct console_windows {
	const char* nome;
	std::vector<std::string> argomenti;
	bool da_cmd, in_un_file;
	int stato;
	// On the screen (spaces aside), or in the file: this text, or with
	// none, three passwords of 12 characters.
	const char* visto;
};

void PrintTo(const console_windows& c, std::ostream* os)
{
	*os << c.nome;
}

class windows_console : public terminale,
                        public testing::WithParamInterface<console_windows> {};

TEST_P(windows_console, aspetta_un_tasto_solo_se_la_console_e_sua)
{
	const console_windows& c = GetParam();
	da_cmd = c.da_cmd;
	argomenti = c.argomenti;
	file_temporaneo file;
	if (c.in_un_file)
		uscita = file.nome.c_str();
	console_di_wine();
	avvia();
	bool aspetta = !c.da_cmd && !c.in_un_file;
	int st = -1;
	if (aspetta) {
		for (int i = 0; i < 1000 && testo_dello_schermo(schermo).find(
		         "Premere") == std::string::npos; i++)
			leggi_schermo(10ms);
		std::this_thread::sleep_for(300ms);
		ASSERT_TRUE(ancora_vivo()) << schermo;
		for (int i = 0; i < 10 && pid > 0; i++) {
			digita("q");
			st = attendi_fine(1s);
		}
	} else {
		st = attendi_fine(30s);
	}
	ASSERT_NE(st, -1) << "still running; screen: " << schermo;
	ASSERT_TRUE(WIFEXITED(st));
	EXPECT_EQ(WEXITSTATUS(st), c.stato);
	leggi_schermo(200ms);
	// Wine draws a space as a move of the cursor: compared without them.
	std::string visto = testo_dello_schermo(schermo);
	if (c.in_un_file) {
		std::ifstream f(file.nome, std::ios::binary);
		visto.assign(std::istreambuf_iterator<char>(f),
		    std::istreambuf_iterator<char>());
	}
	if (c.visto) {
		std::erase(visto, ' ');
		EXPECT_NE(visto.find(c.visto), std::string::npos) << visto;
	} else {
		EXPECT_EQ(password_sullo_schermo(visto, 12).size(), 3u) << visto;
	}
	EXPECT_EQ(visto.find("Premere") != std::string::npos, aspetta) << visto;
}

const console_windows consoles[] = {
    {"password_propria", {"3", "12"}, false, false, 0, nullptr},
    {"password_da_cmd", {"3", "12"}, true, false, 0, nullptr},
    {"password_in_un_file", {"3", "12"}, false, true, 0, nullptr},
    {"aiuto_propria", {"/?"}, false, false, 0, "Uso:velmora"},
    {"aiuto_trattino_da_cmd", {"-?"}, true, false, 0, "Uso:velmora"},
    {"errore_propria", {"5"}, false, false, 2, "mancaCARATTERI"},
    {"errore_da_cmd", {"5"}, true, false, 2, "mancaCARATTERI"},
    // The Start menu's third entry: the window says where the password
    // went, and waits.
    {"appunti_propria", {"-k", "1", "16"}, false, false, 0,
        "passwordcopiataneglia"},
};

INSTANTIATE_TEST_SUITE_P(console, windows_console, testing::ValuesIn(consoles),
    [](const auto& i) { return std::string(i.param.nome); });

// Passphrases of a list with accents, in a folder whose name no ANSI code
// page holds, shown on a console as they were made: a person types what
// the screen shows.
TEST_F(terminale, windows_passphrase_accentate_sulla_console)
{
	std::string modello = cartella_temporanea() + "/velmora_\xE5\x8D\x98\xE8\xAA\x9E_XXXXXX";
	ASSERT_NE(mkdtemp(modello.data()), nullptr);
	{
		std::ofstream f(modello + "/parole mie.txt", std::ios::binary);
		f << "citt\xC3\xA0\r\nperch\xC3\xA9\r\n";
	}
	std::string lista = "Z:" + modello + "/parole mie.txt";
	std::replace(lista.begin(), lista.end(), '/', '\\');
	da_cmd = true;
	argomenti = {"-p", "-S", "+", "-w", lista, "1", "49"};
	console_di_wine();
	avvia();
	int st = attendi_fine(30s);
	leggi_schermo(200ms);
	std::filesystem::remove_all(modello);
	ASSERT_NE(st, -1) << "still running; screen: " << schermo;
	ASSERT_TRUE(WIFEXITED(st));
	EXPECT_EQ(WEXITSTATUS(st), 0) << schermo;
	std::string visto = testo_dello_schermo(schermo);
	std::erase(visto, ' ');
	EXPECT_NE(visto.find("citt\xC3\xA0+"), std::string::npos) << visto;
	EXPECT_NE(visto.find("perch\xC3\xA9+"), std::string::npos) << visto;
	EXPECT_EQ(visto.find("\xC3\x83"), std::string::npos) << visto;
}

TEST_F(terminale, windows_uscita_in_un_file_nessuna_attesa)
{
	// Started from a console with standard output sent to a file: the
	// passwords are not on the screen, so the program ends without a key.
	console_di_wine();
	file_temporaneo file;
	uscita = file.nome.c_str();
	avvia();
	digita("2\r9\r");
	esce_con_zero();
	std::ifstream f(file.nome, std::ios::binary);
	std::string out((std::istreambuf_iterator<char>(f)),
	    std::istreambuf_iterator<char>());
	EXPECT_NE(out.find("Premere un tasto "), std::string::npos) << out;
}

} // namespace
