// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The command line's rules, on the built program: the alphabet that each
// set of options gives, every wrong use, the entropy it reports, and the
// evenness of passwords that must hold every class.

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "alfabeto_noto.hpp"
#include "processo.hpp"

namespace {

const std::string minuscole = "abcdefghijklmnopqrstuvwxyz";
const std::string maiuscole = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string cifre = "0123456789";
const std::string tutte = minuscole + maiuscole + cifre;

corsa con(std::vector<std::string> argomenti)
{
	opzioni o;
	o.argomenti = std::move(argomenti);
	return esegui("", o);
}

struct alfabeto_scelto {
	const char* nome;
	std::vector<std::string> opzioni;
	std::string atteso; // every character drawn, in any order
	bool ogni_classe;
};

void PrintTo(const alfabeto_scelto& a, std::ostream* os)
{
	*os << a.nome;
}

class alfabeti : public testing::TestWithParam<alfabeto_scelto> {};

// 150 passwords of 80 characters: 12,000 characters, so that each of up to
// 94 is seen (a character of 1 in 94 is missed with probability below
// 10^-55), and none other.
TEST_P(alfabeti, ogni_carattere_e_nessun_altro)
{
	const alfabeto_scelto& a = GetParam();
	std::vector<std::string> argomenti = a.opzioni;
	argomenti.insert(argomenti.end(), {"150", "80"});
	corsa c = con(argomenti);
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_EQ(c.err, "");
	std::vector<std::string> password = righe(c.out);
	ASSERT_EQ(password.size(), 150u);
	std::set<char> visti;
	for (const std::string& p : password) {
		ASSERT_EQ(p.size(), 80u) << p;
		visti.insert(p.begin(), p.end());
		if (a.ogni_classe) {
			std::set<std::size_t> classi;
			for (char ch : p)
				classi.insert(quale_classe(ch));
			std::set<std::size_t> attese;
			for (char ch : a.atteso)
				attese.insert(quale_classe(ch));
			EXPECT_EQ(classi, attese) << p;
		}
	}
	EXPECT_EQ(visti, std::set<char>(a.atteso.begin(), a.atteso.end()));
}

const alfabeto_scelto scelti[] = {
    {"di_sempre", {}, tutte + "#$%&@", false},
    {"stessi_simboli_in_altro_ordine", {"-s", "@&%$#"}, tutte + "#$%&@", false},
    {"simboli", {"-s", "-_"}, tutte + "-_", false},
    {"simboli_attaccati", {"-s-_"}, tutte + "-_", false},
    {"simboli_ripetuti", {"--symbols=!!.!"}, tutte + "!.", false},
    {"nessun_simbolo", {"-s", ""}, tutte, false},
    {"nessun_simbolo_lunga", {"--symbols="}, tutte, false},
    {"tutti_i_segni", {"-s", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
        tutte + "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", false},
    {"esclusi", {"-x", "aZ#"}, tutte.substr(1, 50) + cifre + "$%&@", false},
    // Two -x add up; what the alphabet lacks anyway is no error.
    {"esclusi_due_volte", {"-x", "abc", "--exclude", "xyz!", "-s", "!"},
        minuscole.substr(3, 20) + maiuscole + cifre, false},
    {"ambigui", {"-B"},
        "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789#$%&@",
        false},
    {"ambigui_lunga", {"--no-ambiguous", "-s", ""},
        "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789", false},
    {"ogni_classe", {"-c"}, tutte + "#$%&@", true},
    {"ogni_classe_raggruppate", {"-Bcs-_"},
        "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789-_", true},
    // The classes that are left: no digits, so none is asked for.
    {"ogni_classe_senza_cifre", {"--every-class", "-x", cifre, "-s", "+"},
        minuscole + maiuscole + "+", true},
    {"ogni_classe_un_carattere_per_classe",
        {"-c", "-s", "!", "-x", minuscole.substr(1) + maiuscole.substr(1) +
            cifre.substr(1)},
        "aA0!", true},
    {"dopo_il_doppio_trattino", {"-s", "+", "--"}, tutte + "+", false},
};

INSTANTIATE_TEST_SUITE_P(opzioni, alfabeti, testing::ValuesIn(scelti),
    [](const auto& i) { return std::string(i.param.nome); });

struct uso_sbagliato {
	const char* nome;
	std::vector<std::string> argomenti;
	std::string errore;
};

void PrintTo(const uso_sbagliato& u, std::ostream* os)
{
	*os << u.nome;
}

class sbagliati : public testing::TestWithParam<uso_sbagliato> {};

TEST_P(sbagliati, stato_2_e_una_riga)
{
	const uso_sbagliato& u = GetParam();
	corsa c = con(u.argomenti);
	EXPECT_EQ(c.out, "");
	EXPECT_EQ(c.err,
	    testo("velmora: " + u.errore + "; vedere velmora --help\n"));
	EXPECT_EQ(c.stato, 2);
	// An 80-column console wraps nothing.
	EXPECT_LE(c.err.substr(0, c.err.find_first_of("\r\n")).size(), 79u)
	    << c.err;
}

const uso_sbagliato sbagli[] = {
    {"simbolo_lettera", {"-s", "!a", "1", "8"},
        "simbolo non ammesso (lettera): 'a'"},
    {"simbolo_maiuscola", {"--symbols=Q", "1", "8"},
        "simbolo non ammesso (lettera): 'Q'"},
    {"simbolo_cifra", {"-s", "-5", "1", "8"},
        "simbolo non ammesso (cifra): '5'"},
    {"simbolo_spazio", {"-s", "- _", "1", "8"},
        "simbolo non ammesso (spazio): ' '"},
    {"simbolo_di_controllo", {"-s", "\x1b[2J", "1", "8"},
        "simbolo non ASCII stampabile: byte 0x1B"},
    {"simbolo_tab", {"-s", "\t", "1", "8"},
        "simbolo non ASCII stampabile: byte 0x09"},
    {"nulla_da_estrarre", {"-s", "", "-x", tutte, "1", "8"},
        "nessun carattere rimasto da estrarre"},
    {"nulla_da_estrarre_con_ambigui", {"-B", "-s", "", "-x",
        "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789", "1", "8"},
        "nessun carattere rimasto da estrarre"},
    // One character left makes the same password every time, in both
    // faces (no numbers: the dialogue).
    {"un_solo_carattere", {"-s", "", "-x", tutte.substr(1), "1", "8"},
        "un solo carattere da estrarre: nessun segreto"},
    {"un_solo_carattere_di_sempre",
        {"-x", tutte.substr(0, 62) + "#$%&", "1", "8"},
        "un solo carattere da estrarre: nessun segreto"},
    {"un_solo_carattere_nel_dialogo", {"-x", tutte.substr(0, 62) + "#$%&"},
        "un solo carattere da estrarre: nessun segreto"},
    {"un_solo_carattere_delle_regole", {"--rules", "allowed: [a]", "1", "8"},
        "un solo carattere da estrarre: nessun segreto"},
    {"un_solo_carattere_del_sito", {"--site", "speedway.com", "-x", "012345678", "1", "4"},
        "un solo carattere da estrarre: nessun segreto"},
    {"manca_il_valore_breve", {"-s"}, "manca il valore dell'opzione: '-s'"},
    {"manca_il_valore_in_gruppo", {"-Bx"}, "manca il valore dell'opzione: '-x'"},
    {"manca_il_valore_lunga", {"--exclude"},
        "manca il valore dell'opzione: '--exclude'"},
    {"opzione_con_valore_non_voluto", {"--every-class=1", "1", "8"},
        "opzione non valida: '--every-class=1'"},
    {"lettera_sconosciuta_in_gruppo", {"-cq", "1", "8"},
        "opzione non valida: '-q'"},
    {"simbolo_non_ascii", {"-s", "\xE2\x82\xAC", "1", "12"},
        "simbolo non ASCII stampabile: '\xE2\x82\xAC' (U+20AC)"},
    {"simbolo_spazio_unificatore", {"-s", "!\xC2\xA0", "1", "12"},
        "simbolo non ASCII stampabile: U+00A0"},
    {"opzioni_giuste_numero_sbagliato", {"-c", "1", "7"},
        "CARATTERI va da 8 a 2147483647: '7'"},
};

INSTANTIATE_TEST_SUITE_P(opzioni, sbagliati, testing::ValuesIn(sbagli),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(entropia, riga_sullo_standard_error)
{
	// The figures are log2 of the number of passwords, counted exactly
	// with whole numbers, position by position, outside the program.
	struct {
		std::vector<std::string> argomenti;
		std::string riga;
	} casi[] = {
	    {{"-e", "3", "16"}, "67 caratteri, 97,1 bit"},     // 97.0574
	    {{"-ce", "3", "8"}, "67 caratteri, 46,8 bit"},     // 46.7787
	    {{"-e", "-s", "", "3", "12"}, "62 caratteri, 71,5 bit"}, // 71.4504
	    {{"--entropy", "-B", "3", "16"}, "61 caratteri, 94,9 bit"}, // 94.8918
	    {{"-Bce", "-s", "", "3", "20"}, "56 caratteri, 116,1 bit"}, // 116.0794
	    {{"-e", "0", "8"}, "67 caratteri, 48,5 bit"},
	};
	for (const auto& c : casi) {
		corsa r = con(c.argomenti);
		EXPECT_EQ(r.err,
		    testo("velmora: " + c.riga + " di entropia per password\n"))
		    << c.riga;
		EXPECT_EQ(r.stato, 0) << c.riga;
		// Standard output stays the passwords alone.
		EXPECT_EQ(righe(r.out).size(),
		    static_cast<std::size_t>(std::stoi(c.argomenti[c.argomenti.size() - 2])))
		    << c.riga;
	}
}

// cmd takes apostrophes for characters: the Windows help quotes as cmd
// does, and a value quoted with apostrophes there is refused with a hint;
// a lone apostrophe stays a symbol one may ask for. On Linux the shell has
// taken the quotes away already, and an apostrophe is a symbol.
TEST(windows, apici_di_cmd)
{
	const char* apici = "velmora: in cmd si usano le virgolette, non gli "
	                    "apici; vedere velmora --help\n";
	corsa aiuto = con({"--help"});
	EXPECT_EQ(aiuto.out.find(windows() ? " '" : " \""), std::string::npos)
	    << aiuto.out;
	EXPECT_NE(aiuto.out.find(windows() ? "-s \"\" 1 16" : "-s '' 1 16"),
	    std::string::npos) << aiuto.out;
	for (const char* valore : {"''", "'#-'"})
		for (const char* opzione : {"-s", "-x", "--symbols"}) {
			corsa c = con({opzione, valore, "1", "8"});
			if (!windows()) {
				EXPECT_EQ(c.stato, 0) << opzione << valore << c.err;
				continue;
			}
			EXPECT_EQ(c.stato, 2);
			EXPECT_EQ(c.out, "");
			EXPECT_EQ(c.err, testo(apici));
		}
	// A list's name too, and the hint fits an 80-column console.
	corsa lista = con({"-p", "-w", "'C:\\prove\\lista.txt'", "1", "6"});
	EXPECT_EQ(lista.stato, 2);
	EXPECT_EQ(lista.err, windows() ? testo(apici)
	                               : "velmora: lista ''C:\\prove\\lista.txt'': "
	                                 "illeggibile: file inesistente\n");
	EXPECT_LE(std::string(apici).size(), 80u);
	corsa c = con({"-p", "-S", "'.'", "1", "5"});
	EXPECT_EQ(c.stato, windows() ? 2 : 0) << c.err;
	corsa apice = con({"-s", "'", "-e", "1", "8"});
	EXPECT_EQ(apice.stato, 0) << apice.err;
	EXPECT_EQ(apice.err, testo("velmora: 63 caratteri, 47,8 bit di entropia "
	    "per password\n"));
}

// The program as cmd starts it: cmd hands the words on as they were typed,
// and the program's C runtime splits them at spaces, apostrophes and all.
corsa da_cmd(const std::vector<std::string>& argomenti)
{
	file_temporaneo out, err;
	std::vector<std::string> parole = comando();
	// cmd wants the program's Windows path: Wine shows the Unix root as
	// drive Z.
	std::string exe = "Z:" + parole.back();
	std::replace(exe.begin(), exe.end(), '/', '\\');
	parole.back() = "cmd";
	parole.insert(parole.end(), {"/c", exe});
	parole.insert(parole.end(), argomenti.begin(), argomenti.end());
	pid_t pid = lancia(parole, [&] {
		setsid();
		dup2(open("/dev/null", O_RDONLY), 0);
		dup2(open(out.nome.c_str(), O_WRONLY), 1);
		dup2(open(err.nome.c_str(), O_WRONLY), 2);
	});
	corsa c{"", "", -1, 0};
	if (pid < 0)
		return c;
	int stato = 0;
	if (waitpid(pid, &stato, 0) == pid && WIFEXITED(stato))
		c.stato = WEXITSTATUS(stato);
	for (auto [nome, dove] : {std::pair{&out.nome, &c.out}, {&err.nome, &c.err}})
		if (FILE* f = std::fopen(nome->c_str(), "rb")) {
			char buf[4096];
			for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
				dove->append(buf, n);
			std::fclose(f);
		}
	return c;
}

// Words in the wrong place, as a user types them, the same words on both
// systems: the message says what to type instead. A value in apostrophes
// with a space inside reaches the program as cmd splits it, and on Windows
// is refused with the hint; on Linux the shell has taken the quotes away,
// and such words are what they look like.
TEST(fuori_posto, il_messaggio_dice_cosa_scrivere)
{
	const std::string apici =
	    "in cmd si usano le virgolette, non gli apici; vedere velmora --help";
	struct {
		std::vector<std::string> argomenti;
		std::string su_linux, su_windows; // the same when empty
	} casi[] = {
	    {{"5", "20", "-e"},
	        "le opzioni vanno prima di QUANTE e CARATTERI: '-e'", ""},
	    {{"1", "16", "--site", "poste.it"},
	        "le opzioni vanno prima di QUANTE e CARATTERI: '--site'", ""},
	    {{"-p", "1", "6", "--clipboard=20"},
	        "le opzioni vanno prima di QUANTE e PAROLE: '--clipboard=20'", ""},
	    {{"1", "8", "-c"},
	        "le opzioni vanno prima di QUANTE e CARATTERI: '-c'", ""},
	    // A negative number stays a number.
	    {{"5", "-20"},
	        "CARATTERI va da 8 a 2147483647: '-20'; vedere velmora --help", ""},
	    {{"5", "20", "-3"}, "troppi argomenti: '-3'; vedere velmora --help", ""},
	    {{"-k", "20", "1", "16"},
	        "i secondi vanno attaccati: -k20; vedere velmora --help", ""},
	    {{"-ck", "20", "1", "16"},
	        "i secondi vanno attaccati: -k20; vedere velmora --help", ""},
	    {{"--clipboard", "20", "1", "16"},
	        "i secondi vanno attaccati: --clipboard=20; vedere velmora --help",
	        ""},
	    {{"/help"}, "manca CARATTERI; vedere velmora --help",
	        "opzione non valida: '/help'; vedere velmora /?"},
	    {{"/h", "1", "8"}, "troppi argomenti: '8'; vedere velmora --help",
	        "opzione non valida: '/h'; vedere velmora /?"},
	    {{"/v"}, "manca CARATTERI; vedere velmora --help",
	        "opzione non valida: '/v'; vedere velmora /?"},
	    {{"1", "16", "/v"}, "troppi argomenti: '/v'; vedere velmora --help",
	        "le opzioni vanno prima di QUANTE e CARATTERI: '/v'"},
	    {{"-p", "-w", "'mie", "parole.txt'", "1", "6"},
	        "lista ''mie': illeggibile: file inesistente", apici},
	    {{"--rules", "'required:", "upper;", "allowed:", "lower,", "digit;",
	         "max-consecutive:", "2'", "3", "12"},
	        "--rules, carattere 1 ('''): manca il nome di una propriet\xC3\xA0",
	        apici},
	    {{"-p", "-S", "'", "'", "1", "6"},
	        "troppi argomenti: '6'; vedere velmora --help",
	        apici},
	    {{"--site='poste", "italiane'", "1", "16"},
	        "sito sconosciuto: ''poste'; usare --rules", apici},
	};
	for (const auto& c : casi) {
		const std::string& atteso =
		    windows() && !c.su_windows.empty() ? c.su_windows : c.su_linux;
		corsa r = con(c.argomenti);
		EXPECT_EQ(r.err, testo("velmora: " + atteso + "\n")) << atteso;
		EXPECT_EQ(r.out, "");
		EXPECT_EQ(r.stato, 2) << atteso;
		EXPECT_LE(r.err.find_first_of("\r\n"), 79u) << r.err;
	}
	// A byte that is not UTF-8 is named as a byte (Windows' command line
	// is UTF-16: no such byte reaches the program there).
	if (!windows()) {
		corsa r = con({"-s", "!\xE9", "1", "8"});
		EXPECT_EQ(r.err, "velmora: simbolo non ASCII stampabile: byte 0xE9; "
		                 "vedere velmora --help\n");
	}
	// A lone apostrophe is still a symbol, also before an option that
	// ends with one.
	for (const std::vector<std::string>& a :
	    {std::vector<std::string>{"-s", "'", "1", "8"},
	        {"-s", "'", "-x", "'", "1", "8"}, {"-s", "'", "-x'", "1", "8"}}) {
		corsa r = con(a);
		EXPECT_EQ(r.stato, 0) << r.err;
	}
}

// From cmd, as an Italian user types them there.
TEST(fuori_posto, windows_da_cmd)
{
	if (!windows())
		GTEST_SKIP() << "cmd is Windows'";
	const std::string apici = "velmora: in cmd si usano le virgolette, non gli "
	                          "apici; vedere velmora --help\r\n";
	struct {
		std::vector<std::string> argomenti;
		std::string errore;
	} casi[] = {
	    {{"--rules", "'required:", "upper;", "allowed:", "lower,", "digit;",
	         "max-consecutive:", "2'", "3", "12"},
	        apici},
	    {{"-p", "-w", "'mie", "parole.txt'", "1", "6"}, apici},
	    {{"-k", "20", "1", "16"},
	        "velmora: i secondi vanno attaccati: -k20; vedere velmora --help\r\n"},
	    {{"5", "20", "-e"},
	        "velmora: le opzioni vanno prima di QUANTE e CARATTERI: '-e'\r\n"},
	    {{"/help"}, "velmora: opzione non valida: '/help'; vedere velmora /?\r\n"},
	    {{"-p", "-S", "\xC3\xA8", "1", "6"},
	        "velmora: separatore non ASCII stampabile: '\xC3\xA8' (U+00E8); "
	        "vedere velmora --help\r\n"},
	};
	for (const auto& c : casi) {
		corsa r = da_cmd(c.argomenti);
		EXPECT_EQ(r.err, c.errore);
		EXPECT_EQ(r.out, "");
		EXPECT_EQ(r.stato, 2) << c.errore;
	}
	// A list as Notepad saves it as "Unicode", and as ANSI.
	for (auto [testo_lista, errore] :
	    {std::pair<std::string, std::string>{std::string("\xFF\xFE" "c\0a\0s\0a\0\r\0\n\0", 14),
	         ": in UTF-16, salvarla come UTF-8"},
	        {"casa\r\ncitt\xE0\r\n", ", riga 2: byte non UTF-8, salvarla come UTF-8"}}) {
		file_temporaneo lista;
		FILE* f = std::fopen(lista.nome.c_str(), "wb");
		ASSERT_NE(f, nullptr);
		std::fwrite(testo_lista.data(), 1, testo_lista.size(), f);
		std::fclose(f);
		std::string nome = "Z:" + lista.nome;
		std::replace(nome.begin(), nome.end(), '/', '\\');
		corsa r = da_cmd({"-p", "-w", nome, "1", "6"});
		EXPECT_EQ(r.err, "velmora: lista '" + nome + "'" + errore + "\r\n");
		EXPECT_EQ(r.stato, 2);
	}
	corsa aiuto = da_cmd({"/?"});
	EXPECT_EQ(aiuto.stato, 0);
	EXPECT_TRUE(aiuto.out.starts_with("Uso: velmora")) << aiuto.out;
}

TEST(ogni_classe, uniforme_fra_le_password_ammesse)
{
	corsa c = con({"-c", "20000", "8"});
	ASSERT_EQ(c.stato, 0);
	std::vector<std::string> password = righe(c.out);
	ASSERT_EQ(password.size(), 20000u);
	confronto r = chi_quadro_classi(password);
	EXPECT_EQ(r.senza, 0);
	EXPECT_LT(r.chi, soglia_classi(r.gradi)) << r.gradi << " degrees of freedom";

	// The same statistic catches a draw that forces the classes in.
	confronto f = chi_quadro_classi(forzate(20000));
	EXPECT_EQ(f.senza, 0);
	EXPECT_GT(f.chi, soglia_classi(f.gradi));
}

} // namespace
