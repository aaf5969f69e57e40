// SPDX-License-Identifier: ISC
// The built program through its real standard streams, byte for byte.

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "alfabeto.hpp"
#include "processo.hpp"

namespace {

const std::string testa =
    "(c) Officina Velmora, Ferrara - versione " VELMORA_VERSIONE "\n\r"
    "Velmora - Generatore casuale di password\n\r";
const std::string quante = "Quante password ? : ";
const std::string quanti = "Quanti caratteri (min 8) : ";
const std::string no = "Valore non valido: inserire un numero intero.\n\r";
const std::string chiusa = "\n\rPremere un tasto ";
const std::string fine_input = "velmora: input terminato prima della risposta\n";

// n password lines of k characters each, as a pattern for maschera().
std::string righe(int n, int k)
{
	std::string s;
	for (int i = 0; i < n; i++)
		s += std::string(k, '*') + "\n\r";
	return s;
}

struct dialogo {
	const char* nome;
	std::string input;
	std::string out;
	int stato;
	std::string err;
};

void PrintTo(const dialogo& d, std::ostream* os)
{
	*os << d.nome;
}

class programma : public testing::TestWithParam<dialogo> {};

TEST_P(programma, output_esatto)
{
	const dialogo& d = GetParam();
	corsa c = esegui(d.input);
	EXPECT_EQ(maschera(c.out, testo(d.out)), testo(d.out));
	EXPECT_EQ(c.err, testo(d.err));
	EXPECT_EQ(c.stato, d.stato);
}

const std::string domande = testa + quante + quanti + "\n\r";

const dialogo dialoghi[] = {
    {"tre_da_dodici", "3\n12\n", domande + righe(3, 12) + chiusa, 0, ""},
    {"nessuna_password", "0\n12\n", domande + chiusa, 0, ""},
    {"quante_negativo", "-5\n12\n", domande + chiusa, 0, ""},
    {"quante_minimo", "-2147483648\n12\n", domande + chiusa, 0, ""},
    {"lunghezza_zero", "2\n0\n", domande + righe(2, 0) + chiusa, 0, ""},
    {"lunghezza_negativa", "2\n-3\n", domande + righe(2, 0) + chiusa, 0, ""},
    {"lunghezza_massima_accettata", "0\n2147483647\n", domande + chiusa, 0,
        ""},
    {"sotto_il_minimo_annunciato", "2\n5\n", domande + righe(2, 5) + chiusa,
        0, ""},
    {"una_sola_riga", "2 9\n", domande + righe(2, 9) + chiusa, 0, ""},
    {"spazi_e_righe_vuote", "\n\n  \t2\n\n   9  \n",
        domande + righe(2, 9) + chiusa, 0, ""},
    {"righe_windows", "2\r\n9\r\n", domande + righe(2, 9) + chiusa, 0, ""},
    {"segno_e_zeri", "+2\n+008\n", domande + righe(2, 8) + chiusa, 0, ""},
    {"nessun_a_capo_finale", "1\n8", domande + righe(1, 8) + chiusa, 0, ""},
    {"parola_rifiutata", "abc\n2\n9\n",
        testa + quante + no + quante + quanti + "\n\r" + righe(2, 9) + chiusa,
        0, ""},
    {"resto_della_riga_scartato", "3x 4\n2\n9\n",
        testa + quante + no + quante + quanti + "\n\r" + righe(2, 9) + chiusa,
        0, ""},
    {"troppo_grande", "2147483648\n99999999999 7\n1\n8\n",
        testa + quante + no + quante + no + quante + quanti + "\n\r" +
            righe(1, 8) + chiusa,
        0, ""},
    {"seconda_rifiutata", "2\nx\n9\n",
        testa + quante + quanti + no + quanti + "\n\r" + righe(2, 9) + chiusa,
        0, ""},
    {"input_vuoto", "", testa + quante, 1, fine_input},
    {"solo_spazi", " \n\t\n", testa + quante, 1, fine_input},
    {"fine_prima_della_seconda", "2\n", testa + quante + quanti, 1,
        fine_input},
    {"fine_dopo_rifiuto", "abc", testa + quante + no + quante, 1, fine_input},
};

INSTANTIATE_TEST_SUITE_P(dialoghi, programma, testing::ValuesIn(dialoghi),
    [](const auto& i) { return std::string(i.param.nome); });

// Input that a careless reader would choke on: control bytes, words and
// blank runs far beyond any buffer, numbers at the very edge.
const std::string una_di_otto = quante + quanti + "\n\r" + righe(1, 8) + chiusa;

const dialogo ostili[] = {
    {"nul_nella_parola", std::string("1\0002\n1\n8\n", 8),
        testa + quante + no + una_di_otto, 0, ""},
    {"byte_di_controllo", "\x01\x7f\x1b[A\n1\n8\n",
        testa + quante + no + una_di_otto, 0, ""},
    {"nul_soli", std::string("\0\0\0", 3), testa + quante + no + quante, 1,
        fine_input},
    {"zeri_con_segno", "-0\n+0\n", domande + chiusa, 0, ""},
    {"oltre_il_minimo", "-2147483649\n0 8\n",
        testa + quante + no + quante + quanti + "\n\r" + chiusa, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(ostili, programma, testing::ValuesIn(ostili),
    [](const auto& i) { return std::string(i.param.nome); });

// 100 MB of one byte, then the rest of the input.
struct enorme {
	const char* nome;
	char byte;
	std::string coda;
	std::string out;
};

void PrintTo(const enorme& e, std::ostream* os)
{
	*os << e.nome;
}

class cento_mb : public testing::TestWithParam<enorme> {};

TEST_P(cento_mb, output_esatto)
{
	const enorme& e = GetParam();
	corsa c = esegui(std::string(100'000'000, e.byte) + e.coda);
	EXPECT_EQ(maschera(c.out, testo(e.out)), testo(e.out));
	EXPECT_EQ(c.err, "");
	EXPECT_EQ(c.stato, 0);
}

const enorme enormi[] = {
    {"parola", 'x', "\n1\n8\n", testa + quante + no + una_di_otto},
    {"cifre", '9', " 5\n1\n8\n", testa + quante + no + una_di_otto},
    {"zeri", '0', "1\n8\n", testa + una_di_otto},
    {"spazi", ' ', "1\n8\n", testa + una_di_otto},
};

INSTANTIATE_TEST_SUITE_P(enormi, cento_mb, testing::ValuesIn(enormi),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(programma, argomenti_ignorati)
{
	opzioni o;
	o.argomenti = {"--help", "5", "-"};
	corsa c = esegui("1\n8\n", o);
	std::string atteso = testo(domande + righe(1, 8) + chiusa);
	EXPECT_EQ(maschera(c.out, atteso), atteso);
	EXPECT_EQ(c.stato, 0);
}

TEST(programma, ogni_domanda_visibile_prima_della_risposta)
{
	// Answered one line at a time, each only after its question has come
	// through the pipe; also after a refused answer.
	opzioni o;
	o.a_turno = true;
	corsa c = esegui("abc\n2\n9\n", o);
	std::string atteso = testo(testa + quante + no + quante + quanti +
	    "\n\r" + righe(2, 9) + chiusa);
	EXPECT_EQ(maschera(c.out, atteso), atteso);
	EXPECT_EQ(c.err, "");
	EXPECT_EQ(c.stato, 0);
}

TEST(programma, disco_pieno)
{
	// Output far larger than the buffer fails in the middle of the
	// passwords; a short one only at the last write.
	for (const char* input : {"100000\n16\n", "1\n8\n"}) {
		opzioni o;
		o.file_out = "/dev/full";
		corsa c = esegui(input, o);
		EXPECT_EQ(c.err,
		    testo("velmora: impossibile scrivere sullo standard output\n"))
		    << input;
		EXPECT_EQ(c.stato, 1) << input;
	}
}

TEST(programma, descrittori_non_bloccanti)
{
	// Answers that come late and a reader slower than the program: every
	// byte arrives, however often the pipes answer "try again".
	if (windows())
		GTEST_SKIP() << "O_NONBLOCK is a Unix descriptor's flag";
	std::string atteso = testa + quante + no + quante + quanti + "\n\r" +
	    righe(10000, 16) + chiusa;
	for (int lato : {0, 1, 2}) {
		opzioni o;
		o.non_bloccante_in = lato != 1;
		o.non_bloccante_out = lato != 0;
		o.a_turno = true;
		o.lento = true;
		corsa c = esegui("abc\n10000\n16\n", o);
		EXPECT_EQ(c.out.size(), atteso.size()) << lato;
		EXPECT_TRUE(maschera(c.out, atteso) == atteso) << lato;
		EXPECT_EQ(c.err, "") << lato;
		EXPECT_EQ(c.stato, 0) << lato;
	}
}

TEST(programma, errore_di_lettura)
{
	// A folder cannot be read: that is an error with its cause, not the
	// end of the input.
	if (windows())
		GTEST_SKIP() << "reading a folder fails only on Unix";
	opzioni o;
	o.file_in = "/";
	corsa c = esegui("", o);
	EXPECT_EQ(c.out, testa + quante);
	EXPECT_EQ(c.err,
	    "velmora: impossibile leggere lo standard input: e' una cartella\n");
	EXPECT_EQ(c.stato, 1);
}

TEST(programma, lettore_che_se_ne_va)
{
	// Like `velmora | head`: the program ends at once, without a word.
	// On Linux it ends as a filter does, by SIGPIPE, also when started
	// with SIGPIPE ignored; Windows has no such signal.
	for (bool ignora : {false, true}) {
		opzioni o;
		o.leggi_al_massimo = 1000;
		o.ignora_sigpipe = ignora;
		corsa c = esegui("2000000000\n2000000000\n", o);
		EXPECT_EQ(c.err, "") << ignora;
		if (windows()) {
			EXPECT_EQ(c.stato, 1) << ignora;
		} else {
			EXPECT_EQ(c.segnale, SIGPIPE) << ignora;
		}
	}
}

TEST(programma, sorgente_casuale_guasta)
{
	// No password without the system's random source, and no fallback:
	// the run stops before the first character.
	if (windows())
		GTEST_SKIP() << "getrandom(2) can be taken away only on Linux";
	opzioni o;
	o.senza_getrandom = true;
	corsa c = esegui("3\n12\n", o);
	EXPECT_TRUE(domande.starts_with(c.out)) << c.out;
	EXPECT_GE(c.out.size(), (testa + quante + quanti).size());
	EXPECT_EQ(c.err,
	    "velmora: generatore casuale del sistema non disponibile\n");
	EXPECT_EQ(c.stato, 1);
}

TEST(programma, due_corse_nello_stesso_secondo_differiscono)
{
	corsa a = esegui("4\n16\n");
	corsa b = esegui("4\n16\n");
	ASSERT_EQ(a.out.size(), b.out.size());
	EXPECT_NE(a.out, b.out);
}

TEST(programma, caratteri_uniformi)
{
	corsa c = esegui("20000\n50\n");
	std::string atteso = testo(domande + righe(20000, 50) + chiusa);
	ASSERT_EQ(maschera(c.out, atteso), atteso);
	std::size_t conti[256] = {};
	std::size_t fine = c.out.size() - testo(chiusa).size();
	for (std::size_t i = testo(domande).size(); i < fine; i++)
		conti[static_cast<unsigned char>(c.out[i])]++;
	EXPECT_LT(chi_quadro(conti), soglia_chi_quadro);
}

// Starts the program with standard input a pipe that stays open and
// empty, and returns once it has asked its first question, so that it is
// running and waiting. What is run before exec is given as a function.
template <class Prima>
pid_t in_attesa_della_risposta(Prima prima, int& in,
    std::vector<std::string> parole = comando())
{
	int fd_in[2], fd_out[2];
	if (pipe(fd_in) != 0 || pipe(fd_out) != 0)
		return -1;
	pid_t p = fork();
	if (p == 0) {
		segnali_di_default();
		prima();
		dup2(fd_in[0], 0);
		dup2(fd_out[1], 1);
		close(fd_in[1]);
		close(fd_out[0]);
		std::vector<char*> argv;
		for (auto& w : parole)
			argv.push_back(w.data());
		argv.push_back(nullptr);
		execvp(argv[0], argv.data());
		_exit(127);
	}
	close(fd_in[0]);
	close(fd_out[1]);
	in = fd_in[1];
	std::string out;
	char buf[256];
	ssize_t n;
	while (out.find("? : ") == std::string::npos &&
	    (n = read(fd_out[0], buf, sizeof buf)) > 0)
		out.append(buf, static_cast<std::size_t>(n));
	close(fd_out[0]);
	return out.find("? : ") == std::string::npos ? -1 : p;
}

TEST(programma, memoria_chiusa_agli_altri_processi)
{
	// Another process of the same user must not read the program's
	// memory. The test needs root to run both as another user.
	if (windows())
		GTEST_SKIP() << "/proc and setuid are Linux's";
	if (geteuid() != 0)
		GTEST_SKIP() << "needs root, to switch to the user nobody";
	passwd* nobody = getpwnam("nobody");
	ASSERT_NE(nobody, nullptr);
	// A copy that nobody can run, wherever the build tree is.
	char cartella[] = "/tmp/velmora-XXXXXX";
	ASSERT_NE(mkdtemp(cartella), nullptr);
	chmod(cartella, 0755);
	std::string copia = std::string(cartella) + "/velmora";
	std::filesystem::copy_file(comando().front(), copia);

	pid_t figlio = fork();
	ASSERT_GE(figlio, 0);
	if (figlio == 0) {
		if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
		    setuid(nobody->pw_uid) != 0)
			_exit(10);
		auto nulla = [] {};
		// For comparison, a process of the same user that does not
		// protect itself: its memory can be opened.
		pid_t sh = fork();
		if (sh == 0) {
			execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
			_exit(127);
		}
		usleep(100000);
		int mem = open(("/proc/" + std::to_string(sh) + "/mem").c_str(), O_RDONLY);
		kill(sh, SIGKILL);
		if (mem < 0)
			_exit(11);
		close(mem);
		int in = -1;
		pid_t v = in_attesa_della_risposta(nulla, in, {copia});
		if (v < 0)
			_exit(12);
		mem = open(("/proc/" + std::to_string(v) + "/mem").c_str(), O_RDONLY);
		int esito = mem >= 0 ? 1 : errno == EACCES || errno == EPERM ? 0 : 13;
		kill(v, SIGKILL);
		_exit(esito);
	}
	int st = 0;
	waitpid(figlio, &st, 0);
	std::filesystem::remove_all(cartella);
	ASSERT_TRUE(WIFEXITED(st));
	// 1: opened; 10 to 13: the test could not set itself up.
	EXPECT_EQ(WEXITSTATUS(st), 0);
}

TEST(programma, nessun_file_core)
{
	// Killed by a signal whose default writes a core file, with no limit
	// on its size: the memory that held passwords must not reach a disk.
	if (windows())
		GTEST_SKIP() << "core files are Unix's";
	std::filesystem::path cartella =
	    std::filesystem::temp_directory_path() / "velmora-core";
	std::filesystem::remove_all(cartella);
	std::filesystem::create_directory(cartella);
	int in = -1;
	pid_t p = in_attesa_della_risposta(
	    [&] {
		    rlimit senza_limite = {RLIM_INFINITY, RLIM_INFINITY};
		    setrlimit(RLIMIT_CORE, &senza_limite);
		    if (chdir(cartella.c_str()) != 0)
			    _exit(126);
	    },
	    in);
	ASSERT_GT(p, 0);
	kill(p, SIGQUIT);
	int st = 0;
	waitpid(p, &st, 0);
	close(in);
	ASSERT_TRUE(WIFSIGNALED(st));
	EXPECT_EQ(WTERMSIG(st), SIGQUIT);
	EXPECT_FALSE(WCOREDUMP(st));
	EXPECT_TRUE(std::filesystem::is_empty(cartella));
	std::filesystem::remove_all(cartella);
}

} // namespace
