// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Passphrases by a site's rules on the built program: every site of the
// database at the fewest words that reach the floor, each passphrase
// checked by the tests' own reading of the rules and split back into the
// list's words and the separators, -e against a count made another way
// (inclusion and exclusion over the required classes); the refusals; the
// first word's length under a tight maximum against its exact law.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

const double pavimento = 8 * std::log2(67.0);

std::string decimale(double x)
{
	char cifra[32];
	std::snprintf(cifra, sizeof cifra, "%.1f", x);
	std::string s = cifra;
	for (char& c : s)
		if (c == '.')
			c = ',';
	return s;
}

// The groups of -P: a consonant and a vowel, twice.
const std::string consonanti = "bcdfglmnprstvz", vocali = "aeiou";

const std::vector<std::string>& gruppi()
{
	static std::vector<std::string> g = [] {
		std::vector<std::string> r;
		for (char a : consonanti)
			for (char b : vocali)
				for (char c : consonanti)
					for (char d : vocali)
						r.push_back(std::string{a, b, c, d});
		return r;
	}();
	return g;
}

// The list the counts and the splits below take: the words, or the groups.
bool coi_gruppi = false;

const std::vector<std::string>& lista()
{
	if (coi_gruppi)
		return gruppi();
	static std::vector<std::string> l = [] {
		std::ifstream f(VELMORA_PAROLE, std::ios::binary);
		std::vector<std::string> r;
		for (std::string s; std::getline(f, s);)
			if (!s.empty())
				r.push_back(s);
		return r;
	}();
	return l;
}

bool ascii(const std::string& w)
{
	for (char c : w)
		if (static_cast<unsigned char>(c) >= 128)
			return false;
	return true;
}

std::string maiuscola(std::string w)
{
	for (char& c : w)
		if (c >= 'a' && c <= 'z')
			c = static_cast<char>(c - 'a' + 'A');
	return w;
}

// The forms of the list's words and the separators that the rules allow,
// with none of the characters of `senza`.
struct pezzi {
	std::vector<std::string> forme;
	std::string separatori;
};

int serie_piu_lunga(const std::string& w)
{
	int piu = 0, serie = 0;
	for (std::size_t i = 0; i < w.size(); i++) {
		serie = i > 0 && w[i] == w[i - 1] ? serie + 1 : 1;
		piu = std::max(piu, serie);
	}
	return piu;
}

pezzi di(const attese& a, const std::string& senza = "")
{
	auto permesso = [&](char c) {
		return a.ammessi.find(c) != std::string::npos &&
		    senza.find(c) == std::string::npos;
	};
	pezzi p;
	for (const std::string& w : lista()) {
		if (!ascii(w))
			continue;
		std::vector<std::string> forme = {w};
		if (maiuscola(w) != w)
			forme.push_back(maiuscola(w));
		for (const std::string& f : forme) {
			bool ok = !a.consecutivi || serie_piu_lunga(f) <= a.consecutivi;
			for (char c : f)
				ok = ok && permesso(c);
			if (ok)
				p.forme.push_back(f);
		}
	}
	for (char c : a.ammessi)
		if (!std::isalpha(static_cast<unsigned char>(c)) && permesso(c))
			p.separatori += c;
	return p;
}

// log2 of the passphrases of k words the rules allow, by inclusion and
// exclusion over the required classes: for each set of classes, the
// passphrases with none of their characters, by the generating function
// of the lengths.
double conta_frasi(const attese& a, int k)
{
	bool separati = !di(a).separatori.empty();
	int massimo = a.massimo ? a.massimo : 4096;
	std::size_t r = a.richieste.size();
	double totale = 0;
	for (std::size_t s = 0; s < (std::size_t{1} << r); s++) {
		std::string senza;
		for (std::size_t i = 0; i < r; i++)
			if (s >> i & 1)
				senza += a.richieste[i];
		pezzi p = di(a, senza);
		if (separati && p.separatori.empty() && k > 1)
			continue;
		std::vector<double> per(static_cast<std::size_t>(massimo) + 1, 0);
		for (const std::string& f : p.forme)
			if (f.size() <= static_cast<std::size_t>(massimo))
				per[f.size()] += 1;
		std::vector<double> f(static_cast<std::size_t>(massimo) + 1, 0);
		f[0] = 1;
		for (int j = 0; j < k; j++) {
			std::vector<double> g(f.size(), 0);
			std::size_t giunto = j > 0 && separati ? 1 : 0;
			double volte = j > 0 && separati
			    ? static_cast<double>(p.separatori.size())
			    : 1;
			for (std::size_t l = 0; l < f.size(); l++)
				if (f[l] != 0)
					for (std::size_t m = 1; m < per.size(); m++)
						if (per[m] != 0 && l + m + giunto < g.size())
							g[l + m + giunto] += f[l] * per[m] * volte;
			f = g;
		}
		double n = 0;
		for (int l = std::max(a.minimo, 1); l <= massimo; l++)
			n += f[static_cast<std::size_t>(l)];
		totale += (__builtin_popcountll(s) % 2 ? -1 : 1) * n;
	}
	return totale > 0.5 ? std::log2(totale) : -INFINITY;
}

// The passphrase split back into k forms of the list and k - 1 separators:
// "" when it is, else what does not.
std::string divisa(const std::string& frase, const pezzi& p, int k)
{
	std::set<std::string> forme(p.forme.begin(), p.forme.end());
	std::vector<std::string> parole;
	std::string w;
	for (char c : frase) {
		if (std::isalpha(static_cast<unsigned char>(c))) {
			w += c;
			continue;
		}
		if (p.separatori.find(c) == std::string::npos)
			return std::string("separatore ") + c;
		parole.push_back(w);
		w.clear();
	}
	parole.push_back(w);
	if (static_cast<int>(parole.size()) != k)
		return std::to_string(parole.size()) + " parole";
	for (const std::string& x : parole)
		if (!forme.count(x))
			return "non della lista: " + x;
	return "";
}

// Every site of the database: the fewest words that reach the floor by
// the count made here, its passphrases and -e; one fewer refused. Where
// no number of words reaches it, the refusal.
TEST(frasi_sito, ogni_sito)
{
	// Under Wine, where each run takes a while, the Italian ones and a few
	// of every kind.
	const std::set<std::string> scelti = {"poste.it", "hertz.it",
	    "carrefour.it", "unito.it", "lepida.it", "dkb.de", "fedex.com",
	    "speedway.com", "successfactors.eu", "easyjet.com"};
	std::size_t con_frasi = 0, provati = 0;
	for (std::size_t i = 0; i < quanti_siti; i++) {
		std::string nome = siti[i].nome;
		if (windows() && !scelti.count(nome))
			continue;
		provati++;
		SCOPED_TRACE(nome);
		attese a = leggi(siti[i].regole);
		int k = 1;
		double bit = conta_frasi(a, k);
		for (; k <= 6 && bit < pavimento; bit = conta_frasi(a, ++k)) {
		}
		if (bit < pavimento) {
			corsa c = con({"-p", "--site", nome, "1", "4"});
			EXPECT_EQ(c.stato, 2);
			EXPECT_EQ(c.out, "");
			EXPECT_TRUE(c.err.rfind("velmora: nessuna passphrase", 0) == 0 ||
			    c.err.rfind("velmora: passphrase fino a ", 0) == 0)
			    << c.err;
			continue;
		}
		con_frasi++;
		corsa c = con({"-p", "-e", "--site", nome, "5", std::to_string(k)});
		ASSERT_EQ(c.stato, 0) << c.err;
		EXPECT_EQ(c.err, testo("velmora: " + std::to_string(lista().size()) +
		        " parole nella lista, " + decimale(bit) +
		        " bit di entropia per passphrase\n"));
		pezzi p = di(a);
		std::vector<std::string> frasi = righe(c.out);
		ASSERT_EQ(frasi.size(), 5u);
		for (const std::string& f : frasi) {
			EXPECT_EQ(difetto(f, a), "") << f;
			EXPECT_EQ(divisa(f, p, k), "") << f;
		}
		if (k > 1) {
			corsa meno = con({"-p", "--site", nome, "1", std::to_string(k - 1)});
			EXPECT_EQ(meno.stato, 2);
			EXPECT_EQ(meno.err.rfind("velmora: PAROLE va da " +
			                  std::to_string(k) + " a ",
			              0),
			    0u)
			    << meno.err;
		}
	}
	// Most sites take a passphrase; how many follows the list.
	EXPECT_GT(con_frasi, provati / 2);
}

// Four words within 24 characters: most draws of four words are longer, and
// a draw that took each word among those that still fit would favour long
// first words. The first word's length against its exact law.
TEST(frasi_sito, prima_parola_sotto_un_massimo)
{
	const std::string regole = "allowed: lower, digit; maxlength: 24";
	attese a = leggi(regole);
	pezzi p = di(a);
	std::map<std::size_t, double> per;
	for (const std::string& f : p.forme)
		per[f.size()] += 1;
	// Ways for three more words to take at most t letters.
	auto tre = [&](int t) {
		double n = 0;
		for (auto [x, nx] : per)
			for (auto [y, ny] : per)
				for (auto [z, nz] : per)
					if (static_cast<int>(x + y + z) <= t)
						n += nx * ny * nz;
		return n;
	};
	std::map<std::size_t, double> legge;
	double somma = 0;
	for (auto [l, n] : per) {
		legge[l] = n * tre(24 - 3 - static_cast<int>(l));
		somma += legge[l];
	}
	const int quante = 20000;
	corsa c = con({"-p", "--rules", regole, std::to_string(quante), "4"});
	ASSERT_EQ(c.stato, 0) << c.err;
	std::map<std::size_t, double> viste;
	for (const std::string& f : righe(c.out)) {
		ASSERT_LE(f.size(), 24u);
		ASSERT_EQ(divisa(f, p, 4), "") << f;
		std::size_t l = 0;
		while (std::isalpha(static_cast<unsigned char>(f[l])))
			l++;
		viste[l]++;
	}
	// Lengths expected at least 20 times each, the rest pooled.
	double chi = 0, resto_atteso = 0, resto_visto = 0;
	int gradi = 0;
	for (auto [l, n] : legge) {
		double atteso = quante * n / somma;
		if (atteso < 20) {
			resto_atteso += atteso;
			resto_visto += viste[l];
			continue;
		}
		chi += (viste[l] - atteso) * (viste[l] - atteso) / atteso;
		gradi++;
	}
	if (resto_atteso > 0)
		chi += (resto_visto - resto_atteso) * (resto_visto - resto_atteso) /
		    resto_atteso;
	// Far beyond the 99.9999th percentile of chi-square with these
	// degrees of freedom only when the law is not kept.
	EXPECT_LT(chi, gradi + 12 * std::sqrt(2.0 * gradi) + 30) << chi;
}

struct sbaglio {
	std::vector<std::string> argomenti;
	std::string errore;
};

// Each wrong use: status 2, one line, nothing on standard output.
TEST(frasi_sito, usi_sbagliati)
{
	const std::string aiuto = "; vedere velmora --help";
	// The most a passphrase holds under poste.it's rules, counted here.
	const sito* poste = trova_sito("poste.it");
	ASSERT_NE(poste, nullptr);
	double piu = -INFINITY;
	for (int k = 1; k <= 6; k++)
		piu = std::max(piu, conta_frasi(leggi(poste->regole), k));
	const std::vector<sbaglio> casi = {
	    {{"-p", "--site", "poste.it", "1", "4"},
	        "passphrase fino a " + decimale(piu) +
	            " bit, sotto 48,5: meglio -P, o senza -p"},
	    {{"-p", "--site", "speedway.com", "1", "4"},
	        "nessuna passphrase, e password di al più 26,6 bit (sotto 48,5)"},
	    {{"-p", "--rules", "allowed: digit", "1", "4"},
	        "nessuna passphrase con queste regole: meglio una password, "
	        "senza -p"},
	    {{"-p", "--site", "hertz.it", "1", "3"},
	        "PAROLE va da 4 a 7: '3'" + aiuto},
	    {{"-p", "--site", "hertz.it", "1", "8"},
	        "PAROLE va da 4 a 7: '8'" + aiuto},
	    {{"-p", "-S", "+", "--rules", "allowed: lower, digit", "1", "5"},
	        "separatore che queste regole non ammettono: '+'" + aiuto},
	    {{"-p", "-S", "-", "--rules", "required: digit; allowed: lower, [-]",
	         "1", "5"},
	        "con -S una classe required non può comparire" + aiuto},
	    {{"-p", "-S", "--", "--rules", "allowed: lower, [-]; max-consecutive: 1",
	         "1", "5"},
	        "separatore oltre max-consecutive: '-'" + aiuto},
	    {{"-p", "-c", "--site", "hertz.it", "1", "4"},
	        "opzione non valida con --site: '-c'" + aiuto},
	    {{"-p", "-x", "a", "--site", "hertz.it", "1", "4"},
	        "con -p -x toglie solo separatori, non 'a'" + aiuto},
	    {{"-p", "-x", "a", "1", "5"}, "opzione non valida con -p: '-x'" + aiuto},
	    // A run could cross two words joined by nothing.
	    {{"-p", "--rules", "allowed: lower, upper; max-consecutive: 2", "1",
	         "5"},
	        "passphrase con max-consecutive senza separatori" + aiuto},
	};
	for (const auto& u : casi) {
		corsa c = con(u.argomenti);
		EXPECT_EQ(c.stato, 2) << u.errore;
		EXPECT_EQ(c.out, "") << u.errore;
		EXPECT_EQ(c.err, testo("velmora: " + u.errore + "\n"));
		EXPECT_LE(c.err.find_first_of("\r\n"), 79u) << c.err;
	}
}

// -S fixes the separator; -x takes separators out; and where the rules
// allow no digit or symbol the words are joined with nothing.
TEST(frasi_sito, separatori)
{
	struct caso {
		std::vector<std::string> argomenti;
		std::string regole, separatori;
	};
	const std::vector<caso> casi = {
	    {{"-S", "."}, "allowed: lower, [.]", "."},
	    {{"-x", "0123456789"}, "allowed: lower, digit, [!]", "!"},
	    {{}, "allowed: lower, upper; minlength: 20", ""},
	};
	for (const caso& k : casi) {
		std::vector<std::string> arg = {"-p", "--rules", k.regole};
		arg.insert(arg.end(), k.argomenti.begin(), k.argomenti.end());
		arg.insert(arg.end(), {"20", "5"});
		corsa c = con(arg);
		ASSERT_EQ(c.stato, 0) << c.err;
		for (const std::string& f : righe(c.out)) {
			std::string visti;
			for (char ch : f)
				if (!std::isalpha(static_cast<unsigned char>(ch)))
					visti += ch;
			for (char ch : visti)
				EXPECT_NE(k.separatori.find(ch), std::string::npos) << f;
			if (!k.separatori.empty()) {
				EXPECT_EQ(visti.size(), 4u) << f;
			}
			EXPECT_EQ(difetto(f, leggi(k.regole)), "") << f;
		}
	}
}

// The dialogue names the range of words, and asks again outside it.
TEST(frasi_sito, dialogo)
{
	corsa c = con({"-p", "--site", "hertz.it"}, "2\n3\n4\n");
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_NE(c.out.find("Quante parole (da 4 a 7) : "), std::string::npos)
	    << c.out;
	EXPECT_NE(c.out.find(testo("Queste regole ammettono da 4 a 7 parole.\n\r")),
	    std::string::npos)
	    << c.out;
	const sito* h = trova_sito("hertz.it");
	ASSERT_NE(h, nullptr);
	attese a = leggi(h->regole);
	std::size_t frasi = 0;
	std::size_t da = 0;
	const std::string fine = testo("\n\r");
	for (std::size_t a_capo; (a_capo = c.out.find(fine, da)) != std::string::npos;
	     da = a_capo + fine.size()) {
		std::string r = c.out.substr(da, a_capo - da);
		if (difetto(r, a).empty() && divisa(r, di(a), 4).empty())
			frasi++;
	}
	EXPECT_EQ(frasi, 2u) << c.out;
	EXPECT_EQ(c.err, "");
	corsa no = con({"-p", "--site", "poste.it"}, "");
	EXPECT_EQ(no.stato, 2);
	EXPECT_EQ(no.out, "");
}

// -P: the groups' letters, position by position, against their even law;
// -e with and without -c; the minimum; -p and -w refused beside it.
TEST(gruppi, lettere_per_posizione)
{
	const int quante = 3000;
	corsa c = con({"-P", std::to_string(quante), "4"});
	ASSERT_EQ(c.stato, 0) << c.err;
	std::vector<std::map<char, double>> viste(16);
	for (const std::string& r : righe(c.out)) {
		ASSERT_EQ(r.size(), 19u) << r;
		std::size_t j = 0;
		for (std::size_t i = 0; i < r.size(); i++) {
			if (i % 5 == 4) {
				ASSERT_EQ(r[i], '-') << r;
				continue;
			}
			const std::string& da = j % 2 ? vocali : consonanti;
			ASSERT_NE(da.find(r[i]), std::string::npos) << r;
			viste[j++][r[i]]++;
		}
	}
	// Chi-square of each position against the even law: beyond the
	// 99.9999th percentile (13 and 4 degrees of freedom) only when the
	// law is not kept.
	for (std::size_t j = 0; j < 16; j++) {
		const std::string& da = j % 2 ? vocali : consonanti;
		double atteso = static_cast<double>(quante) / static_cast<double>(da.size()), chi = 0;
		for (char ch : da)
			chi += (viste[j][ch] - atteso) * (viste[j][ch] - atteso) / atteso;
		EXPECT_LT(chi, j % 2 ? 33.4 : 55.0) << j;
	}
}

TEST(gruppi, entropia_minimo_e_usi_sbagliati)
{
	struct caso {
		std::vector<std::string> argomenti;
		int stato;
		std::string err;
	};
	const std::string aiuto = "; vedere velmora --help\n";
	const std::vector<caso> casi = {
	    {{"-P", "-e", "1", "4"}, 0,
	        "velmora: 4900 gruppi nella lista, " +
	            decimale(4 * std::log2(4900.0)) +
	            " bit di entropia per password\n"},
	    // One group in capitals, a digit, after one group: 4 * 4 * 10 more.
	    {{"-P", "-c", "-e", "1", "4"}, 0,
	        "velmora: 4900 gruppi nella lista, " +
	            decimale(4 * std::log2(4900.0) + std::log2(160.0)) +
	            " bit di entropia per password\n"},
	    {{"-P", "1", "3"}, 2,
	        "velmora: GRUPPI va da 4 a 2147483647: '3'" + aiuto},
	    {{"-P", "-p", "1", "4"}, 2, "velmora: -p e -P non vanno insieme" + aiuto},
	    {{"-p", "--spoken", "1", "4"}, 2,
	        "velmora: -p e -P non vanno insieme" + aiuto},
	    {{"-P", "-w", "lista.txt", "1", "4"}, 2,
	        "velmora: opzione non valida con -P: '-w'" + aiuto},
	    {{"-P", "--site", "speedway.com", "1", "4"}, 2,
	        "velmora: nessun gruppo, e password di al più 26,6 bit (sotto "
	        "48,5)\n"},
	    // Where words do not reach the floor and groups do, -P is named.
	    {{"-p", "--site", "poste.it", "1", "4"}, 2, ""},
	};
	for (const caso& k : casi) {
		corsa c = con(k.argomenti);
		EXPECT_EQ(c.stato, k.stato) << c.err;
		if (k.err.empty())
			EXPECT_NE(c.err.find("meglio -P, o senza -p"), std::string::npos)
			    << c.err;
		else
			EXPECT_EQ(c.err, testo(k.err));
	}
}

// Under a site's rules: the fewest groups that reach the floor, by the
// count made here; each password checked by the tests' reading of the
// rules and split back into groups and separators; -e.
TEST(gruppi, sotto_le_regole_dei_siti)
{
	coi_gruppi = true;
	for (const char* nome : {"poste.it", "hertz.it", "unito.it", "fedex.com",
	         "dkb.de", "billerweb.com", "allianz.com.br"}) {
		SCOPED_TRACE(nome);
		const sito* t = trova_sito(nome);
		ASSERT_NE(t, nullptr);
		attese a = leggi(t->regole);
		int k = 1;
		double bit = conta_frasi(a, k);
		for (; k <= 8 && bit < pavimento; bit = conta_frasi(a, ++k)) {
		}
		corsa c = con({"-P", "-e", "--site", nome, "5", std::to_string(k)});
		if (bit < pavimento) {
			EXPECT_EQ(c.stato, 2);
			continue;
		}
		ASSERT_EQ(c.stato, 0) << c.err;
		EXPECT_EQ(c.err, testo("velmora: 4900 gruppi nella lista, " +
		        decimale(bit) + " bit di entropia per password\n"));
		for (const std::string& f : righe(c.out)) {
			EXPECT_EQ(difetto(f, a), "") << f;
			EXPECT_EQ(divisa(f, di(a), k), "") << f;
		}
	}
	coi_gruppi = false;
}

// The dialogue asks for groups.
TEST(gruppi, dialogo)
{
	corsa c = con({"-P"}, "2\n4\n");
	ASSERT_EQ(c.stato, 0) << c.err;
	EXPECT_NE(c.out.find(testo("Quanti gruppi (min 4) : \n")), std::string::npos)
	    << c.out;
	corsa poche = con({"-P"}, "1\n3\n");
	EXPECT_EQ(poche.err, testo("velmora: attenzione: le password di meno di 4 "
	                           "gruppi sono deboli\n"));
}

} // namespace
