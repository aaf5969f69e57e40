// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Passphrases on the built program: the words it draws, their evenness,
// a list of one's own, the floor, the entropy it reports and every wrong
// use; through the dialogue too.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "alfabeto_noto.hpp"
#include "processo.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> parti(const std::string& s, char separatore)
{
	std::vector<std::string> r;
	std::size_t inizio = 0;
	for (std::size_t i; (i = s.find(separatore, inizio)) != s.npos;
	     inizio = i + 1)
		r.push_back(s.substr(inizio, i - inizio));
	r.push_back(s.substr(inizio));
	return r;
}

const std::set<std::string>& italiane()
{
	static const std::set<std::string> lista = [] {
		std::ifstream f(VELMORA_PAROLE);
		std::set<std::string> s;
		for (std::string p; std::getline(f, p);)
			s.insert(p);
		return s;
	}();
	return lista;
}

// A folder of the test's own, where the program runs, with its lists.
struct cartella {
	fs::path percorso;
	cartella()
	{
		std::string modello = cartella_temporanea() + "/velmora-frasi.XXXXXX";
		percorso = mkdtemp(modello.data());
	}
	~cartella() { fs::remove_all(percorso); }
	void scrivi(const std::string& nome, const std::string& contenuto) const
	{
		std::ofstream(percorso / nome, std::ios::binary) << contenuto;
	}
	// A file's name as the program takes it: under Wine, Windows' own
	// path (the Unix root is drive Z).
	std::string nome_per_il_programma(const std::string& nome) const
	{
		std::string p = (percorso / nome).string();
		if (!windows())
			return p;
		std::replace(p.begin(), p.end(), '/', '\\');
		return "Z:" + p;
	}
};

corsa con(std::vector<std::string> argomenti, const char* dove = nullptr)
{
	opzioni o;
	o.argomenti = std::move(argomenti);
	o.cartella = dove;
	return esegui("", o);
}

// n words of two or more characters, all different, none beginning another
// (each ends in a letter and holds no other).
std::string parole_numerate(std::size_t n)
{
	std::string s;
	for (std::size_t i = 0; i < n; i++)
		s += std::to_string(i) + "z\n";
	return s;
}

TEST(frasi, parole_della_lista)
{
	corsa c = con({"-p", "2000", "6"});
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_EQ(c.err, "");
	std::vector<std::string> frasi = righe(c.out);
	ASSERT_EQ(frasi.size(), 2000u);
	for (const std::string& f : frasi) {
		std::vector<std::string> p = parti(f, '-');
		ASSERT_EQ(p.size(), 6u) << f;
		for (const std::string& w : p)
			ASSERT_TRUE(italiane().count(w)) << w << " in " << f;
	}
}

// With -c: exactly one word in capitals, exactly one digit, after a word;
// the words all from the list; every place of each seen.
// Nothing is allocated from the heap, a list of one's own read included,
// so that no copy of a word or a password lands where it cannot be wiped.
TEST(frasi, nessuna_allocazione)
{
	if (windows())
		GTEST_SKIP() << "the library preloaded is a Linux one";
#ifdef VELMORA_SANITIZZATO
	GTEST_SKIP() << "built with the sanitizers, which allocate for their own ends";
#endif
	cartella d;
	d.scrivi("lista.txt", parole_numerate(100));
	// LD_PRELOAD splits its value at spaces: the library goes where the
	// path has none.
	std::string tmp = cartella_temporanea();
	if (tmp.find(' ') != std::string::npos)
		tmp = "/tmp";
	std::string libreria =
	    tmp + "/velmora_allocazioni_" + std::to_string(getpid()) + ".so";
	fs::copy_file(VELMORA_ALLOCAZIONI, libreria, fs::copy_options::overwrite_existing);
	setenv("LD_PRELOAD", libreria.c_str(), 1);
	const std::vector<std::string> casi[] = {
	    {"5", "20"},
	    {"-p", "1", "5"},
	    {"-p", "-w", "lista.txt", "1", "5"},
	    {"-p", "-w", "manca.txt", "1", "5"},
	};
	for (const auto& argomenti : casi) {
		std::string riga;
		for (const auto& a : argomenti)
			riga += a + " ";
		corsa c = con(argomenti, d.percorso.c_str());
		EXPECT_EQ(c.err.rfind("[allocazioni]\n", 0), 0u) << riga << c.err;
		EXPECT_EQ(c.err.find("[allocazione]"), std::string::npos) << riga << c.err;
	}
	unsetenv("LD_PRELOAD");
	fs::remove(libreria);
}

TEST(frasi, ogni_classe)
{
	corsa c = con({"-p", "-c", "-S", ".", "3000", "5"});
	ASSERT_EQ(c.stato, 0) << c.err;
	std::set<std::size_t> maiuscole, cifre;
	std::set<char> quali;
	for (const std::string& f : righe(c.out)) {
		std::vector<std::string> p = parti(f, '.');
		ASSERT_EQ(p.size(), 5u) << f;
		std::size_t n_maiuscole = 0, n_cifre = 0;
		for (std::size_t i = 0; i < p.size(); i++) {
			std::string w = p[i];
			if (!w.empty() && w.back() >= '0' && w.back() <= '9') {
				n_cifre++;
				cifre.insert(i);
				quali.insert(w.back());
				w.pop_back();
			}
			if (w.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != w.npos) {
				n_maiuscole++;
				maiuscole.insert(i);
				for (char& ch : w)
					ch = static_cast<char>(std::tolower(ch));
			}
			ASSERT_TRUE(italiane().count(w)) << w << " in " << f;
		}
		ASSERT_EQ(n_maiuscole, 1u) << f;
		ASSERT_EQ(n_cifre, 1u) << f;
	}
	EXPECT_EQ(maiuscole.size(), 5u);
	EXPECT_EQ(cifre.size(), 5u);
	EXPECT_EQ(quali.size(), 10u);
}

// 320,000 words: each of the list's about 90 times. Pearson's chi-square
// over all of them, against the bound that an even draw exceeds with
// probability about 1e-9.
TEST(frasi, uniformi_su_tutta_la_lista)
{
	corsa c = con({"-p", "-S", " ", "10000", "32"});
	ASSERT_EQ(c.stato, 0) << c.err;
	std::map<std::string, double> conti;
	for (const std::string& p : italiane())
		conti[p] = 0;
	double totale = 0;
	for (const std::string& f : righe(c.out))
		for (const std::string& w : parti(f, ' ')) {
			auto i = conti.find(w);
			ASSERT_NE(i, conti.end()) << w;
			i->second++;
			totale++;
		}
	ASSERT_EQ(totale, 320000);
	double atteso = totale / static_cast<double>(conti.size()), chi = 0;
	for (const auto& [p, n] : conti)
		chi += (n - atteso) * (n - atteso) / atteso;
	int gradi = static_cast<int>(conti.size()) - 1;
	EXPECT_LT(chi, soglia_classi(gradi));
	// And far from too even, which a counter would be.
	EXPECT_GT(chi, gradi - 6 * std::sqrt(2.0 * gradi));
}

// A list as Notepad saves it, named by its full path (Windows' own under
// Wine): every word seen, none other, none changed.
TEST(frasi, lista_propria_del_blocco_note)
{
	cartella d;
	const std::vector<std::string> parole = {"sole", "luna", "citt\xC3\xA0",
	    "perch\xC3\xA9", "mare"};
	std::string testo_lista = "\xEF\xBB\xBF";
	for (const std::string& p : parole)
		testo_lista += p + "\r\n\r\n";
	d.scrivi("lista mia.txt", testo_lista);
	// 5 words: 21 at least.
	corsa c = con({"-p", "-S", " ", "--wordlist=" +
	    d.nome_per_il_programma("lista mia.txt"), "20", "60"});
	ASSERT_EQ(c.stato, 0) << c.err;
	std::set<std::string> viste;
	for (const std::string& f : righe(c.out)) {
		std::vector<std::string> p = parti(f, ' ');
		ASSERT_EQ(p.size(), 60u) << f;
		viste.insert(p.begin(), p.end());
	}
	EXPECT_EQ(viste, std::set<std::string>(parole.begin(), parole.end()));
}

// With -c the word in capitals is written as Caps Lock writes it, accents
// and all; the EFF's dice format gives its words.
TEST(frasi, maiuscole_accentate_e_dadi)
{
	cartella d;
	d.scrivi("lista.txt", "11111\tcitt\xC3\xA0\r\n11112\tperch\xC3\xA9\r\n");
	corsa c = con({"-pc", "-S", " ", "-w", "lista.txt", "200", "49"},
	    d.percorso.c_str());
	ASSERT_EQ(c.stato, 0) << c.err;
	std::set<std::string> maiuscole;
	for (const std::string& f : righe(c.out)) {
		std::size_t quante = 0;
		for (std::string p : parti(f, ' ')) {
			if (!p.empty() && p.back() >= '0' && p.back() <= '9')
				p.pop_back();
			if (p == "CITT\xC3\x80" || p == "PERCH\xC3\x89") {
				maiuscole.insert(p);
				quante++;
			} else {
				EXPECT_TRUE(p == "citt\xC3\xA0" || p == "perch\xC3\xA9") << p;
			}
		}
		EXPECT_EQ(quante, 1u) << f;
	}
	EXPECT_EQ(maiuscole.size(), 2u);
}

// Lists in other scripts and formats, each word seen as it is written:
// Debian's German diceware list writes one space after the dice.
TEST(frasi, liste_d_ogni_genere)
{
	const std::pair<std::string, std::set<std::string>> liste[] = {
	    {"11111 abend\n11112 abende\n11113 abends\n",
	        {"abend", "abende", "abends"}},
	    {"\xEA\xB0\x80\xEA\xB0\x81\n\xED\x9E\xA3\n",
	        {"\xEA\xB0\x80\xEA\xB0\x81", "\xED\x9E\xA3"}},
	    {"\xCE\xB1\xCE\xBB\xCF\x86\xCE\xB1\n\xCE\xB2\xCE\xAE\xCF\x84\xCE\xB1\n",
	        {"\xCE\xB1\xCE\xBB\xCF\x86\xCE\xB1", "\xCE\xB2\xCE\xAE\xCF\x84\xCE\xB1"}},
	};
	for (const auto& [testo, parole] : liste) {
		cartella d;
		d.scrivi("lista.txt", testo);
		corsa c = con({"-p", "-S", " ", "-w", "lista.txt", "20", "60"},
		    d.percorso.c_str());
		ASSERT_EQ(c.stato, 0) << c.err;
		std::set<std::string> viste;
		for (const std::string& f : righe(c.out)) {
			std::vector<std::string> p = parti(f, ' ');
			viste.insert(p.begin(), p.end());
		}
		EXPECT_EQ(viste, parole);
	}
}

// As many words as 8 characters of the default alphabet are worth, counted
// exactly: 4489 is 67 squared, so 4 of its words are worth exactly 8
// characters.
TEST(frasi, soglia)
{
	cartella d;
	struct {
		std::size_t parole; // 0: the Italian list
		int minimo;
	} casi[] = {{0, 5}, {4489, 4}, {4488, 5}, {2, 49}, {67, 8}};
	for (const auto& caso : casi) {
		std::vector<std::string> lista;
		if (caso.parole) {
			d.scrivi("lista.txt", parole_numerate(caso.parole));
			lista = {"-w", "lista.txt"};
		}
		auto argomenti = [&](int k) {
			std::vector<std::string> a = {"-p"};
			a.insert(a.end(), lista.begin(), lista.end());
			a.insert(a.end(), {"1", std::to_string(k)});
			return a;
		};
		corsa sotto = con(argomenti(caso.minimo - 1), d.percorso.c_str());
		EXPECT_EQ(sotto.err, testo("velmora: PAROLE va da " +
		    std::to_string(caso.minimo) + " a 2147483647: '" +
		    std::to_string(caso.minimo - 1) + "'; vedere velmora --help\n"))
		    << caso.parole;
		EXPECT_EQ(sotto.stato, 2);
		corsa giusta = con(argomenti(caso.minimo), d.percorso.c_str());
		EXPECT_EQ(giusta.stato, 0) << caso.parole << giusta.err;
		EXPECT_EQ(righe(giusta.out).size(), 1u);
	}
}

// The bits that -e reports, against log2 of the number of passphrases
// worked out here with the maths library.
TEST(frasi, entropia)
{
	cartella d;
	d.scrivi("tre.txt", "uno\ndue\ntre\n");
	const std::size_t n = italiane().size();
	struct {
		std::vector<std::string> argomenti;
		std::size_t lista;
		int parole;
		bool ogni_classe;
	} casi[] = {
	    {{"-p", "-e", "2", "6"}, n, 6, false},
	    {{"-pe", "2", "5"}, n, 5, false},
	    {{"-p", "-ce", "2", "6"}, n, 6, true},
	    {{"-p", "-c", "-e", "-S", " ", "2", "10"}, n, 10, true},
	    {{"-p", "-e", "-w", "tre.txt", "2", "40"}, 3, 40, false},
	    {{"-p", "-e", "-c", "-w", "tre.txt", "2", "31"}, 3, 31, true},
	};
	for (const auto& c : casi) {
		double bit = c.parole * std::log2(static_cast<double>(c.lista));
		if (c.ogni_classe)
			bit += std::log2(10.0 * c.parole * c.parole);
		char cifra[32];
		std::snprintf(cifra, sizeof cifra, "%.1f", bit);
		std::string attesa = cifra;
		attesa[attesa.find('.')] = ',';
		corsa r = con(c.argomenti, d.percorso.c_str());
		EXPECT_EQ(r.err, testo("velmora: " + std::to_string(c.lista) +
		    " parole nella lista, " + attesa +
		    " bit di entropia per passphrase\n"));
		EXPECT_EQ(r.stato, 0);
		EXPECT_EQ(righe(r.out).size(), 2u);
	}
}

// What --help says of the Italian list follows the list: its size, the
// bits of a word, the fewest words, the first k with n^k >= 67^8, as the
// program counts them, and the table's rows: the fewest, then the words
// for 64, 80 and 100 bits, each more than the row before, with their
// bits; the examples take the fewest and the words for 64 bits.
TEST(frasi, l_aiuto_segue_la_lista)
{
	const std::size_t n = italiane().size();
	corsa c = con({"--help"});
	ASSERT_EQ(c.stato, 0) << c.err;
	auto cifra = [](const char* formato, double x) {
		char s[32];
		std::snprintf(s, sizeof s, formato, x);
		std::string r = s;
		r[r.find('.')] = ',';
		return r;
	};
	const double bit = std::log2(static_cast<double>(n));
	std::vector<std::string> attese = {
	    "lista di " + std::to_string(n) + " parole italiane comuni",
	    "ogni parola circa " + cifra("%.2f", bit) + " (log2 di " +
	        std::to_string(n) + "):"};
	int minimo = 0;
	for (double frasi = 1; frasi < std::pow(67.0, 8);
	     frasi *= static_cast<double>(n))
		minimo++;
	std::vector<int> righe = {minimo};
	for (int voluti : {64, 80, 100}) {
		int k = 1;
		while (k * bit < voluti)
			k++;
		righe.push_back(std::max(k, righe.back() + 1));
	}
	for (int k : righe)
		attese.push_back(std::to_string(k) + " parole " +
		    cifra("%6.1f", k * bit) + " bit\n");
	attese.push_back("(" + std::to_string(minimo) +
	    " con la lista italiana)");
	attese.push_back("velmora -p -c -S . 1 " + std::to_string(minimo) + " ");
	attese.push_back("velmora -p 1 " + std::to_string(righe[1]) + " ");
	attese.push_back("una passphrase di " + std::to_string(righe[1]) + " parole\n");
	// The seconds of -k, as its message says them.
	attese.push_back("45, da 1 a 3600) se ancora negli appunti\n");
	for (const std::string& a : attese)
		EXPECT_NE(c.out.find(testo(a)), std::string::npos) << a;
}

// The figures that the Italian list's size gives, wherever a document
// states them: the words, the bits of a word, the fewest words, the words
// for 64, 80 and 100 bits, the bits of an example's words. The documents
// written by hand (README, docs/, NEWS's coming release) must state them
// as the list gives them; the ones the build fills in (the manual page,
// LEGGIMI.txt, TERZE-PARTI.txt) must have them from the build, never typed
// into their templates, and as the list gives them once filled in. Each
// phrase looked for must be found somewhere, so that a reworded one is
// noticed rather than left unchecked.
TEST(documenti, cifre_della_lista)
{
	const std::size_t n = italiane().size();
	const double bit = std::log2(static_cast<double>(n));
	auto decimali = [](double x, int cifre) {
		char s[32];
		std::snprintf(s, sizeof s, "%.*f", cifre, x);
		return std::string(s);
	};
	int minimo = 0;
	for (double frasi = 1; frasi < std::pow(67.0, 8); frasi *= static_cast<double>(n))
		minimo++;
	auto per = [&](int voluti) {
		int k = 1;
		while (k * bit < voluti)
			k++;
		return k;
	};
	// A figure as a document writes it, or a template's @NAME@.
	const std::string cifra = "([0-9]+(?:[.,][0-9]+)*|@[A-Z0-9_]+@)";
	struct frase {
		const char* testo; // # for each figure
		const char* cosa;  // what each figure is, in order
	};
	// n the words, b the bits of a word, m the fewest words, 4 8 1 the
	// words for 64, 80 and 100 bits, k a number of words (no fewer than
	// the fewest), x the bits of those words, s the draws kept below,
	// v the draws a word, - any.
	const frase inglesi[] = {
	    {"# (?:common )?Italian words", "n"},
	    {"words? (?:\\(|gives )about # bits", "b"},
	    {"about # bits a word", "b"},
	    {"# words for 64 bits, # for 80, # for 100", "481"},
	    {"for 100[;,] (?:and )?at least #", "m"},
	    {"for 100[;,] # at least", "m"},
	    {"Quante parole \\(min #\\)", "m"},
	    {"a passphrase of # words, # bits", "kx"},
	    {"velmora -p(?: -c)?(?: -S [^ ]+)? # # ", "-k"},
	    {"all values below #", "s"},
	    {"\\(# for the Italian list\\)", "v"},
	    {"\\| words \\| # \\|", "n"},
	    {"\\| bits a word \\| # \\|", "b"},
	    {"\\| words for 64, 80, 100 bits \\| #, #, # \\|", "481"},
	};
	const frase italiane_[] = {
	    {"lista di # parole", "n"},
	    {"circa # bit \\(log2 di #\\)", "bn"},
	    {"# parole #(?: bit)?[,;]", "kx"},
	    {"servono # parole per 64 bit, # per 80 e # per 100", "481"},
	    {"Quante parole \\(min #\\)", "m"},
	    {"# con la lista italiana", "m"},
	    {"# parole, # bit:", "kx"},
	    {"passphrase di # parole \\(# bit\\)", "kx"},
	    {"velmora -p 1 #", "k"},
	    {"velmora -p -c -S \\. 1 #", "k"},
	    {"# parole con il punto", "k"},
	};
	auto leggi = [](const std::string& nome) {
		std::ifstream f(nome, std::ios::binary);
		std::string s((std::istreambuf_iterator<char>(f)), {});
		// One space for any run of spaces and line ends, and the manual
		// page's dashes as dashes.
		s = std::regex_replace(s, std::regex("\\\\-"), "-");
		return std::regex_replace(s, std::regex("[ \t\r\n]+"), " ");
	};
	// Checks every phrase in the files, and returns how often each was
	// found.
	auto controlla = [&](const auto& frasi, const std::vector<std::string>& nomi,
	                     bool modello) {
		std::vector<int> trovate(std::size(frasi));
		for (const std::string& nome : nomi) {
			const std::string s = leggi(nome);
			EXPECT_FALSE(s.empty()) << nome;
			for (std::size_t i = 0; i < std::size(frasi); i++) {
				std::string schema = frasi[i].testo;
				for (std::size_t p; (p = schema.find('#')) != std::string::npos;)
					schema.replace(p, 1, cifra);
				std::regex re(schema);
				for (auto m = std::sregex_iterator(s.begin(), s.end(), re);
				     m != std::sregex_iterator(); ++m) {
					trovate[i]++;
					int k = 0;
					for (std::size_t g = 1; g < m->size(); g++) {
						std::string v = (*m)[g].str();
						char tipo = frasi[i].cosa[g - 1];
						std::string dove = nome + ": " + m->str();
						if (tipo == '-')
							continue;
						if (modello) {
							EXPECT_EQ(v.front(), '@') << dove;
							continue;
						}
						std::string numero = v;
						std::replace(numero.begin(), numero.end(), ',', '.');
						std::string senza = v;
						std::erase_if(senza, [](char c) { return c == ',' || c == '.'; });
						switch (tipo) {
						case 'n': EXPECT_EQ(senza, std::to_string(n)) << dove; break;
						case 'b': EXPECT_EQ(numero, decimali(bit, 2)) << dove; break;
						case 'm': EXPECT_EQ(v, std::to_string(minimo)) << dove; break;
						case '4': EXPECT_EQ(v, std::to_string(per(64))) << dove; break;
						case '8': EXPECT_EQ(v, std::to_string(per(80))) << dove; break;
						case '1': EXPECT_EQ(v, std::to_string(per(100))) << dove; break;
						case 'k':
							k = std::stoi(v);
							EXPECT_GE(k, minimo) << dove;
							break;
						case 'x': EXPECT_EQ(numero, decimali(k * bit, 1)) << dove; break;
						case 's':
							EXPECT_EQ(senza, std::to_string(65536 / n * n)) << dove;
							break;
						case 'v': EXPECT_EQ(v, std::to_string(65536 / n)) << dove; break;
						}
					}
				}
			}
		}
		return trovate;
	};
	const std::string sorgente = VELMORA_SORGENTE;
	if (windows()) {
		// What the Windows build filled in, beside its program.
		std::string cartella = comando().back();
		cartella.erase(cartella.rfind('/') + 1);
		controlla(italiane_,
		    {cartella + "LEGGIMI.txt", cartella + "TERZE-PARTI.txt"}, false);
		return;
	}
	std::vector<std::string> a_mano = {sorgente + "/README.md"};
	for (const auto& f : fs::directory_iterator(sorgente + "/docs"))
		if (f.path().extension() == ".md")
			a_mano.push_back(f.path());
	// NEWS up to the first release: what is coming, which states the list
	// of now.
	{
		std::string news = leggi(sorgente + "/NEWS");
		std::size_t fine = news.find(" Velmora ", news.find("Next release"));
		file_temporaneo prossima;
		std::ofstream(prossima.nome) << news.substr(0, fine);
		a_mano.push_back(prossima.nome);
		std::vector<int> trovate = controlla(inglesi, a_mano, false);
		for (std::size_t i = 0; i < std::size(inglesi); i++)
			EXPECT_GT(trovate[i], 0) << "no longer found: " << inglesi[i].testo;
	}
	std::vector<int> modelli = controlla(italiane_,
	    {sorgente + "/velmora.1.in", sorgente + "/pacchetti/LEGGIMI.txt.in",
	        sorgente + "/pacchetti/TERZE-PARTI.txt.in"},
	    true);
	std::vector<int> fatti = controlla(italiane_, {VELMORA_MANUALE}, false);
	for (std::size_t i = 0; i < std::size(italiane_); i++)
		EXPECT_GT(modelli[i] + fatti[i], 0)
		    << "no longer found: " << italiane_[i].testo;
}

struct uso_sbagliato {
	const char* nome;
	std::vector<std::string> argomenti;
	std::string lista; // written as lista.txt first, unless empty
	std::string errore;
	bool rimando; // "; vedere velmora --help" follows
};

void PrintTo(const uso_sbagliato& u, std::ostream* os)
{
	*os << u.nome;
}

class sbagliati : public testing::TestWithParam<uso_sbagliato> {};

TEST_P(sbagliati, stato_2_una_riga_e_niente_output)
{
	const uso_sbagliato& u = GetParam();
	cartella d;
	if (!u.lista.empty())
		d.scrivi("lista.txt", u.lista);
	fs::create_directory(d.percorso / "cartella");
	corsa c = con(u.argomenti, d.percorso.c_str());
	EXPECT_EQ(c.out, "");
	EXPECT_EQ(c.err, testo("velmora: " + u.errore +
	    (u.rimando ? "; vedere velmora --help\n" : "\n")));
	EXPECT_EQ(c.stato, 2);
	// An 80-column console wraps nothing but a long file name: the
	// message's own words fit.
	std::size_t nome = 0;
	for (std::size_t i = 0; i + 1 < u.argomenti.size(); i++)
		if (u.argomenti[i] == "-w")
			nome = u.argomenti[i + 1].size();
	EXPECT_LE(c.err.substr(0, c.err.find_first_of("\r\n")).size() - nome, 79u)
	    << c.err;
}

const std::string troppo_grande = std::string(2 << 20, 'a') + "\nb\n";

const uso_sbagliato sbagli[] = {
    {"simboli_con_p", {"-p", "-s", "", "1", "6"}, "",
        "opzione non valida con -p: '-s'", true},
    {"esclusi_con_p", {"--exclude=a", "-p", "1", "6"}, "",
        "opzione non valida con -p: '--exclude=a'", true},
    {"ambigui_con_p", {"-pB", "1", "6"}, "",
        "opzione non valida con -p: '-B'", true},
    {"separatore_senza_p", {"-S", ".", "1", "8"}, "",
        "opzione solo con -p: '-S'", true},
    {"lista_senza_p", {"--wordlist", "lista.txt", "1", "8"}, "",
        "opzione solo con -p: '--wordlist'", true},
    {"manca_il_separatore", {"-p", "-S"}, "",
        "manca il valore dell'opzione: '-S'", true},
    {"manca_la_lista", {"-pw"}, "", "manca il valore dell'opzione: '-w'",
        true},
    {"separatore_di_controllo", {"-p", "-S", "\t", "1", "6"}, "",
        "separatore non ASCII stampabile: byte 0x09", true},
    // In UTF-8 on both systems: Windows' command line is read in UTF-16.
    {"separatore_non_ascii", {"-p", "-S", "\xC3\xA8", "1", "6"}, "",
        "separatore non ASCII stampabile: '\xC3\xA8' (U+00E8)", true},
    {"nome_accentato", {"-p", "-w", "citt\xC3\xA0 mia.txt", "1", "6"}, "",
        "lista 'citt\xC3\xA0 mia.txt': illeggibile: file inesistente", false},
    {"separatore_nelle_parole", {"-p", "-S", "+e+", "1", "6"}, "",
        "il separatore ha 'e', che compare nelle parole", true},
    {"ogni_classe_separatore_con_cifra", {"-pc", "-S", "-1-", "1", "6"}, "",
        "con -c, niente lettere o cifre nel separatore", true},
    {"troppo_poche", {"-p", "1", "4"}, "",
        "PAROLE va da 5 a 2147483647: '4'", true},
    {"manca_parole", {"-p", "5"}, "", "manca PAROLE", true},
    {"opzione_ambigua", {"--e", "1", "8"}, "",
        "opzione ambigua: '--e' (--entropy, --every-class, --exclude)", false},
    {"opzione_ambigua_con_valore", {"-p", "--s=.", "1", "8"}, "",
        "opzione ambigua: '--s=.' (--separator, --site, --spoken, --symbols)", false},
    {"lista_che_non_c_e", {"-p", "-w", "manca.txt", "1", "6"}, "",
        "lista 'manca.txt': illeggibile: file inesistente", false},
    {"lista_cartella", {"-p", "-w", "cartella", "1", "6"}, "",
        "lista 'cartella': illeggibile: si tratta di una cartella", false},
    {"lista_troppo_grande", {"-p", "-w", "lista.txt", "1", "6"}, troppo_grande,
        "lista 'lista.txt': troppo grande: al massimo 2 MiB", false},
    {"lista_non_utf8", {"-p", "-w", "lista.txt", "1", "60"}, "casa\ncitt\xE0\n",
        "lista 'lista.txt', riga 2: byte non UTF-8, salvarla come UTF-8", false},
    {"lista_utf16", {"-p", "-w", "lista.txt", "1", "60"},
        std::string("\xFF\xFE" "c\0a\0\n\0", 8),
        "lista 'lista.txt': in UTF-16, salvarla come UTF-8", false},
    {"lista_con_spazio", {"-p", "-w", "lista.txt", "1", "60"},
        "casa\nbel mare\n", "lista 'lista.txt', riga 2: parola con uno spazio",
        false},
    {"lista_con_controllo", {"-p", "-w", "lista.txt", "1", "60"},
        "casa\nmare\x1b[2J\n",
        "lista 'lista.txt', riga 2: parola con un carattere di controllo",
        false},
    {"lista_ripetuta", {"-p", "-w", "lista.txt", "1", "60"},
        "casa\r\nmare\r\nsole\r\nmare\r\n",
        "lista 'lista.txt', riga 4: parola ripetuta, come alla riga 2", false},
    {"lista_di_una_parola", {"-p", "-w", "lista.txt", "1", "60"}, "\n\ncasa\n\n",
        "lista 'lista.txt': servono almeno 2 parole", false},
    {"lista_vuota", {"-p", "-w", "lista.txt", "1", "60"}, "\xEF\xBB\xBF",
        "lista 'lista.txt': servono almeno 2 parole", false},
    // Each fault the options add names what to change, and is named in
    // the file's order with the rest.
    {"lista_senza_separatore", {"-p", "-S", "", "-w", "lista.txt", "1", "60"},
        "casale\nmare\ncasa\n",
        "lista 'lista.txt', riga 3: senza separatore, inizio della riga 1",
        false},
    {"lista_col_separatore", {"-p", "-w", "lista.txt", "1", "60"},
        "casa\ne-mail\n",
        "lista 'lista.txt', riga 2: parola col separatore, da cambiare con "
        "-S: '-'", false},
    {"lista_ripetuta_prima_del_separatore", {"-p", "-w", "lista.txt", "1", "60"},
        "zeta\nalfa\nzeta\ne-mail\n",
        "lista 'lista.txt', riga 3: parola ripetuta, come alla riga 1", false},
    {"lista_maiuscole_con_c", {"-pc", "-w", "lista.txt", "1", "60"},
        "casa\nMare\n",
        "lista 'lista.txt', riga 2: con -c, niente maiuscole (le mette -c): "
        "U+004D", false},
    {"lista_cinese_con_c", {"-pc", "-w", "lista.txt", "1", "60"},
        "\xE6\x97\xA5\xE6\x9C\xAC\n\xE4\xB8\xAD\n",
        "lista 'lista.txt', riga 1: con -c, scrittura senza maiuscole: U+65E5",
        false},
    {"lista_eszett_con_c", {"-pc", "-w", "lista.txt", "1", "60"},
        "casa\nstra\xC3\x9F" "e\n",
        "lista 'lista.txt', riga 2: con -c, lettera senza maiuscola sua: U+00DF",
        false},
    // NFC as Unicode defines it, and one script for the whole list.
    {"lista_coreana_scomposta", {"-p", "-w", "lista.txt", "1", "60"},
        "\xEA\xB0\x80\n\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8\n",
        "lista 'lista.txt', riga 2: lettera scomposta, salvare in NFC: U+1161",
        false},
    {"lista_segni_fuori_ordine", {"-p", "-w", "lista.txt", "1", "60"},
        "mare\nq\xCC\x87\xCC\xA3\n",
        "lista 'lista.txt', riga 2: segni fuori ordine, salvare in NFC: U+0323",
        false},
    {"lista_pop_e_rop", {"-p", "-w", "lista.txt", "1", "60"},
        "pop\n\xD1\x80\xD0\xBE\xD1\x80\n",
        "lista 'lista.txt', riga 2: alfabeto diverso da quello della riga 1",
        false},
    // A name is shown whole, however long; what is not a printable
    // character, escaped.
    {"nome_lungo", {"-p", "-w", std::string(200, 'n'), "1", "6"}, "",
        "lista '" + std::string(200, 'n') + "': illeggibile: file inesistente",
        false},
    {"lista_in_un_file", {"-p", "-w", "lista.txt/x", "1", "6"}, "casa\nmare\n",
        windows() ? "lista 'lista.txt/x': illeggibile: file inesistente"
                  : "lista 'lista.txt/x': illeggibile: nel percorso un file al "
                    "posto di una cartella", false},
};

INSTANTIATE_TEST_SUITE_P(frasi, sbagliati, testing::ValuesIn(sbagli),
    [](const auto& i) { return std::string(i.param.nome); });

// A name as the system gives it: its characters as they are, what is no
// printable character escaped, and every cause of a failed open in words.
TEST(frasi, nomi_dei_file)
{
	if (windows())
		GTEST_SKIP() << "names of bytes and symbolic links are Unix's";
	cartella d;
	fs::create_symlink("giro2", d.percorso / "giro1");
	fs::create_symlink("giro1", d.percorso / "giro2");
	const std::pair<std::string, std::string> casi[] = {
	    {"strano\x1b[2J\xFF\xE2\x80\xAE.txt",
	        "'strano\\x1B[2J\\xFF\\xE2\\x80\\xAE.txt': illeggibile: file "
	        "inesistente"},
	    {"giro1", "'giro1': illeggibile: troppi collegamenti simbolici (un "
	        "ciclo?)"},
	    {std::string(300, 'n'), "'" + std::string(300, 'n') +
	        "': illeggibile: nome troppo lungo"},
	};
	for (const auto& [nome, errore] : casi) {
		corsa c = con({"-p", "-w", nome, "1", "6"}, d.percorso.c_str());
		EXPECT_EQ(c.stato, 2);
		EXPECT_EQ(c.out, "");
		EXPECT_EQ(c.err, "velmora: lista " + errore + "\n");
	}
}

// The dialogue, started with options: the same texts, the question for the
// words announcing the minimum, and the warning below it.
TEST(dialogo, con_le_opzioni)
{
	const std::string testa = "(c) Officina Velmora, Ferrara - versione "
	    VELMORA_VERSIONE "\n\rVelmora - Generatore casuale di password\n\r"
	    "Quante password ? : ";
	const std::string coda = "\n\rPremere un tasto ";
	struct {
		std::vector<std::string> argomenti;
		std::string input, domanda, errore;
		std::size_t quante, parole; // parole 0: passwords of `lunghezza`
		std::size_t lunghezza;
		std::string caratteri;
	} casi[] = {
	    {{"-p"}, "2\n5\n", "Quante parole (min 5) : ", "", 2, 5, 0, ""},
	    {{"-p", "-S", " "}, "1 4\n", "Quante parole (min 5) : ",
	        "velmora: attenzione: le passphrase di meno di 5 parole sono deboli\n",
	        1, 4, 0, ""},
	    {{"-s", ""}, "3\n12\n", "Quanti caratteri (min 8) : ", "", 3, 0, 12,
	        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
	    {{"-e", "-B"}, "1\n16\n", "Quanti caratteri (min 8) : ",
	        "velmora: 61 caratteri, 94,9 bit di entropia per password\n", 1, 0,
	        16, "#$%&23456789@ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz"},
	};
	for (const auto& c : casi) {
		opzioni o;
		o.argomenti = c.argomenti;
		corsa r = esegui(c.input, o);
		EXPECT_EQ(r.stato, 0);
		EXPECT_EQ(r.err, testo(c.errore));
		std::string out = r.out;
		if (windows()) // text mode: every LF became CR LF
			out = std::regex_replace(out, std::regex("\r\n"), "\n");
		std::string inizio = testa + c.domanda + "\n\r";
		ASSERT_TRUE(out.starts_with(inizio)) << out;
		ASSERT_TRUE(out.ends_with(coda)) << out;
		std::string mezzo = out.substr(inizio.size(),
		    out.size() - inizio.size() - coda.size());
		// Each line ended by "\n\r".
		ASSERT_TRUE(mezzo.ends_with("\n\r")) << out;
		std::vector<std::string> linee = parti(
		    std::regex_replace(mezzo.substr(0, mezzo.size() - 2),
		        std::regex("\n\r"), "\n"),
		    '\n');
		ASSERT_EQ(linee.size(), c.quante) << out;
		for (const std::string& l : linee) {
			if (c.parole) {
				std::vector<std::string> p =
				    parti(l, c.argomenti.size() > 1 ? ' ' : '-');
				ASSERT_EQ(p.size(), c.parole) << l;
				for (const std::string& w : p)
					EXPECT_TRUE(italiane().count(w)) << w;
			} else {
				ASSERT_EQ(l.size(), c.lunghezza) << l;
				EXPECT_EQ(l.find_first_not_of(c.caratteri), l.npos) << l;
			}
		}
	}
}

// With -c a password needs a character of each class: a shorter length is
// asked for again at once, where drawing would never end, and no entropy
// of a password that cannot exist is announced.
TEST(dialogo, ogni_classe_piu_corta_delle_classi)
{
	const std::string domanda = "Quanti caratteri (min 8) : ";
	const std::string debole =
	    "velmora: attenzione: le password di meno di 8 caratteri sono deboli\n";
	struct {
		std::vector<std::string> argomenti;
		std::string input;
		std::size_t classi, rifiuti;
		int stato;
		std::string errore;
		std::size_t quante, lunghezza;
	} casi[] = {
	    {{"-c"}, "1 3\n", 4, 1, 1,
	        "velmora: input terminato prima della risposta\n", 0, 0},
	    // 4! * 26 * 26 * 10 * 5 passwords: 19.63 bits.
	    {{"-c", "-e"}, "1 3\n4\n", 4, 1, 0,
	        debole + "velmora: 67 caratteri, 19,6 bit di entropia per password\n",
	        1, 4},
	    // No password asked for once the length is taken back.
	    {{"-c", "-s", ""}, "2\n2\n-1\n", 3, 1, 0, "", 0, 0},
	    {{"-c", "-s", ""}, "2 1\n2\n3\n", 3, 2, 0, debole, 2, 3},
	};
	for (const auto& c : casi) {
		opzioni o;
		o.argomenti = c.argomenti;
		corsa r = esegui(c.input, o);
		EXPECT_EQ(r.stato, c.stato) << c.input;
		EXPECT_EQ(r.err, testo(c.errore)) << c.input;
		std::string out = r.out;
		if (windows()) // text mode: every LF became CR LF
			out = std::regex_replace(out, std::regex("\r\n"), "\n");
		// Asked again, once for each length too short.
		std::string rifiuto = "Con -c servono almeno " +
		    std::to_string(c.classi) + " caratteri, uno per classe.\n\r";
		std::size_t rifiuti = 0;
		for (std::size_t i = out.find(domanda + rifiuto + domanda);
		     i != out.npos; i = out.find(rifiuto + domanda, i + rifiuto.size()))
			rifiuti++;
		EXPECT_EQ(rifiuti, c.rifiuti) << out;
		// The passwords, each with every class.
		std::vector<std::string> linee;
		std::regex riga("\n\r([^\n\r]+)(?=\n\r)");
		for (std::sregex_iterator i(out.begin(), out.end(), riga), fine;
		     i != fine; ++i)
			if ((*i)[1].str().find(' ') == std::string::npos)
				linee.push_back((*i)[1].str());
		ASSERT_EQ(linee.size(), c.quante) << out;
		for (const std::string& l : linee) {
			EXPECT_EQ(l.size(), c.lunghezza) << l;
			std::size_t trovate = 0;
			for (const char* classe : {"abcdefghijklmnopqrstuvwxyz",
			         "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789", "#$%&@"})
				trovate += l.find_first_of(classe) != l.npos;
			EXPECT_EQ(trovate, c.classi) << l;
		}
	}
}

} // namespace
