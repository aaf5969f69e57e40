// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The clipboard (-k): on X11 under a real X server (Xvfb) read by xclip, on
// Wayland through stand-ins for wl-copy and wl-paste that record what
// they are given, on Windows under Wine read by a program of ours; and the
// wrong uses, on both systems.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "alfabeto.hpp"
#include "processo.hpp"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

corsa copia(const std::vector<std::string>& argomenti)
{
	opzioni o;
	o.argomenti = argomenti;
	return esegui("", o);
}

// What a shell command prints, and its status.
std::string uscita(const std::string& comando, int* stato = nullptr)
{
	std::FILE* p = popen(comando.c_str(), "r");
	std::string s;
	char buf[4096];
	for (std::size_t n; p && (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
		s.append(buf, n);
	int st = p ? pclose(p) : -1;
	if (stato)
		*stato = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
	return s;
}

// Waits, up to a bound that only a broken program reaches, until `fatto`.
template <class F>
bool aspetta(F&& fatto)
{
	for (int i = 0; i < 300; i++) {
		if (fatto())
			return true;
		std::this_thread::sleep_for(100ms);
	}
	return false;
}

// A file's bytes, all of them.
std::string contenuto(const fs::path& nome)
{
	std::ifstream in(nome, std::ios::binary);
	std::stringstream s;
	s << in.rdbuf();
	return s.str();
}

bool password_di_16(const std::string& p)
{
	return p.size() == 16 && p.find_first_not_of(alfabeto) == std::string::npos;
}

struct sbaglio {
	std::vector<std::string> argomenti;
	std::string errore;
};

TEST(appunti, usi_sbagliati)
{
	const sbaglio casi[] = {
	    {{"-k", "2", "16"}, "con -k QUANTE deve essere 1: '2'"},
	    {{"-k", "0", "16"}, "con -k QUANTE deve essere 1: '0'"},
	    {{"-k"}, "con -k servono 1 e CARATTERI"},
	    {{"-pk"}, "con -k servono 1 e PAROLE"},
	    {{"--clipboard=0", "1", "16"}, "i secondi di -k vanno da 1 a 3600: '0'"},
	    {{"--clipboard=3601", "1", "16"},
	        "i secondi di -k vanno da 1 a 3600: '3601'"},
	    {{"--clipboard=mezzo", "1", "16"},
	        "i secondi di -k vanno da 1 a 3600: 'mezzo'"},
	    {{"-k", "1", "5000"}, "con -k al massimo 4096 byte negli appunti"},
	    {{"-pk", "1", "400"}, "con -k al massimo 4096 byte negli appunti"},
	};
	for (const sbaglio& s : casi) {
		corsa c = copia(s.argomenti);
		EXPECT_EQ(c.stato, 2) << s.errore;
		EXPECT_EQ(c.out, "");
		EXPECT_EQ(c.err, testo("velmora: " + s.errore + "; vedere velmora --help\n"));
	}
}

// Without a clipboard, no secret: the password is never printed instead.
TEST(appunti, nessun_display)
{
	if (windows())
		GTEST_SKIP() << "Windows always has its clipboard";
	unsetenv("DISPLAY");
	unsetenv("WAYLAND_DISPLAY");
	corsa c = copia({"-k", "1", "16"});
	EXPECT_EQ(c.stato, 1);
	EXPECT_EQ(c.out, "");
	EXPECT_EQ(c.err, "velmora: nessun display X11 o Wayland per gli appunti\n");
}

// A real X server of the test's own, on a display it picks.
class x11 : public testing::Test {
protected:
	pid_t server = -1;

	void SetUp() override
	{
		if (windows())
			GTEST_SKIP() << "X11 is tried with the Linux program";
		if (std::system("command -v Xvfb >/dev/null && command -v xclip >/dev/null") != 0)
			GTEST_SKIP() << "Xvfb or xclip is not installed";
		int p[2];
		ASSERT_EQ(pipe(p), 0);
		server = fork();
		ASSERT_GE(server, 0);
		if (server == 0) {
			int nulla = open("/dev/null", O_RDWR);
			dup2(p[1], 3);
			dup2(nulla, 0);
			dup2(nulla, 1);
			dup2(nulla, 2);
			execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp",
			    "-screen", "0", "64x64x24", static_cast<char*>(nullptr));
			_exit(127);
		}
		close(p[1]);
		std::string numero;
		char c;
		while (read(p[0], &c, 1) == 1 && c != '\n')
			numero += c;
		close(p[0]);
		ASSERT_FALSE(numero.empty()) << "Xvfb did not start";
		setenv("DISPLAY", (":" + numero).c_str(), 1);
		unsetenv("WAYLAND_DISPLAY");
	}

	void TearDown() override
	{
		if (server > 0) {
			kill(server, SIGTERM);
			waitpid(server, nullptr, 0);
		}
	}

	// What another client reads from the clipboard, as `target`.
	static std::string leggi(const std::string& target, int* stato = nullptr)
	{
		return uscita("xclip -o -selection clipboard -t '" + target +
		        "' 2>/dev/null",
		    stato);
	}
};

TEST_F(x11, la_password_solo_negli_appunti_poi_vuoti)
{
	corsa c = copia({"--clipboard=2", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_EQ(c.out, "");
	EXPECT_EQ(c.err, "velmora: password copiata negli appunti, cancellata fra 2 secondi\n");
	// The text exactly, no line end, under every text target.
	std::string p = leggi("UTF8_STRING");
	EXPECT_TRUE(password_di_16(p)) << p;
	EXPECT_EQ(leggi("STRING"), p);
	EXPECT_EQ(leggi("text/plain;charset=utf-8"), p);
	std::string bersagli = leggi("TARGETS");
	for (const char* t : {"UTF8_STRING", "text/plain;charset=utf-8",
	         "x-kde-passwordManagerHint"})
		EXPECT_NE(bersagli.find(std::string(t) + "\n"), std::string::npos)
		    << bersagli;
	EXPECT_EQ(leggi("x-kde-passwordManagerHint"), "secret");
	// Empty once the time is up.
	EXPECT_TRUE(aspetta([] {
		int stato = 0;
		leggi("UTF8_STRING", &stato);
		return stato != 0;
	}));
}

// The command returns while the clipboard still holds the password: the
// detached process keeps none of its streams (the harness reads them to
// their end).
TEST_F(x11, torna_subito)
{
	corsa c = copia({"-e", "--clipboard=600", "1", "20"});
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_EQ(c.out, "");
	// -e still says its line, before.
	EXPECT_EQ(c.err, "velmora: 67 caratteri, 121,3 bit di entropia per password\n"
	                 "velmora: password copiata negli appunti, cancellata fra 600 secondi\n");
	std::string p = leggi("UTF8_STRING");
	EXPECT_EQ(p.size(), 20u) << p;
}

// The detached process holds the text once, in its locked memory: no copy
// in the output buffer, the random bytes or libxcb's queue, even after
// clients have read it.
TEST_F(x11, nessuna_password_in_memoria_oltre_la_sua)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "reading a non-dumpable program's memory needs root "
		                "(CAP_SYS_PTRACE)";
	corsa c = copia({"--clipboard=600", "1", "24"});
	ASSERT_EQ(c.stato, 0) << c.err;
	std::string p = leggi("UTF8_STRING");
	ASSERT_EQ(p.size(), 24u);
	EXPECT_EQ(leggi("STRING"), p);
	// Every running copy of the program (other tests' may serve other
	// clipboards): the password is in one of them, once.
	std::string programma = fs::canonical(comando().back()).string();
	std::size_t copie = 0;
	pid_t servitore = -1;
	for (const auto& d : fs::directory_iterator("/proc")) {
		std::error_code e;
		if (fs::read_symlink(d.path() / "exe", e) != programma || e)
			continue;
		pid_t pid = std::stoi(d.path().filename().string());
		for (const zona& z : memoria(pid))
			for (std::size_t i = z.dati.find(p); i != std::string::npos;
			     i = z.dati.find(p, i + 1)) {
				copie++;
				servitore = pid;
			}
	}
	EXPECT_EQ(copie, 1u);
	ASSERT_GT(servitore, 0);
	std::ifstream stato("/proc/" + std::to_string(servitore) + "/status");
	std::string riga;
	while (std::getline(stato, riga) && riga.rfind("VmLck:", 0) != 0) {}
	EXPECT_NE(riga, "VmLck:\t       0 kB") << riga;
}

// What another client copied meanwhile stays when the time is up.
TEST_F(x11, cio_che_si_copia_dopo_resta)
{
	corsa c = copia({"--clipboard=1", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	ASSERT_EQ(uscita("printf altro | xclip -selection clipboard >/dev/null 2>&1; echo"),
	    "\n");
	std::this_thread::sleep_for(3s);
	EXPECT_EQ(leggi("UTF8_STRING"), "altro");
}

TEST_F(x11, passphrase_accentata)
{
	file_temporaneo lista;
	{
		std::ofstream f(lista.nome, std::ios::binary);
		f << "citt\xC3\xA0\nperch\xC3\xA9\n";
	}
	corsa c = copia({"-p", "-S", " ", "-w", lista.nome, "--clipboard=600", "1",
	    "49"});
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_EQ(c.out, "");
	EXPECT_EQ(c.err, "velmora: passphrase copiata negli appunti, cancellata fra 600 secondi\n");
	std::istringstream parole(leggi("UTF8_STRING"));
	std::size_t quante = 0;
	for (std::string w; parole >> w; quante++)
		EXPECT_TRUE(w == "citt\xC3\xA0" || w == "perch\xC3\xA9") << w;
	EXPECT_EQ(quante, 49u);
	// Not Latin-1: no STRING for it.
	std::istringstream bersagli(leggi("TARGETS"));
	for (std::string t; std::getline(bersagli, t);)
		EXPECT_NE(t, "STRING");
}

// Wayland without X11: what wl-copy is given, and that wl-copy --clear
// comes only while the clipboard still holds the text. Debian 12's
// headless compositor has no seat for wl-copy, so stand-ins record.
class wayland : public testing::Test {
protected:
	fs::path cartella;

	void SetUp() override
	{
		if (windows())
			GTEST_SKIP() << "Wayland is Linux's";
		std::string modello = cartella_temporanea() + "/velmora_wayland_XXXXXX";
		ASSERT_NE(mkdtemp(modello.data()), nullptr);
		cartella = modello;
		std::string d = cartella.string();
		// Like the real one, it leaves a process in the background,
		// which holds whatever descriptors it is given.
		scrivi("wl-copy",
		    "#!/bin/sh\n"
		    "if [ \"$1\" = --clear ]; then echo clear >>'" + d + "/registro'; exit 0; fi\n"
		    "echo \"copia $*\" >>'" + d + "/registro'\n"
		    "cat >'" + d + "/copiato'\n"
		    "(sleep 2; touch '" + d + "/sfondo') &\n");
		scrivi("wl-paste",
		    "#!/bin/sh\n"
		    "echo \"incolla $*\" >>'" + d + "/registro'\n"
		    "cat '" + d + "/attuale'\n");
		setenv("PATH", (d + ":" + std::getenv("PATH")).c_str(), 1);
		unsetenv("DISPLAY");
		setenv("WAYLAND_DISPLAY", "wayland-velmora", 1);
	}

	void TearDown() override
	{
		if (cartella.empty())
			return;
		// wl-copy's background process, done before its folder goes.
		if (fs::exists(cartella / "copiato"))
			aspetta([&] { return fs::exists(cartella / "sfondo"); });
		fs::remove_all(cartella);
	}

	void scrivi(const std::string& nome, const std::string& testo)
	{
		std::ofstream f(cartella / nome, std::ios::binary);
		f << testo;
		f.close();
		fs::permissions(cartella / nome, fs::perms::owner_all);
	}

	std::string file(const std::string& nome)
	{
		return contenuto(cartella / nome);
	}
};

TEST_F(wayland, copiata_poi_vuotata)
{
	corsa c = copia({"--clipboard=1", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_EQ(c.out, "");
	// Back while wl-copy's background process still runs: it holds none
	// of the caller's streams.
	EXPECT_FALSE(fs::exists(cartella / "sfondo"));
	std::string p = file("copiato");
	EXPECT_TRUE(password_di_16(p)) << p;
	// The compositor still holds it when the time is up.
	scrivi("attuale", p);
	EXPECT_TRUE(aspetta([&] { return file("registro").find("clear") != std::string::npos; }))
	    << file("registro");
	EXPECT_EQ(file("registro"),
	    "copia --type text/plain;charset=utf-8\n"
	    "incolla --no-newline --type text/plain;charset=utf-8\n"
	    "clear\n");
}

TEST_F(wayland, cio_che_si_copia_dopo_resta)
{
	scrivi("attuale", "altro");
	corsa c = copia({"--clipboard=1", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_TRUE(aspetta([&] { return file("registro").find("incolla") != std::string::npos; }));
	std::this_thread::sleep_for(1s);
	EXPECT_EQ(file("registro").find("clear"), std::string::npos) << file("registro");
}

TEST_F(wayland, senza_wl_copy)
{
	fs::remove(cartella / "wl-copy");
	setenv("PATH", cartella.c_str(), 1);
	corsa c = copia({"-k", "1", "16"});
	EXPECT_EQ(c.stato, 1);
	EXPECT_EQ(c.out, "");
	EXPECT_EQ(c.err, "velmora: appunti Wayland non disponibili: manca wl-copy\n");
}

// Windows under Wine: the text and the three formats that mark a secret,
// read by another program, and the clipboard empty when the time is up.
TEST(appunti, windows)
{
	if (!windows())
		GTEST_SKIP() << "the Windows clipboard is tried under Wine";
	// Wine's processes inherit their parent's Unix descriptors, unlike
	// Windows' own: the streams go to files, or the detached run would
	// hold the pipes until it is done.
	file_temporaneo out, err;
	std::vector<std::string> programma = comando();
	programma.insert(programma.end(), {"--clipboard=2", "1", "16"});
	pid_t velmora = lancia(programma, [&] {
		dup2(open(out.nome.c_str(), O_WRONLY | O_TRUNC), 1);
		dup2(open(err.nome.c_str(), O_WRONLY | O_TRUNC), 2);
	});
	int st = 0;
	waitpid(velmora, &st, 0);
	ASSERT_TRUE(WIFEXITED(st));
	ASSERT_EQ(WEXITSTATUS(st), 0) << contenuto(err.nome);
	EXPECT_EQ(contenuto(out.nome), "");
	EXPECT_EQ(contenuto(err.nome),
	    testo("velmora: password copiata negli appunti, cancellata fra 2 secondi\n"));
	std::vector<std::string> lettore = comando();
	lettore.back() = (fs::path(lettore.back()).parent_path() / "leggi_appunti.exe").string();
	ASSERT_TRUE(fs::exists(lettore.back()))
	    << "build it: cmake --build build-win --target leggi_appunti";
	auto leggi = [&] {
		file_temporaneo f;
		pid_t pid = lancia(lettore, [&] {
			dup2(open(f.nome.c_str(), O_WRONLY | O_TRUNC), 1);
		});
		waitpid(pid, nullptr, 0);
		std::string t = contenuto(f.nome);
		std::erase(t, '\r');
		return t;
	};
	std::string visto = leggi();
	std::string p = visto.substr(0, visto.find('\n'));
	EXPECT_TRUE(password_di_16(p)) << visto;
	for (const char* f : {"ExcludeClipboardContentFromMonitorProcessing=0\n",
	         "CanIncludeInClipboardHistory=0\n", "CanUploadToCloudClipboard=0\n"})
		EXPECT_NE(visto.find(f), std::string::npos) << visto;
	EXPECT_TRUE(aspetta([&] { return leggi().substr(0, 1) == "\n"; }));
}

} // namespace
