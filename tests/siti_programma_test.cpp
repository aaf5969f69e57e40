// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// --site and --rules on the built program: every site's passwords checked
// by the tests' own reading of its rules, -e against a count made another
// way, site names as pasted, the range and the floor, the options that
// the rules exclude, the dialogue, and the evenness of a small rule's
// passwords.

#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "alfabeto_noto.hpp"
#include "leggi_regole.hpp"
#include "processo.hpp"
#include "sito.hpp"

namespace {

corsa con(std::vector<std::string> argomenti, const std::string& input = "")
{
	opzioni o;
	o.argomenti = std::move(argomenti);
	return esegui(input, o);
}

// -e's line for n characters and that many bits, to one decimal.
std::string riga_entropia(std::size_t n, double bit)
{
	char cifra[32];
	std::snprintf(cifra, sizeof cifra, "%.1f", bit);
	std::string s = cifra;
	for (char& c : s)
		if (c == '.')
			c = ',';
	return "velmora: " + std::to_string(n) + " caratteri, " + s +
	    " bit di entropia per password\n";
}

// The warning of a password of l characters with fewer bits than 8
// characters of the default alphabet, in the words of a maximum below 8
// where that is why (such rules start from their longest); "" for none.
std::string avviso(int l, double bit)
{
	if (bit >= 8 * std::log2(67.0))
		return "";
	char cifra[32];
	std::snprintf(cifra, sizeof cifra, "%.1f", bit);
	std::string s = std::regex_replace(cifra, std::regex("\\."), ",");
	return l < 8 ? "velmora: attenzione: queste regole ammettono al massimo " +
	        std::to_string(l) + (l == 1 ? " carattere, " : " caratteri, ") +
	        s + " bit\n"
	             : "velmora: attenzione: con queste regole " + std::to_string(l) +
	        " caratteri danno " + s + " bit, meno di 48,5\n";
}

// The length the program starts from: 8 where the rules reach it, else
// their longest.
int lunghezza_per(const attese& a)
{
	int fino = a.massimo ? a.massimo : 4096;
	int da = a.minimo > 8 ? a.minimo : 8;
	if (fino < 8)
		da = fino;
	while (conta_altrimenti(a, da) == -INFINITY)
		da++;
	return da;
}

// Every site of the database on Linux; under Wine, where each run takes
// a while, the Italian ones and a few of every kind.
TEST(siti, ogni_sito_password_ed_entropia)
{
	const std::vector<std::string> scelti = {"poste.it", "hertz.it",
	    "carrefour.it", "unito.it", "lepida.it", "billerweb.com", "fedex.com",
	    "allianz.com.br", "vivo.com.br", "dkb.de", "benjerry.com", "admiral.com"};
	for (std::size_t i = 0; i < quanti_siti; i++) {
		std::string nome = siti[i].nome;
		if (windows() &&
		    std::find(scelti.begin(), scelti.end(), nome) == scelti.end())
			continue;
		SCOPED_TRACE(nome);
		attese a = leggi(siti[i].regole);
		int l = lunghezza_per(a);
		corsa c = con({"--site", nome, "-e", "5", std::to_string(l)});
		ASSERT_EQ(c.stato, 0) << c.err;
		std::string atteso = riga_entropia(a.ammessi.size(), conta_altrimenti(a, l));
		atteso = avviso(l, conta_altrimenti(a, l)) + atteso;
		EXPECT_EQ(c.err, testo(atteso));
		std::vector<std::string> pw = righe(c.out);
		ASSERT_EQ(pw.size(), 5u);
		for (const std::string& p : pw) {
			EXPECT_EQ(p.size(), static_cast<std::size_t>(l));
			EXPECT_EQ(difetto(p, a), "") << p;
		}
	}
}

TEST(siti, nomi_come_incollati)
{
	for (const char* scritto : {"poste.it", "POSTE.it", "poste.it.",
	         "https://www.poste.it/accesso.html", "http://Utente@WWW.POSTE.IT:8443/"}) {
		corsa c = con({"--site", scritto, "3", "12"});
		EXPECT_EQ(c.stato, 0) << scritto << c.err;
		EXPECT_EQ(c.err, "") << scritto;
		EXPECT_EQ(righe(c.out).size(), 3u) << scritto;
	}
}

struct uso_sbagliato {
	std::vector<std::string> argomenti;
	std::string errore; // after "velmora: "
};

// A wrong use, whatever its cause: status 2, one line on standard error,
// nothing on standard output.
TEST(siti, usi_sbagliati)
{
	const std::string aiuto = "; vedere velmora --help";
	const uso_sbagliato casi[] = {
	    {{"--site", "nonesiste.example", "1", "16"},
	        "sito sconosciuto: 'nonesiste.example'; usare --rules"},
	    {{"--site", "https://bancaetica.it/", "1", "16"},
	        "sito sconosciuto: 'https://bancaetica.it/'; usare --rules"},
	    // A long name cut to the line.
	    {{"--site", "https://www.esempio-di-un-sito-molto-lungo.example/accesso", "1", "16"},
	        "sito sconosciuto: 'https://www.esempio-di-un-sito-m...'; usare --rules"},
	    {{"--site", "poste.it", "1", "7"}, "CARATTERI va da 8 a 16: '7'" + aiuto},
	    {{"--site", "poste.it", "1", "17"}, "CARATTERI va da 8 a 16: '17'" + aiuto},
	    {{"--site", "netflix.com", "1", "7"}, "CARATTERI va da 8 a 60: '7'" + aiuto},
	    {{"--site", "allianz.com.br", "1", "5"}, "CARATTERI va da 4 a 4: '5'" + aiuto},
	    {{"--site", "billerweb.com", "1", "4097"},
	        "CARATTERI va da 8 a 4096: '4097'" + aiuto},
	    {{"--rules", "minlength: 10", "1", "9"}, "CARATTERI va da 10 a 4096: '9'" + aiuto},
	    {{"--site", "poste.it", "-s", "!", "1", "16"},
	        "opzione non valida con --site: '-s'" + aiuto},
	    {{"-c", "--site", "poste.it", "1", "16"},
	        "opzione non valida con --site: '-c'" + aiuto},
	    {{"--rules", "minlength: 8", "-p", "-c", "1", "6"},
	        "opzione non valida con --rules: '-c'" + aiuto},
	    {{"--site", "poste.it", "--rules", "minlength: 8", "1", "16"},
	        "--site e --rules non vanno insieme" + aiuto},
	    {{"--site", "poste.it", "-x", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", "1", "16"},
	        "-x o -B svuota una classe required" + aiuto},
	    {{"--rules", "required: [a-z]", "1", "8"},
	        "--rules, carattere 13 ('-'): '-' solo all'inizio di una classe"},
	    {{"--rules", "required: [abc", "1", "8"},
	        "--rules, carattere 11 ('['): classe non chiusa da ']'"},
	    {{"--rules", "minlength: 9; maxlength: 8", "1", "8"},
	        "--rules, carattere 26 ('8'): minlength maggiore di maxlength"},
	    {{"--rules", "maxlength: eight", "1", "8"},
	        "--rules, carattere 12 ('e'): numero non valido"},
	    {{"--rules", "colour: red", "1", "8"},
	        "--rules, carattere 1 ('c'): proprietà sconosciuta"},
	    {{"--rules", "max-consecutive: 0", "1", "8"},
	        "--rules, carattere 18 ('0'): max-consecutive deve essere almeno 1"},
	    {{"--rules", "required: [\xC2\xA3]", "1", "8"},
	        "--rules, carattere 12 (U+00A3): carattere non ASCII stampabile"},
	    {{"--rules", "required: [ ]", "1", "8"},
	        "una classe required ha solo lo spazio" + aiuto},
	    {{"--rules", "allowed: [abc]; required: [a]; required: [b]; required: [c]; maxlength: 2", "1", "8"},
	        "nessuna password rispetta queste regole" + aiuto},
	    {{"--rules", "allowed: [a]; max-consecutive: 2; minlength: 3", "1", "8"},
	        "un solo carattere da estrarre: nessun segreto" + aiuto},
	    {{"--site"}, "manca il valore dell'opzione: '--site'" + aiuto},
	    // The rules as the browsers read them: names in small letters;
	    // every error names the character where it went wrong.
	    {{"--rules", "maxLENGTH: 7", "1", "8"},
	        "--rules, carattere 4 ('L'): nome di proprietà da scrivere in minuscolo"},
	    {{"--rules", "required: UPPER", "1", "8"},
	        "--rules, carattere 11 ('U'): nome di classe da scrivere in minuscolo"},
	    {{"--rules", "required upper", "1", "8"},
	        "--rules, carattere 10 ('u'): manca ':' dopo il nome della proprietà"},
	    {{"--rules", "required:", "1", "8"},
	        "--rules, carattere 10 (fine del testo): manca una classe"},
	    {{"--rules", "required: [\x7f]", "1", "8"},
	        "--rules, carattere 12 (U+007F): carattere non ASCII stampabile"},
	    // One set of rules.
	    {{"--rules", "minlength: 8", "--rules", "minlength: 9", "1", "8"},
	        "opzione data due volte: '--rules'" + aiuto},
	    {{"--site", "poste.it", "--site=google.com", "1", "8"},
	        "opzione data due volte: '--site=google.com'" + aiuto},
	};
	for (const auto& u : casi) {
		corsa c = con(u.argomenti);
		EXPECT_EQ(c.stato, 2) << u.errore;
		EXPECT_EQ(c.out, "") << u.errore;
		EXPECT_EQ(c.err, testo("velmora: " + u.errore + "\n"));
	}
}

// The lengths: from 8 where the rules reach it, else what the site takes,
// with its bits on standard error; -x and -B narrow the characters.
TEST(siti, lunghezze_ed_esclusioni)
{
	struct {
		std::vector<std::string> argomenti;
		std::string regole, vietati, errore;
	} casi[] = {
	    {{"--site", "allianz.com.br", "1", "4"}, "minlength: 4; maxlength: 4;", "",
	        "velmora: attenzione: queste regole ammettono al massimo 4 "
	        "caratteri, 26,2 bit\n"},
	    {{"--site", "vivo.com.br", "3", "1"},
	        "maxlength: 6; max-consecutive: 3; allowed: digit;", "",
	        "velmora: attenzione: queste regole ammettono al massimo 6 "
	        "caratteri, 3,3 bit\n"},
	    {{"--rules", "required: [a]; required: [b]; required: [c]; maxlength: 5",
	         "2", "3"},
	        "required: [a]; required: [b]; required: [c]; maxlength: 5", "",
	        "velmora: attenzione: queste regole ammettono al massimo 5 "
	        "caratteri, 2,6 bit\n"},
	    // One character, in the singular.
	    {{"--rules", "allowed: digit; maxlength: 1", "2", "1"},
	        "allowed: digit; maxlength: 1", "",
	        "velmora: attenzione: queste regole ammettono al massimo 1 "
	        "carattere, 3,3 bit\n"},
	    {{"--site", "poste.it", "-B", "-x", "!~", "20", "16"},
	        trova_sito("poste.it")->regole, "0Oo1lI!~", ""},
	};
	for (const auto& c : casi) {
		corsa r = con(c.argomenti);
		EXPECT_EQ(r.stato, 0) << r.err;
		EXPECT_EQ(r.err, testo(c.errore));
		attese a = leggi(c.regole);
		std::vector<std::string> pw = righe(r.out);
		ASSERT_EQ(pw.size(), std::stoul(c.argomenti[c.argomenti.size() - 2]));
		for (const std::string& p : pw) {
			EXPECT_EQ(p.size(), std::stoul(c.argomenti.back()));
			EXPECT_EQ(difetto(p, a), "") << p;
			EXPECT_EQ(p.find_first_of(c.vietati), p.npos) << p;
		}
	}
}

// The dialogue with a site: the range in the question, a length outside
// it asked again, -e's line, and a site below the floor.
TEST(siti, dialogo)
{
	const std::string testa = "(c) Officina Velmora, Ferrara - versione "
	    VELMORA_VERSIONE "\n\rVelmora - Generatore casuale di password\n\r"
	    "Quante password ? : ";
	struct {
		std::vector<std::string> argomenti;
		std::string input, domanda, rifiuto, errore;
		std::size_t rifiuti, quante, lunghezza;
	} casi[] = {
	    {{"--site", "poste.it", "-e"}, "2\n20\n7\n12\n",
	        "Quanti caratteri (da 8 a 16) : ",
	        "Queste regole ammettono da 8 a 16 caratteri.\n\r",
	        riga_entropia(94, conta_altrimenti(leggi(trova_sito("poste.it")->regole), 12)),
	        2, 2, 12},
	    {{"--site", "allianz.com.br"}, "1\n4\n", "Quanti caratteri (da 4 a 4) : ",
	        "", "velmora: attenzione: queste regole ammettono al massimo 4 "
	            "caratteri, 26,2 bit\n",
	        0, 1, 4},
	};
	for (const auto& c : casi) {
		corsa r = con(c.argomenti, c.input);
		EXPECT_EQ(r.stato, 0);
		EXPECT_EQ(r.err, testo(c.errore));
		std::string out = r.out;
		if (windows())
			out = std::regex_replace(out, std::regex("\r\n"), "\n");
		std::string inizio = testa + c.domanda;
		for (std::size_t i = 0; i < c.rifiuti; i++)
			inizio += c.rifiuto + c.domanda;
		inizio += "\n\r";
		const std::string coda = "\n\rPremere un tasto ";
		ASSERT_TRUE(out.starts_with(inizio)) << out;
		ASSERT_TRUE(out.ends_with(coda)) << out;
		std::string mezzo = std::regex_replace(
		    out.substr(inizio.size(), out.size() - inizio.size() - coda.size()),
		    std::regex("\n\r"), "\n");
		attese a = leggi(trova_sito(c.argomenti[1].c_str())->regole);
		std::vector<std::string> pw = righe(mezzo);
		ASSERT_EQ(pw.size(), c.quante) << out;
		for (const std::string& p : pw) {
			EXPECT_EQ(p.size(), c.lunghezza);
			EXPECT_EQ(difetto(p, a), "") << p;
		}
	}
}

// Rules whose classes a whole password rarely holds, offered from their
// shortest length: drawn there and at the edges of their range, every
// password by the rules, -e's count the one made another way.
TEST(siti, regole_strette_ai_bordi)
{
	const std::string otto = "required: [a]; required: [b]; required: [c]; "
	                         "required: [d]; required: [e]; required: [f]; ";
	struct {
		std::string regole;
		std::vector<int> lunghezze;
	} casi[] = {
	    {otto + "required: [g]; required: [h]; allowed: ascii-printable",
	        {8, 9, 12, 4096}},
	    {otto + "allowed: ascii-printable", {8, 9, 4096}},
	    {otto + "required: [g]; required: [h]; allowed: ascii-printable; "
	            "max-consecutive: 1",
	        {8, 12, 4096}},
	    {"required: [ab]; required: [bc]; required: [cd]; required: [de]; "
	     "required: [ef]; required: [fg]; required: [gh]; required: [hi]; "
	     "allowed: ascii-printable; maxlength: 300",
	        {8, 9, 299, 300}},
	};
	for (const auto& c : casi) {
		SCOPED_TRACE(c.regole);
		attese a = leggi(c.regole);
		corsa fuori = con({"--rules", c.regole, "1", "7"});
		EXPECT_EQ(fuori.err, testo("velmora: CARATTERI va da 8 a " +
		                         std::to_string(c.lunghezze.back()) +
		                         ": '7'; vedere velmora --help\n"));
		for (int l : c.lunghezze) {
			corsa r = con({"--rules", c.regole, "-e", "3", std::to_string(l)});
			ASSERT_EQ(r.stato, 0) << l << r.err;
			if (l <= 300) {
				double bit = conta_altrimenti(a, l);
				EXPECT_EQ(r.err, testo(avviso(l, bit) + riga_entropia(94, bit)));
			}
			std::vector<std::string> pw = righe(r.out);
			ASSERT_EQ(pw.size(), 3u);
			for (const std::string& p : pw) {
				EXPECT_EQ(p.size(), static_cast<std::size_t>(l));
				EXPECT_EQ(difetto(p, a), "") << p;
			}
		}
	}
}

// Every password of a small rule, drawn by the program many times over:
// its frequencies against the count.
TEST(siti, uniforme_su_ogni_password)
{
	const std::string regole = "allowed: [abc]; required: [a]; max-consecutive: 1";
	attese a = leggi(regole);
	std::map<std::string, std::size_t> conti;
	for (int x = 0; x < 6561; x++) {
		std::string pw;
		for (int y = x; pw.size() < 8; y /= 3)
			pw += static_cast<char>('a' + y % 3);
		if (difetto(pw, a).empty())
			conti[pw] = 0;
	}
	ASSERT_EQ(conti.size(), 382u);
	const std::size_t volte = 50;
	corsa c = con({"--rules", regole, "-e", std::to_string(volte * 382), "8"});
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_EQ(c.err, testo("velmora: attenzione: con queste regole 8 caratteri "
	                       "danno 8,6 bit, meno di 48,5\n" +
	    riga_entropia(3, std::log2(382.0))));
	for (const std::string& p : righe(c.out)) {
		auto i = conti.find(p);
		ASSERT_NE(i, conti.end()) << p;
		i->second++;
	}
	double chi = 0;
	for (const auto& [p, n] : conti)
		chi += (static_cast<double>(n) - volte) * (static_cast<double>(n) - volte) / volte;
	EXPECT_LT(chi, soglia_classi(381));
}

// On Windows, from cmd as a person types it there: the rules in double
// quotes reach the program whole, apostrophes are refused.
TEST(siti, windows_da_cmd)
{
	if (!windows())
		GTEST_SKIP() << "cmd is Windows'";
	struct {
		std::vector<std::string> argomenti;
		int stato;
		std::string errore;
		std::size_t quante, lunghezza;
	} casi[] = {
	    {{"--site", "https://www.poste.it/accesso.html", "3", "16"}, 0, "", 3, 16},
	    {{"--rules", "required: upper; required: digit; allowed: lower; max-consecutive: 2", "-e",
	         "2", "12"},
	        0, "velmora: 62 caratteri, ", 2, 12},
	    {{"--rules", "'minlength: 8'", "1", "8"}, 2,
	        "velmora: in cmd si usano le virgolette, non gli apici; vedere "
	        "velmora --help\r\n",
	        0, 0},
	};
	for (const auto& c : casi) {
		file_temporaneo out, err;
		std::vector<std::string> parole = comando();
		// cmd wants the program's Windows path: Wine shows the Unix root
		// as drive Z.
		std::string exe = "Z:" + parole.back();
		std::replace(exe.begin(), exe.end(), '/', '\\');
		parole.back() = "cmd";
		parole.insert(parole.end(), {"/c", exe});
		parole.insert(parole.end(), c.argomenti.begin(), c.argomenti.end());
		pid_t pid = lancia(parole, [&] {
			setsid();
			int nulla = open("/dev/null", O_RDONLY);
			dup2(nulla, 0);
			dup2(open(out.nome.c_str(), O_WRONLY), 1);
			dup2(open(err.nome.c_str(), O_WRONLY), 2);
		});
		ASSERT_GE(pid, 0);
		int stato = 0;
		ASSERT_EQ(waitpid(pid, &stato, 0), pid);
		EXPECT_EQ(WIFEXITED(stato) ? WEXITSTATUS(stato) : -1, c.stato);
		auto leggi_file = [](const std::string& nome) {
			std::string s;
			if (FILE* f = std::fopen(nome.c_str(), "rb")) {
				char buf[4096];
				for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
					s.append(buf, n);
				std::fclose(f);
			}
			return s;
		};
		std::string e = leggi_file(err.nome);
		EXPECT_TRUE(e.starts_with(c.errore)) << e;
		std::vector<std::string> pw = righe(leggi_file(out.nome));
		ASSERT_EQ(pw.size(), c.quante);
		for (const std::string& p : pw)
			EXPECT_EQ(p.size(), c.lunghezza) << p;
	}
}

} // namespace
