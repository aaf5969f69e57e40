// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The clipboard (-k): on X11 under a real X server (Xvfb) read by xclip,
// also with the clipboard managers of Debian 12 running, on Wayland
// through stand-ins for wl-copy and wl-paste that record what they are
// given, on Windows under Wine read by a program of ours; and the wrong
// uses, on both systems.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "alfabeto_noto.hpp"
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

// A process's field of /proc/PID/stat: 1 its state, 4 its session.
std::string campo(pid_t pid, int n)
{
	std::string s = contenuto("/proc/" + std::to_string(pid) + "/stat");
	std::size_t i = s.rfind(')');
	if (i == std::string::npos)
		return "";
	std::istringstream resto(s.substr(i + 2));
	std::string c;
	for (int k = 0; k < n && resto >> c; k++) {}
	return c;
}

// True while `pid` runs (a process that ended but was not yet reaped by
// its new parent has ended).
bool vivo(pid_t pid)
{
	std::string stato = campo(pid, 1);
	return !stato.empty() && stato != "Z";
}

// The processes alive in the session `sessione`.
std::vector<pid_t> della_sessione(pid_t sessione)
{
	std::vector<pid_t> pid;
	for (const auto& d : fs::directory_iterator("/proc")) {
		std::string nome = d.path().filename().string();
		if (nome.find_first_not_of("0123456789") != std::string::npos)
			continue;
		pid_t p = std::stoi(nome);
		if (campo(p, 4) == std::to_string(sessione) && vivo(p))
			pid.push_back(p);
	}
	return pid;
}

// The running copies of the program whose arguments include `argomento`:
// the detached processes of this test's runs, by a value of their own.
// Known by their command line, which any user may read: the program is not
// dumpable, so its /proc/PID/exe is closed to all but root.
std::vector<pid_t> copie_con(const std::string& argomento)
{
	std::string programma = fs::canonical(comando().back()).string();
	std::vector<pid_t> pid;
	for (const auto& d : fs::directory_iterator("/proc")) {
		std::string nome = d.path().filename().string();
		if (nome.find_first_not_of("0123456789") != std::string::npos)
			continue;
		std::string riga = contenuto(d.path() / "cmdline");
		std::error_code e;
		fs::path primo = riga.substr(0, riga.find('\0'));
		if (primo.empty() || fs::weakly_canonical(primo, e) != programma || e)
			continue;
		pid_t p = std::stoi(nome);
		bool suo = riga.find(std::string(1, '\0') + argomento + '\0') != std::string::npos;
		if (suo && vivo(p))
			pid.push_back(p);
	}
	return pid;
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
		for (pid_t p : copiatori) {
			kill(p, SIGTERM);
			waitpid(p, nullptr, 0);
		}
		// The clearing processes that stay the clipboard's owners end
		// with the server.
		if (server > 0) {
			kill(server, SIGTERM);
			waitpid(server, nullptr, 0);
		}
	}

	// What another client reads from the clipboard, as `target`.
	static std::string leggi(const std::string& target = "UTF8_STRING",
	    int* stato = nullptr)
	{
		return uscita("xclip -o -selection clipboard -t '" + target +
		        "' 2>/dev/null",
		    stato);
	}

	// Another client copies `t`, as a person would, and serves it until
	// another takes the clipboard; its process, which the test ends. With
	// `attendi`, the test fails unless the clipboard then holds `t`.
	pid_t copia_altro(const std::string& t, bool attendi = true)
	{
		int p[2];
		if (pipe(p) != 0)
			return -1;
		pid_t pid = lancia({"xclip", "-i", "-quiet", "-selection", "clipboard"}, [&] {
			int nulla = open("/dev/null", O_RDWR);
			dup2(p[0], 0);
			dup2(nulla, 1);
			dup2(nulla, 2);
			close(p[1]);
		});
		close(p[0]);
		ssize_t n = write(p[1], t.data(), t.size());
		close(p[1]);
		copiatori.push_back(pid);
		EXPECT_EQ(n, static_cast<ssize_t>(t.size()));
		if (attendi) {
			EXPECT_TRUE(aspetta([&] { return leggi() == t; })) << t;
		}
		return pid;
	}

	// Waits until the clipboard holds none of `password`; what it holds.
	static std::string dopo(const std::vector<std::string>& password)
	{
		std::string visto;
		aspetta([&] {
			visto = leggi();
			for (const std::string& p : password)
				if (visto == p)
					return false;
			return true;
		});
		return visto;
	}

	std::vector<pid_t> copiatori;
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
	// ICCCM's: TIMESTAMP is the time the clipboard was taken, the same
	// whenever asked; MULTIPLE is offered.
	for (const char* t : {"TIMESTAMP", "MULTIPLE"})
		EXPECT_NE(bersagli.find(std::string(t) + "\n"), std::string::npos) << bersagli;
	std::string presa = leggi("TIMESTAMP");
	EXPECT_GT(std::atol(presa.c_str()), 0) << presa;
	EXPECT_EQ(leggi("TIMESTAMP"), presa);
	// Empty once the time is up, and no longer marked as a secret.
	EXPECT_EQ(dopo({p}), "");
	bersagli = leggi("TARGETS");
	EXPECT_EQ(bersagli.find("x-kde-passwordManagerHint"), std::string::npos) << bersagli;
}

// ICCCM's MULTIPLE, asked as a client of its own: the pairs of a target and
// a property, each converted; what each property holds (a number for a
// format of 32 bits), or nullopt for a pair refused (its property None).
std::vector<std::optional<std::string>> multipli(const std::vector<std::string>& bersagli)
{
	xcb_connection_t* c = xcb_connect(nullptr, nullptr);
	auto atomo = [&](const std::string& nome) {
		xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c,
		    xcb_intern_atom(c, 0, static_cast<std::uint16_t>(nome.size()), nome.c_str()),
		    nullptr);
		xcb_atom_t a = r ? r->atom : XCB_NONE;
		std::free(r);
		return a;
	};
	xcb_window_t w = xcb_generate_id(c);
	xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
	xcb_create_window(c, XCB_COPY_FROM_PARENT, w, s->root, 0, 0, 1, 1, 0,
	    XCB_WINDOW_CLASS_INPUT_ONLY, s->root_visual, 0, nullptr);
	std::vector<xcb_atom_t> coppie;
	for (std::size_t i = 0; i < bersagli.size(); i++) {
		coppie.push_back(atomo(bersagli[i]));
		coppie.push_back(atomo("VELMORA_PROVA_" + std::to_string(i)));
	}
	xcb_atom_t elenco = atomo("VELMORA_PROVA");
	xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, elenco, atomo("ATOM_PAIR"), 32,
	    static_cast<std::uint32_t>(coppie.size()), coppie.data());
	xcb_convert_selection(c, w, atomo("CLIPBOARD"), atomo("MULTIPLE"), elenco,
	    XCB_CURRENT_TIME);
	xcb_flush(c);
	std::vector<std::optional<std::string>> visto;
	xcb_generic_event_t* e;
	while ((e = xcb_wait_for_event(c)) && (e->response_type & 0x7F) != XCB_SELECTION_NOTIFY)
		std::free(e);
	bool dato = e && reinterpret_cast<xcb_selection_notify_event_t*>(e)->property == elenco;
	std::free(e);
	auto leggi_proprieta = [&](xcb_atom_t p) {
		xcb_get_property_reply_t* r = xcb_get_property_reply(c,
		    xcb_get_property(c, 0, w, p, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
		std::string v;
		if (r) {
			const char* d = static_cast<const char*>(xcb_get_property_value(r));
			v.assign(d, static_cast<std::size_t>(xcb_get_property_value_length(r)));
			if (r->format == 32 && v.size() == 4)
				v = std::to_string(*reinterpret_cast<const std::uint32_t*>(d));
		}
		std::free(r);
		return v;
	};
	if (dato) {
		std::string risposta = leggi_proprieta(elenco);
		for (std::size_t i = 1; i < coppie.size() && (i + 1) * 4 <= risposta.size(); i += 2) {
			xcb_atom_t p;
			std::memcpy(&p, risposta.data() + i * 4, 4);
			visto.push_back(p == XCB_NONE ? std::nullopt
			                              : std::optional(leggi_proprieta(p)));
		}
	}
	xcb_disconnect(c);
	return visto;
}

TEST_F(x11, multiple)
{
	corsa c = copia({"--clipboard=600", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	std::string p = leggi();
	ASSERT_TRUE(password_di_16(p)) << p;
	std::string presa = leggi("TIMESTAMP");
	presa.erase(presa.find_last_not_of("\n") + 1);
	std::vector<std::optional<std::string>> visto =
	    multipli({"UTF8_STRING", "image/png", "TIMESTAMP", "MULTIPLE"});
	ASSERT_EQ(visto.size(), 4u);
	EXPECT_EQ(visto[0], p);
	EXPECT_EQ(visto[1], std::nullopt);
	EXPECT_EQ(visto[2], presa);
	EXPECT_EQ(visto[3], std::nullopt);
}

// What the clipboard held before is back when the time is up; after a
// signal to end (a logout) at once, and a second signal ends the process.
TEST_F(x11, il_testo_di_prima_torna)
{
	copia_altro("testo di prima \xC3\xA8");
	corsa c = copia({"--clipboard=1", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_EQ(c.err, "velmora: password copiata negli appunti, cancellata fra 1 secondo\n");
	std::string p = leggi();
	EXPECT_TRUE(password_di_16(p)) << p;
	EXPECT_EQ(dopo({p}), "testo di prima \xC3\xA8");

	copia_altro("un altro testo");
	c = copia({"--clipboard=599", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	p = leggi();
	std::vector<pid_t> servitore = copie_con("--clipboard=599");
	ASSERT_EQ(servitore.size(), 1u);
	kill(servitore[0], SIGTERM);
	EXPECT_EQ(dopo({p}), "un altro testo");
	EXPECT_TRUE(vivo(servitore[0]));
	kill(servitore[0], SIGTERM);
	EXPECT_TRUE(aspetta([&] { return !vivo(servitore[0]); }));
}

// The caller is not held whatever standard streams it closed: the
// command is back while the clipboard still holds the password, long
// before the time is up.
TEST_F(x11, torna_subito_con_i_flussi_chiusi)
{
	const std::vector<int> chiusi[] = {{1, 2}, {0, 1}, {0, 1, 2}};
	for (const std::vector<int>& c : chiusi) {
		std::vector<std::string> programma = comando();
		programma.insert(programma.end(), {"--clipboard=30", "1", "16"});
		pid_t pid = lancia(programma, [&] {
			for (int d : c)
				close(d);
		});
		int st = 0;
		waitpid(pid, &st, 0);
		EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
		std::string p = leggi();
		EXPECT_TRUE(password_di_16(p)) << c.size() << " closed, from " << c[0] << ": '"
		                               << p << "'";
	}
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

// The password stays on the clipboard for its whole time: partway through
// the 45 seconds of -k alone, it is still there.
TEST_F(x11, la_password_resta_per_il_suo_tempo)
{
	corsa c = copia({"-k", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_EQ(c.err, "velmora: password copiata negli appunti, cancellata fra 45 secondi\n");
	std::string p = leggi();
	ASSERT_TRUE(password_di_16(p)) << p;
	std::this_thread::sleep_for(6s);
	EXPECT_EQ(leggi(), p);
}

// Memory locked no more than `byte` for the programs this test starts
// from now on, root's too (whose CAP_IPC_LOCK passes any limit); false
// where the limit cannot be set.
bool blocco_al_massimo(rlim_t byte)
{
	if (geteuid() == 0 && prctl(PR_CAPBSET_DROP, CAP_IPC_LOCK, 0, 0, 0) != 0)
		return false;
	rlimit r;
	if (getrlimit(RLIMIT_MEMLOCK, &r) != 0 || r.rlim_max < byte)
		return false;
	r.rlim_cur = byte;
	return setrlimit(RLIMIT_MEMLOCK, &r) == 0;
}

// Where memory cannot be locked (a small ulimit -l), no secret is kept
// outside it: with room for the password alone, the text of before is not
// read and the clipboard ends empty; without room for the password, -k
// fails and the clipboard is left as it was.
TEST_F(x11, memoria_non_bloccabile)
{
#ifdef __SANITIZE_ADDRESS__
	// AddressSanitizer's mlock does nothing and says it succeeded.
	GTEST_SKIP() << "mlock non vale sotto AddressSanitizer";
#endif
	if (!blocco_al_massimo(16384))
		GTEST_SKIP() << "cannot lower the limit of locked memory";
	copia_altro("testo di prima");
	corsa c = copia({"--clipboard=1", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	std::string p = leggi();
	EXPECT_TRUE(password_di_16(p)) << p;
	EXPECT_EQ(dopo({p}), "");

	copia_altro("un altro testo");
	ASSERT_TRUE(blocco_al_massimo(0));
	c = copia({"--clipboard=1", "1", "16"});
	EXPECT_EQ(c.stato, 1);
	EXPECT_EQ(c.out, "");
	EXPECT_EQ(c.err,
	    "velmora: impossibile bloccare in memoria il testo degli appunti (ulimit -l)\n");
	EXPECT_EQ(leggi(), "un altro testo");
}

// What another client copied meanwhile stays when the time is up.
TEST_F(x11, cio_che_si_copia_dopo_resta)
{
	copia_altro("prima");
	corsa c = copia({"--clipboard=1", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	copia_altro("altro");
	std::this_thread::sleep_for(3s);
	EXPECT_EQ(leggi(), "altro");
}

// A display that accepts and never answers (a frozen X server, or a
// forwarded one whose link is gone): a listening socket that reads
// nothing. The command returns with status 1 and one line, and the
// clearing process, which then has no caller, ends by itself. The bound
// is the harness's minute, not the program's speed.
TEST(appunti, display_che_non_risponde)
{
	if (windows())
		GTEST_SKIP() << "X11 is tried with the Linux program";
	int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	ASSERT_GE(s, 0);
	sockaddr_in a = {};
	a.sin_family = AF_INET;
	a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	int numero = -1;
	for (int n = 90; n < 300 && numero < 0; n++) {
		a.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
		if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
			numero = n;
	}
	ASSERT_GE(numero, 0);
	ASSERT_EQ(listen(s, 8), 0);
	setenv("DISPLAY", ("127.0.0.1:" + std::to_string(numero)).c_str(), 1);
	unsetenv("WAYLAND_DISPLAY");
	corsa c = copia({"--clipboard=597", "1", "16"});
	EXPECT_EQ(c.stato, 1);
	EXPECT_EQ(c.out, "");
	EXPECT_EQ(c.err, "velmora: il display X11 non risponde: appunti non usati\n");
	EXPECT_TRUE(aspetta([] { return copie_con("--clipboard=597").empty(); }));
	close(s);
}

// A clipboard manager of Debian 12 and how it treats a clipboard whose
// owner has gone.
struct gestore {
	const char* nome;
	std::vector<std::string> comando;
	// It puts the last text it saw back on a clipboard with no owner.
	bool rimette;
};

std::ostream& operator<<(std::ostream& o, const gestore& g)
{
	return o << g.nome;
}

// The clipboard managers that ignore the hint, each running on the test's
// display with a HOME and a D-Bus session of its own: dbus-run-session
// starts the bus and the manager in a session of processes of their own,
// which, with whatever the bus starts for them, are all ended at the end,
// before that HOME is removed.
class gestori : public x11, public testing::WithParamInterface<gestore> {
protected:
	pid_t sessione = -1;
	fs::path casa;

	void SetUp() override
	{
		x11::SetUp();
		const gestore& g = GetParam();
		if (IsSkipped() || g.comando.empty())
			return;
		if (std::system(("command -v " + g.comando[0] + " >/dev/null && command -v "
		                 "dbus-run-session >/dev/null").c_str()) != 0)
			GTEST_SKIP() << g.comando[0] << " or dbus-run-session is not installed";
		std::string modello = cartella_temporanea() + "/velmora_gestore_XXXXXX";
		ASSERT_NE(mkdtemp(modello.data()), nullptr);
		casa = modello;
		std::vector<std::string> c = {"dbus-run-session", "--"};
		c.insert(c.end(), g.comando.begin(), g.comando.end());
		sessione = lancia(c, [&] {
			setsid();
			int nulla = open("/dev/null", O_RDWR);
			dup2(nulla, 0);
			dup2(nulla, 1);
			dup2(nulla, 2);
			setenv("HOME", casa.c_str(), 1);
			setenv("XDG_CONFIG_HOME", (casa / "config").c_str(), 1);
			setenv("XDG_DATA_HOME", (casa / "dati").c_str(), 1);
			setenv("XDG_CACHE_HOME", (casa / "cache").c_str(), 1);
			setenv("XDG_RUNTIME_DIR", casa.c_str(), 1);
			// No accessibility bus: nothing the test does not need.
			setenv("NO_AT_BRIDGE", "1", 1);
		});
		ASSERT_GT(sessione, 0);
	}

	void TearDown() override
	{
		if (sessione > 0) {
			for (int segnale : {SIGTERM, SIGKILL}) {
				for (pid_t p : della_sessione(sessione))
					kill(p, segnale);
				if (aspetta([&] { return della_sessione(sessione).empty(); }))
					break;
			}
			waitpid(sessione, nullptr, 0);
		}
		if (!casa.empty())
			fs::remove_all(casa);
		x11::TearDown();
	}

	// The text that the clipboard holds before -k, once the manager is
	// there: one that puts it back on an empty clipboard holds it when
	// its first owner has gone, which tells that it runs (it may not have
	// seen a copy made while it started).
	void prima(const std::string& t)
	{
		if (!GetParam().rimette) {
			// Nothing tells that it is there but a moment.
			std::this_thread::sleep_for(2s);
			copia_altro(t);
			return;
		}
		// A manager still starting may take the clipboard from the copy
		// itself: then it is tried again.
		bool rimesso = false;
		for (int i = 0; i < 10 && !rimesso; i++) {
			pid_t altro = copia_altro(t, false);
			std::this_thread::sleep_for(1s);
			kill(altro, SIGTERM);
			waitpid(altro, nullptr, 0);
			copiatori.pop_back();
			for (int k = 0; k < 30 && !rimesso; k++) {
				std::this_thread::sleep_for(100ms);
				rimesso = leggi() == t;
			}
		}
		ASSERT_TRUE(rimesso) << "the manager did not start";
	}
};

// After the time no manager has put the password back: what was there
// before is, or with two copies in a row (the second's before is the
// first, a secret, never put back) nothing. Looked at again a moment
// later, when a manager would have acted.
TEST_P(gestori, la_password_non_torna)
{
	prima("testo di prima");
	corsa c = copia({"--clipboard=2", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	std::string p = leggi();
	ASSERT_TRUE(password_di_16(p)) << p;
	EXPECT_EQ(dopo({p}), "testo di prima");
	std::this_thread::sleep_for(2s);
	EXPECT_EQ(leggi(), "testo di prima");

	c = copia({"--clipboard=2", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	std::string p1 = leggi();
	c = copia({"--clipboard=3", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	std::string p2 = leggi();
	EXPECT_TRUE(password_di_16(p1) && password_di_16(p2) && p1 != p2) << p1 << " " << p2;
	EXPECT_EQ(dopo({p1, p2}), "");
	std::this_thread::sleep_for(2s);
	EXPECT_EQ(leggi(), "");
}

INSTANTIATE_TEST_SUITE_P(debian, gestori,
    testing::Values(gestore{"nessuno", {}, false},
        gestore{"parcellite", {"parcellite", "-n"}, true},
        gestore{"diodon", {"diodon"}, true},
        gestore{"clipman", {"xfce4-clipman"}, false}),
    [](const testing::TestParamInfo<gestore>& i) { return std::string(i.param.nome); });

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

// Wayland without X11: what wl-copy is given, and that the clipboard is
// cleared (what was there before put back, or wl-copy --clear) only while
// it still holds the text. Debian 12's headless compositor has no seat for
// wl-copy, so stand-ins record, and hold the clipboard in a file.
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
		// Like the real one, it leaves a process in the background, which
		// holds whatever descriptors it is given; its parent is the
		// clearing process. What it did is recorded once it is done.
		scrivi("wl-copy",
		    "#!/bin/sh\n"
		    "cd '" + d + "'\n"
		    "echo $PPID >padre\n"
		    "if [ \"$1\" = --clear ]; then rm -f attuale; echo clear >>registro; exit 0; fi\n"
		    "cat >nuovo\n"
		    "cp nuovo attuale.nuovo\n"
		    "mv nuovo copiato\n"
		    "mv attuale.nuovo attuale\n"
		    "echo \"copia $*\" >>registro\n"
		    "(sleep 2; echo >>sfondo) &\n");
		scrivi("wl-paste",
		    "#!/bin/sh\n"
		    "echo \"incolla $*\" >>'" + d + "/registro'\n"
		    "if [ -e '" + d + "/appeso' ]; then exec sleep 60; fi\n"
		    "if [ \"$1\" = --list-types ]; then exec cat '" + d + "/tipi'; fi\n"
		    "exec cat '" + d + "/attuale'\n");
		setenv("PATH", (d + ":" + std::getenv("PATH")).c_str(), 1);
		unsetenv("DISPLAY");
		setenv("WAYLAND_DISPLAY", "wayland-velmora", 1);
	}

	void TearDown() override
	{
		if (cartella.empty())
			return;
		// wl-copy's background processes, done before their folder goes.
		aspetta([&] {
			std::string r = file("registro"), f = file("sfondo");
			std::size_t copie = 0;
			for (std::size_t i = 0; (i = r.find("copia ", i)) != std::string::npos; i++)
				copie++;
			return static_cast<std::size_t>(std::count(f.begin(), f.end(), '\n')) == copie;
		});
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
	EXPECT_EQ(c.err, "velmora: password copiata negli appunti, cancellata fra 1 secondo\n");
	// Back while wl-copy's background process still runs: it holds none
	// of the caller's streams.
	EXPECT_FALSE(fs::exists(cartella / "sfondo"));
	std::string p = file("copiato");
	EXPECT_TRUE(password_di_16(p)) << p;
	EXPECT_TRUE(aspetta([&] { return file("registro").find("clear") != std::string::npos; }))
	    << file("registro");
	// Nothing before (wl-paste --list-types fails on an empty clipboard).
	EXPECT_EQ(file("registro"),
	    "incolla --list-types\n"
	    "copia --type text/plain;charset=utf-8\n"
	    "incolla --no-newline --type text/plain;charset=utf-8\n"
	    "clear\n");
}

// What was there before goes back, unless it was marked as a secret.
TEST_F(wayland, il_testo_di_prima_torna)
{
	struct caso {
		const char* tipi;
		const char* dopo;
	};
	const caso casi[] = {
	    {"text/plain;charset=utf-8\ntext/plain\n", "testo di prima \xC3\xA8"},
	    {"text/plain;charset=utf-8\nx-kde-passwordManagerHint\n", nullptr},
	};
	for (const caso& k : casi) {
		fs::remove(cartella / "registro");
		scrivi("tipi", k.tipi);
		scrivi("attuale", "testo di prima \xC3\xA8");
		corsa c = copia({"--clipboard=1", "1", "16"});
		ASSERT_EQ(c.stato, 0) << c.err;
		std::string p = file("copiato");
		EXPECT_TRUE(password_di_16(p)) << p;
		EXPECT_TRUE(aspetta([&] { return file("attuale") != p; })) << file("registro");
		std::string atteso = k.dopo ? "copia --type text/plain;charset=utf-8\n"
		                            : "clear\n";
		EXPECT_TRUE(aspetta([&] {
			std::string r = file("registro");
			return r.size() >= atteso.size() &&
			    r.compare(r.size() - atteso.size(), atteso.size(), atteso) == 0;
		})) << file("registro");
		EXPECT_EQ(file("attuale"), k.dopo ? k.dopo : "") << k.tipi;
	}
}

// A client that offers the clipboard and never hands it over holds
// wl-paste: the command does not wait for it, and copies.
TEST_F(wayland, incolla_appeso)
{
	scrivi("appeso", "");
	corsa c = copia({"--clipboard=3", "1", "16"});
	fs::remove(cartella / "appeso");
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_TRUE(password_di_16(file("copiato"))) << file("copiato");
	EXPECT_TRUE(aspetta([&] { return file("registro").find("clear") != std::string::npos; }))
	    << file("registro");
}

// A signal to end (SIGTERM at a logout, SIGHUP, SIGINT) clears at once.
TEST_F(wayland, un_segnale_vuota)
{
	for (int segnale : {SIGTERM, SIGHUP, SIGINT}) {
		fs::remove(cartella / "registro");
		corsa c = copia({"--clipboard=600", "1", "16"});
		ASSERT_EQ(c.stato, 0) << c.err;
		pid_t padre = std::atoi(file("padre").c_str());
		ASSERT_GT(padre, 1);
		kill(padre, segnale);
		EXPECT_TRUE(aspetta([&] { return file("registro").find("clear") != std::string::npos; }))
		    << strsignal(segnale) << file("registro");
		EXPECT_TRUE(aspetta([&] { return !vivo(padre); }));
	}
}

TEST_F(wayland, cio_che_si_copia_dopo_resta)
{
	corsa c = copia({"--clipboard=1", "1", "16"});
	ASSERT_EQ(c.stato, 0) << c.err;
	scrivi("attuale", "altro");
	EXPECT_TRUE(aspetta([&] {
		std::string r = file("registro");
		return std::count(r.begin(), r.end(), '\n') == 3;
	})) << file("registro");
	std::this_thread::sleep_for(1s);
	EXPECT_EQ(file("registro").find("clear"), std::string::npos) << file("registro");
	EXPECT_EQ(file("attuale"), "altro");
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
// read by another program, and when the time is up what the clipboard
// held before, unless that was marked as a secret too.
TEST(appunti, windows)
{
	if (!windows())
		GTEST_SKIP() << "the Windows clipboard is tried under Wine";
	std::vector<std::string> lettore = comando();
	lettore.back() = (fs::path(lettore.back()).parent_path() / "leggi_appunti.exe").string();
	ASSERT_TRUE(fs::exists(lettore.back()))
	    << "build it: cmake --build build-win --target leggi_appunti";
	// Wine's processes inherit their parent's Unix descriptors, unlike
	// Windows' own: the streams go to files, or the detached run would
	// hold the pipes until it is done.
	auto corri = [](std::vector<std::string> programma, const std::string& fuori,
	                 const std::string& errore) {
		pid_t pid = lancia(programma, [&] {
			dup2(open(fuori.c_str(), O_WRONLY | O_TRUNC), 1);
			dup2(open(errore.c_str(), O_WRONLY | O_TRUNC), 2);
		});
		int st = 0;
		waitpid(pid, &st, 0);
		return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
	};
	auto leggi = [&] {
		file_temporaneo f;
		corri(lettore, f.nome, "/dev/null");
		std::string t = contenuto(f.nome);
		std::erase(t, '\r');
		return t;
	};
	struct caso {
		std::vector<std::string> prima;
		std::string dopo;
	};
	const caso casi[] = {
	    {{"testo di prima \xC3\xA8"}, "testo di prima \xC3\xA8\n"},
	    // A password manager's: never put back.
	    {{"altro", "segreto"}, "\n"},
	};
	for (const caso& k : casi) {
		std::vector<std::string> copiatore = lettore;
		copiatore.insert(copiatore.end(), k.prima.begin(), k.prima.end());
		ASSERT_EQ(corri(copiatore, "/dev/null", "/dev/null"), 0);
		file_temporaneo out, err;
		std::vector<std::string> programma = comando();
		programma.insert(programma.end(), {"--clipboard=2", "1", "16"});
		ASSERT_EQ(corri(programma, out.nome, err.nome), 0) << contenuto(err.nome);
		EXPECT_EQ(contenuto(out.nome), "");
		EXPECT_EQ(contenuto(err.nome),
		    testo("velmora: password copiata negli appunti, cancellata fra 2 secondi\n"));
		std::string visto = leggi();
		std::string p = visto.substr(0, visto.find('\n'));
		EXPECT_TRUE(password_di_16(p)) << visto;
		for (const char* f : {"ExcludeClipboardContentFromMonitorProcessing=0\n",
		         "CanIncludeInClipboardHistory=0\n", "CanUploadToCloudClipboard=0\n"})
			EXPECT_NE(visto.find(f), std::string::npos) << visto;
		// Read again and again: Wine keeps a clipboard only while some
		// program of its runs.
		EXPECT_TRUE(aspetta([&] { return leggi() == k.dopo; })) << leggi();
	}
}

} // namespace
