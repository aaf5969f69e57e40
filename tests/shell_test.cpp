// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The program inside a real interactive bash with job control, on a
// pseudo-terminal: next to a pager, as a background job, stopped and
// continued. After each case the terminal settings that the shell gives
// its commands must be exactly those it gave before.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <pty.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "processo.hpp"

namespace {

using namespace std::chrono_literals;

const std::string pronto = "[pronto] ";

// True when the shell can be found on PATH.
bool disponibile(const std::string& nome)
{
	return std::system(("command -v " + nome + " >/dev/null").c_str()) == 0;
}

class shell : public testing::Test {
protected:
	int master = -1, slave = -1;
	pid_t pid = -1;
	std::string schermo;
	// How many prompts the shell has shown so far.
	std::size_t prompt = 0;
	file_temporaneo risposte;
	std::string lento;

	void SetUp() override
	{
		if (windows())
			GTEST_SKIP() << "job control is a Unix shell's";
		if (!disponibile(interprete().front()))
			GTEST_SKIP() << interprete().front() << " is not installed";
		winsize w = {24, 80, 0, 0};
		ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &w), 0);
		std::ofstream(risposte.nome) << "3 12\n";
		// LD_PRELOAD splits its value at spaces: the library goes where
		// the path has none, one copy for each test process.
		std::string tmp = cartella_temporanea();
		if (tmp.find(' ') != std::string::npos)
			tmp = "/tmp";
		lento = tmp + "/velmora_lento_" + std::to_string(getpid()) + ".so";
		std::filesystem::copy_file(VELMORA_LENTO, lento,
		    std::filesystem::copy_options::overwrite_existing);
		pid = fork();
		ASSERT_GE(pid, 0);
		if (pid == 0) {
			figlio_del_terminale(master, slave);
			setenv("PS1", pronto.c_str(), 1);
			setenv("TERM", "vt100", 1);
			setenv("INPUTRC", "/dev/null", 1);
			setenv("HISTFILE", "/dev/null", 1);
			// Nor does less keep its history in the user's home.
			setenv("LESSHISTFILE", "-", 1);
			setenv("V", comando().front().c_str(), 1);
			setenv("R", risposte.nome.c_str(), 1);
			setenv("L", lento.c_str(), 1);
			setenv("C", VELMORA_COMPLETAMENTI, 1);
			unsetenv("PROMPT_COMMAND");
			unsetenv("ENV");
			std::vector<char*> argv;
			for (const char* a : interprete())
				argv.push_back(const_cast<char*>(a));
			argv.push_back(nullptr);
			execvp(argv[0], argv.data());
			_exit(127);
		}
		attendi_prompt();
		// Jobs are reported the moment they change, not at the next
		// prompt; no bracketed paste to clutter the screen.
		if (std::string(interprete().front()) == "bash")
			esegui("set -b; bind 'set enable-bracketed-paste off'");
	}

	// The shell and its words: an interactive bash, without start-up
	// files.
	virtual std::vector<const char*> interprete() const
	{
		return {"bash", "--norc", "--noprofile", "-i"};
	}

	void TearDown() override
	{
		if (!lento.empty())
			std::filesystem::remove(lento);
		if (pid > 0) {
			kill(pid, SIGKILL);
			waitpid(pid, nullptr, 0);
		}
		if (master >= 0) {
			close(master);
			close(slave);
		}
	}

	// Collects what the terminal shows until `fatto` says so, for up to
	// ten seconds.
	template <class Fatto>
	bool leggi_finche(Fatto fatto)
	{
		auto fine = std::chrono::steady_clock::now() + 10s;
		while (!fatto()) {
			if (std::chrono::steady_clock::now() > fine)
				return false;
			pollfd p = {master, POLLIN, 0};
			if (poll(&p, 1, 20) > 0) {
				char buf[4096];
				ssize_t n = read(master, buf, sizeof buf);
				if (n > 0)
					schermo.append(buf, static_cast<std::size_t>(n));
			}
		}
		return true;
	}

	bool mostra(const std::string& testo, std::size_t da)
	{
		return leggi_finche(
		    [&] { return schermo.find(testo, da) != std::string::npos; });
	}

	std::size_t conta_prompt() const
	{
		std::size_t n = 0;
		for (auto i = schermo.find(pronto); i != std::string::npos;
		     i = schermo.find(pronto, i + 1))
			n++;
		return n;
	}

	void attendi_prompt()
	{
		ASSERT_TRUE(leggi_finche([&] { return conta_prompt() > prompt; }))
		    << "no prompt; screen:\n" << schermo;
		prompt = conta_prompt();
	}

	void digita(const std::string& s)
	{
		ASSERT_EQ(write(master, s.data(), s.size()),
		    static_cast<ssize_t>(s.size()));
	}

	// Runs a command line and returns what it showed, once the shell is
	// back at its prompt. The end is a line that the shell prints after
	// it, which differs from its echo, and the prompt is the first one
	// after that line: a count of prompts would be thrown off by the
	// prompts that bash draws again after reporting a job.
	std::string esegui(const std::string& riga)
	{
		static int n = 0;
		std::string fine = "<fine " + std::to_string(++n) + ">";
		std::size_t da = schermo.size();
		digita(riga + "; printf '<fine %d>\\n' " + std::to_string(n) + "\n");
		EXPECT_TRUE(mostra(fine, da)) << riga << "; screen:\n" << schermo;
		std::size_t dopo = schermo.find(fine, da);
		if (dopo != std::string::npos) {
			EXPECT_TRUE(mostra(pronto, dopo)) << riga << "; screen:\n"
			                                  << schermo;
		}
		prompt = conta_prompt();
		return schermo.substr(da, dopo - da);
	}

	// The settings the shell gives its commands, as `stty -g` prints them.
	std::string impostazioni()
	{
		std::string out = esegui("stty -g");
		// The line of hex numbers and colons, without the echo of the
		// command around it.
		auto fine = out.find_last_of("0123456789abcdef");
		auto inizio = out.find_last_not_of("0123456789abcdef:", fine);
		return out.substr(inizio + 1, fine - inizio);
	}

	// The process has ended, whether or not its parent has collected it.
	static bool finito(pid_t p)
	{
		std::ifstream f("/proc/" + std::to_string(p) + "/stat");
		std::string stato;
		// pid, (name), state: the name is the program's, without spaces.
		return !(f >> stato >> stato >> stato) || stato == "Z";
	}

	// The program in the foreground, started with its answers from a file,
	// once it waits for the key with the terminal in key-at-a-time mode.
	// Returns its process group.
	pid_t in_attesa()
	{
		std::size_t da = schermo.size();
		digita("\"$V\" < \"$R\"\n");
		termios t{};
		bool grezzo = leggi_finche([&] {
			tcgetattr(slave, &t);
			return schermo.find("Premere un tasto ", da) !=
			    std::string::npos &&
			    !(t.c_lflag & (ECHO | ICANON));
		});
		EXPECT_TRUE(grezzo) << "no key wait; screen:\n" << schermo;
		return tcgetpgrp(master);
	}
};

TEST_F(shell, davanti_a_less_nessuna_attesa)
{
	std::string prima = impostazioni();
	std::size_t da = schermo.size();
	digita("printf '3 16\\n' | \"$V\" | less\n");
	ASSERT_TRUE(mostra("Premere un tasto", da)) << schermo;
	ASSERT_TRUE(mostra("(END)", da)) << schermo;
	// One q ends less, as always: no other program fights it for the
	// keyboard.
	digita("q");
	attendi_prompt();
	std::string stati = esegui("echo stati ${PIPESTATUS[*]}");
	EXPECT_NE(stati.find("stati 0 0 0"), std::string::npos) << stati;
	EXPECT_EQ(impostazioni(), prima);
}

TEST_F(shell, in_sottofondo_finisce_da_solo)
{
	std::string prima = impostazioni();
	std::string out = esegui("\"$V\" < \"$R\" & wait $!; echo stato $?");
	EXPECT_NE(out.find("Premere un tasto "), std::string::npos) << out;
	EXPECT_NE(out.find("stato 0"), std::string::npos) << out;
	EXPECT_EQ(impostazioni(), prima);
}

struct fermata {
	const char* nome;
	int segnale;
};

void PrintTo(const fermata& f, std::ostream* os)
{
	*os << f.nome;
}

class fermato : public shell, public testing::WithParamInterface<fermata> {
protected:
	// The program at its key wait, then stopped by the test's signal;
	// returns once the shell is back at its prompt, with the settings it
	// gave its commands before, and the program's process group.
	pid_t fermo(std::string& prima)
	{
		prima = impostazioni();
		pid_t gruppo = in_attesa();
		EXPECT_GT(gruppo, 0);
		if (gruppo <= 0)
			return gruppo;
		EXPECT_EQ(kill(-gruppo, GetParam().segnale), 0);
		attendi_prompt();
		return gruppo;
	}
};

TEST_P(fermato, poi_fg_aspetta_ancora_un_tasto)
{
	std::string prima;
	pid_t gruppo = fermo(prima);
	ASSERT_GT(gruppo, 0);
	EXPECT_NE(schermo.find("Stopped"), std::string::npos) << schermo;

	std::size_t da = schermo.size();
	digita("fg\n");
	termios t{};
	ASSERT_TRUE(leggi_finche([&] {
		tcgetattr(slave, &t);
		return tcgetpgrp(master) == gruppo &&
		    !(t.c_lflag & (ECHO | ICANON));
	})) << "no key-at-a-time mode after fg; screen:\n" << schermo;
	digita("k");
	attendi_prompt();
	// The key was taken without echo and ended the wait.
	EXPECT_EQ(schermo.find('k', da + 3), std::string::npos) << schermo;
	EXPECT_NE(esegui("echo stato $?").find("stato 0"), std::string::npos);
	EXPECT_EQ(impostazioni(), prima);
}

TEST_P(fermato, poi_bg_finisce_senza_attesa)
{
	std::string prima;
	ASSERT_GT(fermo(prima), 0);
	std::size_t da = schermo.size();
	digita("bg\n");
	// In the background nobody is at the key: the job ends at once.
	EXPECT_TRUE(mostra("Done", da)) << schermo;
	attendi_prompt();
	EXPECT_EQ(impostazioni(), prima);
}

TEST_P(fermato, poi_kill_termina_subito)
{
	// TERM and HUP, as bash reports them; bash also continues a stopped
	// job that it sends them to.
	for (auto [s, fine] : {std::pair{"TERM", "Terminated"},
	         std::pair{"HUP", "Hangup"}}) {
		std::string prima;
		pid_t gruppo = fermo(prima);
		ASSERT_GT(gruppo, 0);
		std::size_t da = schermo.size();
		esegui(std::string("kill -") + s + " %1");
		// Ended at once. bash, which gets the continuing and the end
		// close together, may miss the end until another child of its
		// ends: /bin/true is one.
		EXPECT_TRUE(leggi_finche([&] { return finito(gruppo); })) << s;
		esegui("/bin/true");
		EXPECT_TRUE(mostra(fine, da)) << s << ":\n" << schermo;
		EXPECT_EQ(impostazioni(), prima) << s;
	}
}

TEST_F(shell, fermato_prima_del_cambio_poi_bg_non_cambia_nulla)
{
	// Stopped after it saw itself in the foreground and before it changed
	// the settings, then continued in the background: the change must not
	// happen, or the shell is left without echo and line editing.
	std::string prima = impostazioni();
	// What the shell's line editor put in force for itself at its prompt:
	// it puts back the settings of its commands before each one, so a
	// change that hits it shows only here (a shell without a line editor
	// keeps the change).
	termios al_prompt{}, dopo{};
	ASSERT_EQ(tcgetattr(slave, &al_prompt), 0);
	std::size_t da = schermo.size();
	// A sanitizer build lets a library be preloaded before its runtime
	// only when told so.
	digita("ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 "
	       "VELMORA_LENTA=tcgetattr LD_PRELOAD=\"$L\" \"$V\" < \"$R\"\n");
	const std::string segno = "[tcgetattr ";
	ASSERT_TRUE(mostra(segno, da)) << schermo;
	pid_t p = std::stoi(schermo.substr(schermo.find(segno, da) + segno.size()));
	ASSERT_EQ(kill(p, SIGSTOP), 0);
	ASSERT_TRUE(mostra("Stopped", da)) << schermo;
	attendi_prompt();
	da = schermo.size();
	digita("bg\n");
	EXPECT_TRUE(mostra("Done", da)) << schermo;
	attendi_prompt();
	ASSERT_EQ(tcgetattr(slave, &dopo), 0);
	EXPECT_TRUE(stesse_impostazioni(al_prompt, dopo));
	EXPECT_EQ(impostazioni(), prima);
}

// The options completed by bash's Tab, as a user meets them. velmora is a
// shell function here that shows its words, so that each completed line
// can be run and read back whole, whatever readline drew on the screen.
TEST_F(shell, completamento_delle_opzioni)
{
	esegui("source \"$C/velmora.bash\"; velmora() { printf '<%s>' \"$@\"; }");
	// In the folder of the completions, whose files -w completes.
	esegui("cd \"$C\"");
	struct {
		const char* riga;
		const char* atteso;
	} casi[] = {
	    {"velmora --ev", "<--every-class><X>"},
	    {"velmora -B --no", "<-B><--no-ambiguous><X>"},
	    {"velmora -s '-_' --sym", "<-s><-_><--symbols><X>"},
	    // Options come before the numbers; a value is the user's to type.
	    {"velmora 3 --ev", "<3><--evX>"},
	    {"velmora -- --ev", "<--><--evX>"},
	    {"velmora -x --ev", "<-x><--evX>"},
	    // After a value, whether given with =, as the next word or at the
	    // end of a cluster, the options go on.
	    {"velmora --symbols=! --ev", "<--symbols=!><--every-class><X>"},
	    {"velmora -cs ! --en", "<-cs><!><--entropy><X>"},
	    {"velmora -p --separator . --wo", "<-p><--separator><.><--wordlist><X>"},
	    {"velmora -x a --exc", "<-x><a><--exclude><X>"},
	    {"velmora --cl", "<--clipboard><X>"},
	    {"velmora --spo", "<--spoken><X>"},
	    // A file name after -w, and after --wordlist=.
	    {"velmora -p -w velmora.fi", "<-p><-w><velmora.fish><X>"},
	    {"velmora -p --wordlist=_velm", "<-p><--wordlist=_velmora><X>"},
	    // A site of the database after --site; the rules are the user's.
	    {"velmora --ru", "<--rules><X>"},
	    {"velmora --site poste.i", "<--site><poste.it><X>"},
	    {"velmora --site=areariservata.banca",
	        "<--site=areariservata.bancaetica.it><X>"},
	    {"velmora --site poste.it --ent", "<--site><poste.it><--entropy><X>"},
	};
	for (const auto& c : casi) {
		// The X after the Tab shows where the completion ended.
		std::string out = esegui(std::string(c.riga) + "\tX");
		EXPECT_NE(out.find(c.atteso), std::string::npos)
		    << c.riga << "; screen:\n" << out;
	}
	// Several matches: a second Tab lists them.
	std::string out = esegui("velmora --e\t\t");
	for (const char* o : {"--entropy", "--every-class", "--exclude"})
		EXPECT_NE(out.find(o), std::string::npos) << o << "; screen:\n" << out;
}

// fish's own completion of a command line, where fish is installed.
TEST(fish, completamento_delle_opzioni)
{
	if (windows() || !disponibile("fish"))
		GTEST_SKIP() << "fish is not installed";
	// fish keeps its history and variables under the home folder: a
	// temporary one, removed at the end.
	std::string casa = cartella_temporanea() + "/velmora_fish_XXXXXX";
	ASSERT_NE(mkdtemp(casa.data()), nullptr);
	std::string comando = "HOME='" + casa + "' XDG_CONFIG_HOME='" + casa +
	    "' XDG_DATA_HOME='" + casa + "' fish --no-config -c 'source " +
	    VELMORA_COMPLETAMENTI "/velmora.fish; complete -C \"velmora --ev\"; "
	    "complete -C \"velmora -\"; complete -C \"velmora --site poste.i\"'";
	std::string out;
	if (FILE* f = popen(comando.c_str(), "r")) {
		char buf[4096];
		for (std::size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;)
			out.append(buf, n);
		EXPECT_EQ(pclose(f), 0);
	}
	std::filesystem::remove_all(casa);
	EXPECT_TRUE(out.starts_with("--every-class\t")) << out;
	for (const char* o : {"-s\t", "-x\t", "-B\t", "-c\t", "-e\t", "-h\t",
	         "-V\t", "--symbols\t", "--exclude\t", "--no-ambiguous\t",
	         "--entropy\t", "--help\t", "--version\t", "-k\t",
	         "--clipboard\t", "--site\t", "--rules\t", "-P\t", "--spoken\t",
	         "poste.it\t"})
		EXPECT_NE(out.find(std::string("\n") + o), std::string::npos) << o;
}

// The same wait under shells that do not repair the terminal when a job
// stops (dash; zsh without its line editor) and under bash, which does.
// Whatever the shell, once the program has ended the settings that it gives
// its commands, and those in force at its idle prompt, are what they were.
class ogni_shell : public shell,
                   public testing::WithParamInterface<const char*> {
protected:
	std::vector<const char*> interprete() const override
	{
		std::string nome = GetParam();
		if (nome == "dash")
			return {"dash", "-i"};
		if (nome == "zsh")
			return {"zsh", "-f", "+Z", "-i"};
		return shell::interprete();
	}

	termios al_prompt()
	{
		termios t{};
		EXPECT_EQ(tcgetattr(slave, &t), 0);
		return t;
	}

	// The process is stopped.
	static bool fermo(pid_t p)
	{
		std::ifstream f("/proc/" + std::to_string(p) + "/stat");
		std::string stato;
		return (f >> stato >> stato >> stato) && stato == "T";
	}

	// Once the program has ended: the shell at its prompt holds the
	// settings it held before, and gives its commands the same.
	void come_prima(const termios& prompt_prima, const std::string& prima)
	{
		esegui("true");
		termios ora = al_prompt();
		EXPECT_TRUE(stesse_impostazioni(ora, prompt_prima))
		    << "settings at the idle prompt changed: " << std::hex
		    << "iflag " << prompt_prima.c_iflag << " -> " << ora.c_iflag
		    << ", oflag " << prompt_prima.c_oflag << " -> " << ora.c_oflag
		    << ", lflag " << prompt_prima.c_lflag << " -> " << ora.c_lflag
		    << "; screen:\n" << schermo;
		EXPECT_EQ(impostazioni(), prima);
	}
};

TEST_P(ogni_shell, fermato_nell_attesa_poi_bg_rende_il_terminale)
{
	std::string prima = impostazioni();
	termios prompt_prima = al_prompt();
	pid_t gruppo = in_attesa();
	ASSERT_GT(gruppo, 0);
	ASSERT_EQ(kill(-gruppo, SIGSTOP), 0);
	ASSERT_TRUE(leggi_finche([&] { return fermo(gruppo); }));
	attendi_prompt();
	// In the background the wait ends by itself.
	esegui("bg");
	ASSERT_TRUE(leggi_finche([&] { return finito(gruppo); })) << schermo;
	come_prima(prompt_prima, prima);
}

TEST_P(ogni_shell, fermato_dentro_la_sospensione_poi_fg_rende_il_terminale)
{
	// SIGTSTP, then SIGSTOP while the handler of SIGTSTP is still giving
	// the terminal back; continued in the background, it stops at its
	// own SIGTSTP; then fg and a key. The program must never take its own
	// settings for the user's.
	std::string prima = impostazioni();
	termios prompt_prima = al_prompt();
	std::size_t da = schermo.size();
	digita("ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 "
	       "VELMORA_LENTA=tcgetpgrp LD_PRELOAD=\"$L\" \"$V\" < \"$R\"\n");
	const std::string segno = "[tcgetpgrp ";
	auto segni = [&] {
		std::size_t n = 0;
		for (auto i = schermo.find(segno, da); i != std::string::npos;
		     i = schermo.find(segno, i + 1))
			n++;
		return n;
	};
	// The first slowed look is the setting up of the wait; once the
	// terminal is in key-at-a-time mode, the next one is the handler's.
	termios t{};
	ASSERT_TRUE(leggi_finche([&] {
		tcgetattr(slave, &t);
		return segni() >= 1 && !(t.c_lflag & (ECHO | ICANON));
	})) << schermo;
	pid_t p = std::stoi(schermo.substr(schermo.find(segno, da) + segno.size()));
	ASSERT_EQ(kill(p, SIGTSTP), 0);
	ASSERT_TRUE(leggi_finche([&] { return segni() >= 2; })) << schermo;
	ASSERT_EQ(kill(p, SIGSTOP), 0);
	ASSERT_TRUE(leggi_finche([&] { return fermo(p); }));
	attendi_prompt();
	ASSERT_EQ(kill(p, SIGCONT), 0);
	// Stopped again, now by its own SIGTSTP, in the background.
	ASSERT_TRUE(leggi_finche([&] { return segni() >= 2 && fermo(p); }));
	std::this_thread::sleep_for(200ms);
	ASSERT_TRUE(leggi_finche([&] { return fermo(p); }));
	digita("fg\n");
	ASSERT_TRUE(leggi_finche([&] {
		tcgetattr(slave, &t);
		return tcgetpgrp(master) == p && segni() >= 4 &&
		    !(t.c_lflag & (ECHO | ICANON));
	})) << "no key-at-a-time mode after fg; screen:\n" << schermo;
	digita("k");
	ASSERT_TRUE(leggi_finche([&] { return finito(p); })) << schermo;
	EXPECT_NE(esegui("echo stato $?").find("stato 0"), std::string::npos)
	    << schermo;
	come_prima(prompt_prima, prima);
}

INSTANTIATE_TEST_SUITE_P(shell, ogni_shell,
    testing::Values("bash", "dash", "zsh"),
    [](const auto& i) { return std::string(i.param); });

INSTANTIATE_TEST_SUITE_P(segnali, fermato,
    testing::Values(fermata{"TSTP", SIGTSTP}, fermata{"STOP", SIGSTOP}),
    [](const auto& i) { return std::string(i.param.nome); });

} // namespace
