// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The built program through its real standard streams, byte for byte.

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <regex>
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

#include "alfabeto_noto.hpp"
#include "processo.hpp"

namespace {

const std::string testa =
    "(c) Officina Velmora, Ferrara - versione " VELMORA_VERSIONE "\n\r"
    "Velmora - Generatore casuale di password\n\r";
const std::string quante = "Quante password ? : ";
const std::string quanti = "Quanti caratteri (min 8) : ";
const std::string no = "Valore non valido: inserire un numero intero.\n\r";
const std::string fuori =
    "Numero fuori intervallo: inserire un intero da -2147483648 a "
    "2147483647.\n\r";
const std::string chiusa = "\n\rPremere un tasto ";
const std::string fine_input = "velmora: input terminato prima della risposta\n";
const std::string non_testo =
    "velmora: input in UTF-16 o con byte nulli; salvarlo come testo (ANSI o "
    "UTF-8)\n";
const std::string debole =
    "velmora: attenzione: le password di meno di 8 caratteri sono deboli\n";

// n password lines of k characters each, as a pattern for maschera().
std::string righe(int n, int k)
{
	std::string s;
	for (int i = 0; i < n; i++)
		s += std::string(static_cast<std::size_t>(k), '*') + "\n\r";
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
    // As asked, with a warning apart from the passwords.
    {"sotto_il_minimo_annunciato", "2\n5\n", domande + righe(2, 5) + chiusa,
        0, debole},
    {"lunghezza_uno", "1\n1\n", domande + righe(1, 1) + chiusa, 0, debole},
    {"sette_senza_password", "0\n7\n", domande + chiusa, 0, ""},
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
        testa + quante + fuori + quante + fuori + quante + quanti + "\n\r" +
            righe(1, 8) + chiusa,
        0, ""},
    {"lunghezza_troppo_grande", "1\n-99999999999\n8\n",
        testa + quante + quanti + fuori + quanti + "\n\r" + righe(1, 8) +
            chiusa,
        0, ""},
    // Notepad's "UTF-8 con BOM": the mark is not part of the answer.
    {"utf8_con_bom", "\xEF\xBB\xBF" "2 9\r\n", domande + righe(2, 9) + chiusa,
        0, ""},
    {"utf8_con_bom_solo", "\xEF\xBB\xBF", testa + quante, 1, fine_input},
    // Only at the very start, and only whole: elsewhere it is bytes of a
    // word like any other.
    {"bom_a_meta", "\xEF\xBB" "5\n2\n9\n",
        testa + quante + no + quante + quanti + "\n\r" + righe(2, 9) + chiusa,
        0, ""},
    {"bom_dopo_una_riga", "\n\xEF\xBB\xBF" "5\n2\n9\n",
        testa + quante + no + quante + quanti + "\n\r" + righe(2, 9) + chiusa,
        0, ""},
    // UTF-16, as PowerShell 5.1's > writes it, and without its mark.
    {"utf16_le", std::string("\xFF\xFE" "2\0 \0" "9\0\r\0\n\0", 12),
        testa + quante, 1, non_testo},
    {"utf16_be", std::string("\xFE\xFF\0" "2\0 \0" "9\0\r\0\n", 12),
        testa + quante, 1, non_testo},
    {"utf16_senza_marchio", std::string("2\0 \0" "9\0\r\0\n\0", 10),
        testa + quante, 1, non_testo},
    // A carriage return alone ends a line, also the rest of a refused
    // answer.
    {"righe_solo_cr", "abc\r3\r12\r",
        testa + quante + no + quante + quanti + "\n\r" + righe(3, 12) +
            chiusa,
        0, ""},
    {"resto_scartato_fino_al_cr", "3x 4\r2\r9\r",
        testa + quante + no + quante + quanti + "\n\r" + righe(2, 9) + chiusa,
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
    {"nul_nella_parola", std::string("1\0002\n1\n8\n", 8), testa + quante, 1,
        non_testo},
    {"nul_alla_seconda", std::string("1\n\0\n8\n", 6),
        testa + quante + quanti, 1, non_testo},
    {"byte_di_controllo", "\x01\x7f\x1b[A\n1\n8\n",
        testa + quante + no + una_di_otto, 0, ""},
    {"nul_soli", std::string("\0\0\0", 3), testa + quante, 1, non_testo},
    {"zeri_con_segno", "-0\n+0\n", domande + chiusa, 0, ""},
    {"oltre_il_minimo", "-2147483649\n0 8\n",
        testa + quante + fuori + quante + quanti + "\n\r" + chiusa, 0, ""},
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
    {"cifre", '9', " 5\n1\n8\n", testa + quante + fuori + una_di_otto},
    {"zeri", '0', "1\n8\n", testa + una_di_otto},
    {"spazi", ' ', "1\n8\n", testa + una_di_otto},
};

INSTANTIATE_TEST_SUITE_P(enormi, cento_mb, testing::ValuesIn(enormi),
    [](const auto& i) { return std::string(i.param.nome); });

// The command line, for scripts: bare lines of passwords with the system's
// own line end, or one line on standard error and status 2.
struct riga_di_comando {
	const char* nome;
	std::vector<std::string> argomenti;
	int stato;
	std::string out;
	std::string err;
};

void PrintTo(const riga_di_comando& r, std::ostream* os)
{
	*os << r.nome;
}

// n lines of k characters, each ended by a line feed, as a pattern.
std::string linee(int n, int k)
{
	std::string s;
	for (int i = 0; i < n; i++)
		s += std::string(static_cast<std::size_t>(k), '*') + "\n";
	return s;
}

std::string uso(const std::string& cosa)
{
	return "velmora: " + cosa + "; vedere velmora --help\n";
}

class da_riga : public testing::TestWithParam<riga_di_comando> {};

TEST_P(da_riga, output_esatto)
{
	const riga_di_comando& r = GetParam();
	opzioni o;
	o.argomenti = r.argomenti;
	// Answers that the dialogue would take: the command line must not
	// read them.
	corsa c = esegui("1\n8\n", o);
	EXPECT_EQ(maschera(c.out, testo(r.out)), testo(r.out));
	EXPECT_EQ(c.err, testo(r.err));
	EXPECT_EQ(c.stato, r.stato);
	// An 80-column console wraps nothing.
	EXPECT_LE(c.err.substr(0, c.err.find_first_of("\r\n")).size(), 79u)
	    << c.err;
}

const std::string quante_0 = "QUANTE va da 0 a 2147483647: ";
const std::string caratteri_8 =
    "CARATTERI va da 8 a 2147483647: ";

const riga_di_comando righe_di_comando[] = {
    {"cinque_da_venti", {"5", "20"}, 0, linee(5, 20), ""},
    {"una_da_otto", {"1", "8"}, 0, linee(1, 8), ""},
    {"nessuna", {"0", "8"}, 0, "", ""},
    {"nessuna_della_lunghezza_massima", {"0", "2147483647"}, 0, "", ""},
    {"una_da_un_milione", {"1", "1000000"}, 0, linee(1, 1000000), ""},
    {"diecimila", {"10000", "16"}, 0, linee(10000, 16), ""},
    {"segno_e_zeri", {"+2", "008"}, 0, linee(2, 8), ""},
    {"dopo_il_doppio_trattino", {"--", "2", "9"}, 0, linee(2, 9), ""},

    {"manca_caratteri", {"5"}, 2, "", uso("manca CARATTERI")},
    {"troppi", {"5", "20", "3"}, 2, "", uso("troppi argomenti: '3'")},
    {"quante_parola", {"cinque", "20"}, 2, "",
        uso("QUANTE deve essere un numero intero: 'cinque'")},
    {"quante_vuoto", {"", "20"}, 2, "",
        uso("QUANTE deve essere un numero intero: ''")},
    {"caratteri_decimale", {"5", "1.5"}, 2, "",
        uso("CARATTERI deve essere un numero intero: '1.5'")},
    {"segno_fuori_posto", {"5", "20-"}, 2, "",
        uso("CARATTERI deve essere un numero intero: '20-'")},
    {"spazio_nel_numero", {"5", " 20"}, 2, "",
        uso("CARATTERI deve essere un numero intero: ' 20'")},
    {"byte_di_controllo_citati", {"\x1b[2J", "20"}, 2, "",
        uso("QUANTE deve essere un numero intero: '?[2J'")},
    // Quoted in part: a message is one short line.
    {"parola_lunga_tagliata", {std::string(300, 'x'), "8"}, 2, "",
        uso("QUANTE deve essere un numero intero: '" + std::string(5, 'x') +
            "...'")},
    {"sotto_otto", {"5", "7"}, 2, "", uso(caratteri_8 + "'7'")},
    {"caratteri_zero", {"5", "0"}, 2, "", uso(caratteri_8 + "'0'")},
    {"caratteri_negativo", {"5", "-8"}, 2, "", uso(caratteri_8 + "'-8'")},
    {"quante_negativo", {"-1", "8"}, 2, "", uso(quante_0 + "'-1'")},
    {"quante_negativo_dopo_trattino", {"--", "-1", "8"}, 2, "",
        uso(quante_0 + "'-1'")},
    {"quante_troppo_grande", {"2147483648", "8"}, 2, "",
        uso(quante_0 + "'2147483648'")},
    {"caratteri_troppo_grande", {"1", "99999999999"}, 2, "",
        uso(caratteri_8 + "'99999999999'")},
    {"opzione_lunga_sconosciuta", {"--lunghezza", "8"}, 2, "",
        uso("opzione non valida: '--lunghezza'")},
    {"opzione_breve_sconosciuta", {"-n", "5", "8"}, 2, "",
        uso("opzione non valida: '-n'")},
    {"aiuto_con_valore", {"--help=1"}, 2, "",
        uso("opzione non valida: '--help=1'")},
    // The bad letter of a cluster, not the word before it.
    {"prima_lettera_di_un_gruppo", {"-nV", "5", "8"}, 2, "",
        uso("opzione non valida: '-n'")},
    // A dash is no letter: the whole cluster, on every system.
    {"trattino_in_un_gruppo", {"-B-", "5", "8"}, 2, "",
        uso("opzione non valida: '-B-'")},
};

INSTANTIATE_TEST_SUITE_P(righe, da_riga, testing::ValuesIn(righe_di_comando),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(da_riga, aiuto_e_versione)
{
	for (const char* a : {"--help", "-h", "--he", "/?", "-?"}) {
		opzioni o;
		o.argomenti = {a};
		corsa c = esegui("", o);
		EXPECT_TRUE(c.out.starts_with(testo("Uso: velmora [OPZIONI]\n"))) << a;
		// Both faces, the options, the alphabet, the entropy, the
		// statuses.
		for (const char* parte : {"velmora [OPZIONI] QUANTE CARATTERI",
		         "velmora -p [OPZIONI] QUANTE PAROLE", "--passphrase",
		         "--separator=SEP", "--wordlist=FILE", "ogni parola circa",
		         "--version", "--symbols=SIMBOLI", "--exclude=CARATTERI",
		         "--no-ambiguous", "0 O o 1 l I", "--every-class",
		         "--entropy", "# $ % & @", "16 caratteri   97,1 bit",
		         "2  riga di comando errata"})
			EXPECT_NE(c.out.find(parte), std::string::npos) << a << parte;
		// Real accents, or wording that needs none: an apostrophe after
		// a vowel at the end of a word stands for a missing accent.
		EXPECT_FALSE(std::regex_search(c.out,
		    std::regex("[aeiou]'([ ,.;:)\r\n]|$)")))
		    << c.out;
		// Readable in an 80-column window: no line wraps.
		std::size_t inizio = 0;
		for (std::size_t fine; (fine = c.out.find('\n', inizio)) !=
		     std::string::npos;
		     inizio = fine + 1)
			EXPECT_LE(c.out.substr(inizio, fine - inizio).find_last_not_of('\r') + 1,
			    79u)
			    << c.out.substr(inizio, fine - inizio);
		EXPECT_EQ(c.err, "") << a;
		EXPECT_EQ(c.stato, 0) << a;
	}
	for (const char* a : {"--version", "-V"}) {
		opzioni o;
		o.argomenti = {a};
		corsa c = esegui("", o);
		// The package's version, which marks a snapshot, and the
		// commit built.
		EXPECT_TRUE(c.out.starts_with(testo("velmora " VELMORA_PACCHETTO
		                                    "\ncommit " VELMORA_COMMIT
		                                    "\nCopyright (c) ")))
		    << c.out;
		EXPECT_NE(c.out.find("Licenza ISC"), std::string::npos);
		EXPECT_EQ(c.err, "") << a;
		EXPECT_EQ(c.stato, 0) << a;
	}
}

TEST(da_riga, standard_input_non_letto)
{
	// A folder as standard input fails the first read: the command line
	// makes none.
	if (windows())
		GTEST_SKIP() << "reading a folder fails only on Unix";
	opzioni o;
	o.argomenti = {"3", "10"};
	o.file_in = "/";
	corsa c = esegui("", o);
	EXPECT_EQ(maschera(c.out, linee(3, 10)), linee(3, 10));
	EXPECT_EQ(c.err, "");
	EXPECT_EQ(c.stato, 0);
}

TEST(da_riga, caratteri_uniformi)
{
	opzioni o;
	o.argomenti = {"20000", "50"};
	corsa c = esegui("", o);
	ASSERT_EQ(maschera(c.out, testo(linee(20000, 50))), testo(linee(20000, 50)));
	std::size_t conti[256] = {};
	for (char ch : c.out)
		conti[static_cast<unsigned char>(ch)]++;
	conti['\n'] = conti['\r'] = 0;
	EXPECT_LT(chi_quadro(conti), soglia_chi_quadro);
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
	// passwords; a short one only at the last write; on both faces, and
	// for --version's short output.
	struct {
		const char* input;
		std::vector<std::string> argomenti;
	} casi[] = {
	    {"100000\n16\n", {}},
	    {"1\n8\n", {}},
	    {"", {"100000", "16"}},
	    {"", {"-V"}},
	};
	for (const auto& caso : casi) {
		opzioni o;
		o.file_out = "/dev/full";
		o.argomenti = caso.argomenti;
		corsa c = esegui(caso.input, o);
		std::string nome = caso.argomenti.empty() ? caso.input
		                                          : caso.argomenti[0];
		EXPECT_EQ(c.err,
		    testo("velmora: impossibile scrivere sullo standard output: "
		          "spazio esaurito sul dispositivo\n"))
		    << nome;
		EXPECT_EQ(c.stato, 1) << nome;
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
	    "velmora: impossibile leggere lo standard input: si tratta di una "
	    "cartella\n");
	EXPECT_EQ(c.stato, 1);
}

TEST(programma, lettore_che_se_ne_va)
{
	// Like `velmora | head`: the program ends at once, without a word.
	// On Linux it ends as a filter does, by SIGPIPE, also when started
	// with SIGPIPE ignored; Windows has no such signal. The dialogue, and
	// the command line at its largest.
	struct {
		bool ignora;
		std::vector<std::string> argomenti;
	} casi[] = {
	    {false, {}},
	    {true, {}},
	    {false, {"2147483647", "2147483647"}},
	    {true, {"2147483647", "2147483647"}},
	};
	for (const auto& caso : casi) {
		opzioni o;
		o.leggi_al_massimo = 1000;
		o.ignora_sigpipe = caso.ignora;
		o.argomenti = caso.argomenti;
		corsa c = esegui("2000000000\n2000000000\n", o);
		std::string nome = std::string(caso.ignora ? "ignored " : "") +
		    (caso.argomenti.empty() ? "dialogue" : "command line");
		EXPECT_EQ(c.err, "") << nome;
		if (windows()) {
			EXPECT_EQ(c.stato, 1) << nome;
		} else {
			EXPECT_EQ(c.segnale, SIGPIPE) << nome;
		}
	}
}

TEST(programma, sorgente_casuale_guasta)
{
	// No password without the system's random source, and no fallback:
	// the run stops before the first character, on both faces. A source
	// that answers with no bytes has failed too, instead of being asked
	// forever.
	if (windows())
		GTEST_SKIP() << "getrandom(2) can be taken away only on Linux";
	const std::string guasto =
	    "velmora: generatore casuale del sistema non disponibile\n";
	for (int errore : {ENOSYS, EPERM, 0}) {
		opzioni o;
		o.getrandom_fallisce = errore;
		corsa c = esegui("3\n12\n", o);
		EXPECT_TRUE(domande.starts_with(c.out)) << errore << c.out;
		EXPECT_GE(c.out.size(), (testa + quante + quanti).size()) << errore;
		EXPECT_EQ(c.err, guasto) << errore;
		EXPECT_EQ(c.stato, 1) << errore;

		o.argomenti = {"3", "12"};
		c = esegui("", o);
		EXPECT_EQ(c.out, "") << errore;
		EXPECT_EQ(c.err, guasto) << errore;
		EXPECT_EQ(c.stato, 1) << errore;
	}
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
	pid_t p = lancia(parole, [&] {
		prima();
		dup2(fd_in[0], 0);
		dup2(fd_out[1], 1);
		close(fd_in[1]);
		close(fd_out[0]);
	});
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
	// memory. Root may read any process's, so as root both run as the
	// user nobody; anyone else is such a user already.
	if (windows())
		GTEST_SKIP() << "/proc and setuid are Linux's";
	passwd* nobody = nullptr;
	if (geteuid() == 0) {
		nobody = getpwnam("nobody");
		ASSERT_NE(nobody, nullptr);
	}
	// A copy that nobody can run, wherever the build tree is.
	char cartella[] = "/tmp/velmora-XXXXXX";
	ASSERT_NE(mkdtemp(cartella), nullptr);
	chmod(cartella, 0755);
	std::string copia = std::string(cartella) + "/velmora";
	std::filesystem::copy_file(comando().front(), copia);

	pid_t figlio = fork();
	ASSERT_GE(figlio, 0);
	if (figlio == 0) {
		if (nobody && (setgroups(0, nullptr) != 0 ||
		                  setgid(nobody->pw_gid) != 0 ||
		                  setuid(nobody->pw_uid) != 0))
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
	std::string modello = cartella_temporanea() + "/velmora_core_XXXXXX";
	ASSERT_NE(mkdtemp(modello.data()), nullptr);
	std::filesystem::path cartella = modello;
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

// The program needs the C library alone: the C++ runtime, loaded, would
// cost every run its memory, and its allocations would put copies of what
// the program says where they cannot be wiped.
TEST(programma, solo_la_libreria_c)
{
	if (windows())
		GTEST_SKIP() << "the Windows program's imports are checked by the release";
#ifdef VELMORA_SANITIZZATO
	GTEST_SKIP() << "built with the sanitizers, which link their runtimes in";
#endif
	std::string comando_readelf =
	    "readelf -d '" + comando().back() + "' 2>&1";
	FILE* p = popen(comando_readelf.c_str(), "r");
	ASSERT_NE(p, nullptr);
	std::string letto;
	char pezzo[4096];
	for (std::size_t n; (n = fread(pezzo, 1, sizeof pezzo, p)) > 0;)
		letto.append(pezzo, n);
	ASSERT_EQ(pclose(p), 0) << letto;
	std::vector<std::string> necessarie;
	std::regex voce(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
	for (std::sregex_iterator i(letto.begin(), letto.end(), voce), fine;
	     i != fine; ++i)
		necessarie.push_back((*i)[1].str());
	EXPECT_EQ(necessarie, std::vector<std::string>{"libc.so.6"}) << letto;
}
