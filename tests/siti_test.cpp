// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// A site's rules: the language read strictly, the database's sites found
// as people paste them, the count of the passwords at each length against
// a count made another way, every password drawn for every site checked
// by a reading of the rules of the tests' own, and the draw's evenness
// over every password of small rules.

#include "caso.hpp"
#include "regole_sito.hpp"

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "alfabeto_noto.hpp"
#include "leggi_regole.hpp"
#include "sito.hpp"

namespace {

piano di(const char* regole, const char* esclusi = "")
{
	regola r;
	errore_regola e = leggi_regola(regole, r);
	EXPECT_EQ(e.cosa, nullptr) << regole << ": " << e.cosa << " a " << e.dove;
	piano p;
	const char* perche = prepara(r, esclusi, p);
	EXPECT_EQ(perche, nullptr) << regole << ": " << perche;
	return p;
}

std::vector<std::string> estratte(const piano& p, int lunghezza, int quante,
    via v = via::scegli)
{
	const char* perche = avvia(p, lunghezza, v);
	EXPECT_EQ(perche, nullptr) << perche;
	std::vector<std::string> fuori;
	if (perche)
		return fuori;
	std::string pw(static_cast<std::size_t>(lunghezza), '\0');
	for (int i = 0; i < quante; i++) {
		estrai(pw.data());
		fuori.push_back(pw);
	}
	return fuori;
}

TEST(siti, ogni_sito_ogni_password_rispetta_le_regole)
{
	ASSERT_EQ(quanti_siti, 434u);
	for (std::size_t i = 0; i < quanti_siti; i++) {
		SCOPED_TRACE(siti[i].nome);
		if (i > 0) {
			EXPECT_LT(std::string(siti[i - 1].nome), siti[i].nome);
		}
		attese a = leggi(siti[i].regole);
		piano p = di(siti[i].regole);
		std::int32_t da, fino;
		ASSERT_TRUE(estremi(p, da, fino));
		std::int32_t otto = da < 8 && fino >= 8 ? 8 : da;
		for (std::int32_t l : {da, otto, fino}) {
			for (const std::string& pw : estratte(p, l, 3))
				EXPECT_EQ(difetto(pw, a), "") << pw;
			if (l <= 300) {
				EXPECT_NEAR(bit_esatti(p, l), conta_altrimenti(a, l), 1e-6)
				    << l;
			}
		}
	}
}

// The draw's time is bounded for every site at every length it allows:
// the passwords drawn for each one kept, whichever way the program takes.
TEST(siti, tentativi_limitati_per_ogni_sito_e_lunghezza)
{
	static double bit[lunghezza_massima + 1];
	double peggiore = 0;
	std::string dove;
	for (std::size_t i = 0; i < quanti_siti; i++) {
		piano p = di(siti[i].regole);
		std::int32_t da, a;
		ASSERT_TRUE(estremi(p, da, a)) << siti[i].nome;
		tentativi(p, bit);
		for (std::int32_t l = da; l <= a; l++)
			if (bit[l] > peggiore) {
				peggiore = bit[l];
				dove = std::string(siti[i].nome) + " " + std::to_string(l);
			}
	}
	// One password in 28 kept, at worst: ubisoft.com at 8 characters.
	EXPECT_LT(std::exp2(peggiore), 30) << dove;
	EXPECT_EQ(dove, "ubisoft.com 8");
}

// Rules whose classes a whole password rarely holds: many classes of one
// character each among many, or classes that overlap in a chain, with
// limits on repeats the draw a run at a time holds or does not. Every
// length offered is drawn in a bounded number of tries (by counting where
// whole passwords would take thousands), and at the edges of the range,
// and where whole passwords once took millions of tries, every password
// keeps the rules and -e's count is the one made another way.
const char* const strette[] = {
    "required: [a]; required: [b]; required: [c]; required: [d]; "
    "required: [e]; required: [f]; required: [g]; required: [h]; "
    "allowed: ascii-printable",
    "required: [a]; required: [b]; required: [c]; required: [d]; "
    "required: [e]; required: [f]; allowed: ascii-printable",
    "required: [a]; required: [b]; required: [c]; required: [d]; "
    "required: [e]; required: [f]; required: [g]; required: [h]; "
    "allowed: ascii-printable; max-consecutive: 1",
    "required: [a]; required: [b]; required: [c]; required: [d]; "
    "required: [e]; allowed: ascii-printable; max-consecutive: 20",
    "required: [ab]; required: [bc]; required: [cd]; required: [de]; "
    "required: [ef]; required: [fg]; required: [gh]; required: [hi]; "
    "allowed: ascii-printable; minlength: 5; maxlength: 300",
    "required: [!]; required: [#]; required: [0]; required: [Z]; "
    "allowed: lower; max-consecutive: 2; maxlength: 40",
};

TEST(siti, regole_strette_a_ogni_lunghezza_offerta)
{
	static double bit[lunghezza_massima + 1];
	for (const char* regole : strette) {
		SCOPED_TRACE(regole);
		piano p = di(regole);
		attese a = leggi(regole);
		std::int32_t da, fino;
		ASSERT_TRUE(estremi(p, da, fino));
		tentativi(p, bit);
		for (std::int32_t l = da; l <= fino; l++) {
			ASSERT_LE(bit[l], 8) << l;
		}
		for (std::int32_t l : {da, da + 1, 8, 9, 12, 30, fino - 1, fino}) {
			if (l < da || l > fino)
				continue;
			for (const std::string& pw : estratte(p, l, 3))
				EXPECT_EQ(difetto(pw, a), "") << l << " " << pw;
			if (l <= 300) {
				EXPECT_NEAR(bit_esatti(p, l), conta_altrimenti(a, l), 1e-6) << l;
			}
		}
	}
}

// -e's figure against the count made another way, for sites of every
// kind: a limit on repeats, classes that overlap or repeat, PINs, no
// maxlength, characters left out of a class.
TEST(siti, conteggio_come_altrimenti)
{
	struct {
		const char* sito;
		int lunghezza;
		double bit; // to a tenth, as -e says it; 0 for no check
	} casi[] = {
	    {"poste.it", 8, 0},
	    {"poste.it", 16, 0},
	    {"unito.it", 8, 0},
	    {"billerweb.com", 100, 0},
	    {"fedex.com", 12, 0},
	    {"benjerry.com", 6, 0},
	    {"allianz.com.br", 4, 26.2},
	    {"packageconciergeadmin.com", 4, 13.3},
	    {"amundi-ee.com", 6, 19.9},
	    {"vivo.com.br", 6, 19.9},
	    {"activision.com", 20, 0},
	    {"aeon.co.jp", 8, 0},
	    {"ubisoft.com", 8, 0},
	    {"consorsbank.de", 5, 0},
	    {"dkb.de", 38, 0},
	    {"posteo.de", 8, 0},
	};
	for (const auto& c : casi) {
		const sito* s = trova_sito(c.sito);
		ASSERT_NE(s, nullptr) << c.sito;
		piano p = di(s->regole);
		double bit = bit_esatti(p, c.lunghezza);
		EXPECT_NEAR(bit, conta_altrimenti(leggi(s->regole), c.lunghezza), 1e-6)
		    << c.sito;
		if (c.bit) {
			EXPECT_NEAR(bit, c.bit, 0.05) << c.sito;
		}
	}
	// Six digits, none four times in a row: 10^6 less those with a run of
	// exactly 4 at the start or the end (10 * 9 * 10 each) or in the
	// middle (10 * 9 * 9), of 5 at either end (10 * 9 each) and of 6 (10).
	piano p = di("minlength: 6; maxlength: 6; allowed: digit; max-consecutive: 3;");
	EXPECT_NEAR(bit_esatti(p, 6),
	    std::log2(1000000.0 - 900 - 900 - 810 - 90 - 90 - 10), 1e-9);
}

// Every password of a small rule, counted one by one: the count, and a
// large sample's frequencies against it, for every way of drawing.
TEST(siti, uniforme_su_ogni_password)
{
	struct {
		const char* regole;
		const char* lettere;
		int lunghezza;
	} casi[] = {
	    // Three letters, one required, none twice in a row.
	    {"allowed: [abc]; required: [a]; max-consecutive: 1", "abc", 8},
	    // Classes that overlap, a fourth letter, runs of 2 at most.
	    {"required: [ab]; required: [bc]; allowed: [d]; max-consecutive: 2",
	        "abcd", 6},
	    // Without a limit on repeats: no runs to draw.
	    {"required: [a]; required: [b]; allowed: [cd]", "abcd", 5},
	    // Classes of one character each, with and without a limit.
	    {"required: [a]; required: [b]; required: [c]; allowed: [de]", "abcde", 5},
	    {"required: [a]; required: [b]; required: [c]; allowed: [d]; "
	     "max-consecutive: 1",
	        "abcd", 6},
	};
	for (const auto& c : casi) {
		SCOPED_TRACE(c.regole);
		attese a = leggi(c.regole);
		std::string lettere = c.lettere;
		std::map<std::string, std::size_t> conti;
		std::size_t tutte = 1;
		for (int i = 0; i < c.lunghezza; i++)
			tutte *= lettere.size();
		for (std::size_t x = 0; x < tutte; x++) {
			std::string pw;
			for (std::size_t y = x; pw.size() < static_cast<std::size_t>(c.lunghezza);
			     y /= lettere.size())
				pw += lettere[y % lettere.size()];
			if (difetto(pw, a).empty())
				conti[pw] = 0;
		}
		piano p = di(c.regole);
		EXPECT_NEAR(bit_esatti(p, c.lunghezza),
		    std::log2(static_cast<double>(conti.size())), 1e-9);
		for (via v : {via::intera, via::a_serie, via::contata}) {
			if (v == via::a_serie && a.consecutivi == 0)
				continue;
			for (auto& [pw, n] : conti)
				n = 0;
			const std::size_t volte = 60;
			for (const std::string& pw :
			    estratte(p, c.lunghezza, static_cast<int>(volte * conti.size()), v)) {
				auto i = conti.find(pw);
				ASSERT_NE(i, conti.end()) << pw;
				i->second++;
			}
			double chi = 0;
			for (const auto& [pw, n] : conti)
				chi += (static_cast<double>(n) - volte) *
				    (static_cast<double>(n) - volte) / volte;
			int gradi = static_cast<int>(conti.size()) - 1;
			EXPECT_LT(chi, soglia_classi(gradi))
			    << (v == via::intera ? "intera"
			        : v == via::a_serie ? "a serie"
			                            : "contata");
		}
	}
}

// The draw a run at a time at the longest length, where whole passwords
// would almost never keep the limit: still every rule kept.
TEST(siti, serie_alla_lunghezza_massima)
{
	for (const char* regole : {
	         "minlength: 8; max-consecutive: 2; required: digit; required: upper,lower;",
	         "allowed: [ab]; max-consecutive: 1; required: [a]",
	         "allowed: digit; max-consecutive: 3",
	     }) {
		piano p = di(regole);
		attese a = leggi(regole);
		for (const std::string& pw : estratte(p, lunghezza_massima, 4))
			EXPECT_EQ(difetto(pw, a), "") << regole;
	}
}

// The program's static memory, the data and the zeroed data that its
// buffers live in (the bounds the linker and the C start-up files give).
extern "C" char __data_start[], _end[];

// What the draws leave behind once dimentica_tutto() has run: rounds of
// the same draws from the same plan, each followed by the wipe, leave the
// same bytes in the static memory; a byte that differs between rounds
// held something of a draw that the wipe missed (a character, a random
// byte, a count that shows how a password was drawn). Enough rounds that
// a value the draw leaves in one of a few forms (the length of a last
// run) differs in some of them.
TEST(siti, dimentica_ogni_traccia)
{
#ifdef __SANITIZE_ADDRESS__
	// AddressSanitizer poisons the gaps between globals: reading the
	// whole static memory is an error there, and the plain build tests it.
	GTEST_SKIP() << "la memoria statica non si legge sotto AddressSanitizer";
#endif
	struct {
		const char* regole;
		std::int32_t lunghezza;
		via v;
	} casi[] = {
	    {"allowed: [ab]; max-consecutive: 8", 200, via::a_serie},
	    {"allowed: [ab]; max-consecutive: 8", 40, via::intera},
	    {strette[0], 9, via::contata},
	    {"required: [a]; required: [b]; allowed: [cde]; max-consecutive: 8", 60,
	        via::contata},
	};
	for (const auto& c : casi) {
		SCOPED_TRACE(c.regole);
		piano p = di(c.regole);
		std::string pw(static_cast<std::size_t>(c.lunghezza), '\0');
		std::vector<unsigned char> prima, dopo;
		std::size_t diversi = 0;
		for (int ronda = 0; ronda < 12; ronda++) {
			if (avvia(p, c.lunghezza, c.v) != nullptr)
				break;
			for (int i = 0; i < 5; i++)
				estrai(pw.data());
			dimentica_tutto();
			dopo.assign(__data_start, _end);
			if (prima.empty())
				prima.swap(dopo);
			else
				for (std::size_t i = 0; i < prima.size(); i++)
					diversi += prima[i] != dopo[i];
		}
		EXPECT_EQ(avvia(p, c.lunghezza, c.v), nullptr);
		EXPECT_EQ(diversi, 0u);
	}
}

struct caso_errato {
	const char* regole;
	const char* cosa; // nullptr: read whole
	std::size_t dove;
};

TEST(linguaggio, errori_e_casi_limite)
{
	const caso_errato casi[] = {
	    {"", nullptr, 0},
	    {"  ", nullptr, 0},
	    {"minlength: 8", nullptr, 0},
	    {"minlength: 8;", nullptr, 0},
	    // Whitespace where the browsers take none but the meaning is
	    // plain; form feed and vertical tab are whitespace.
	    {"minlength : 8 ;required:upper", nullptr, 0},
	    {"\fminlength:\v8\f;\vmaxlength : 9 \f", nullptr, 0},
	    // A name in the wrong case: the browsers drop the property.
	    {"MinLength: 8", "nome di proprietà da scrivere in minuscolo", 0},
	    {"maxLENGTH: 7", "nome di proprietà da scrivere in minuscolo", 3},
	    {"required: UPPER", "nome di classe da scrivere in minuscolo", 10},
	    {"allowed: lower, Digit", "nome di classe da scrivere in minuscolo", 16},
	    {"max-Consecutive: 2", "nome di proprietà da scrivere in minuscolo", 4},
	    // Repeated numbers: the strictest holds.
	    {"minlength: 8; minlength: 9", nullptr, 0},
	    {"minlength: 12; minlength: 23; maxlength: 20",
	        "minlength maggiore di maxlength", 41},
	    {"minlength: 12; maxlength: 20; minlength: 23; maxlength: 30",
	        "minlength maggiore di maxlength", 41},
	    {"maxlength: 5; maxlength: 0", "maxlength deve essere almeno 1", 25},
	    {"required: [-]", nullptr, 0},
	    {"required: []]", nullptr, 0},
	    {"required: [abc]]", nullptr, 0},
	    {"required: [-a]]; required: upper, [b]", nullptr, 0},
	    {"required: [[]", nullptr, 0},
	    {"allowed: unicode; required: upper; required: upper", nullptr, 0},
	    {"minlength: 8; maxlength: 8", nullptr, 0},
	    {"minlength: 0", nullptr, 0},
	    {"required: [a-z]", "'-' solo all'inizio di una classe", 12},
	    {"required: [abc", "classe non chiusa da ']'", 10},
	    {"required: []", "classe vuota", 10},
	    {"required: [abc]]]", "manca ';' dopo la proprietà", 16},
	    {"minlength: 8x", "numero non valido", 11},
	    {"minlength: -1", "numero non valido", 11},
	    {"minlength: 1.5", "numero non valido", 11},
	    {"minlength: ", "numero non valido", 11},
	    {"minlength: 99999999999", "numero troppo grande", 11},
	    {"maxlength: 0", "maxlength deve essere almeno 1", 11},
	    {"max-consecutive: 0", "max-consecutive deve essere almeno 1", 17},
	    {"minlength: 9; maxlength: 8", "minlength maggiore di maxlength", 25},
	    {"requires: upper", "proprietà sconosciuta", 0},
	    {"required: capital", "classe sconosciuta", 10},
	    {"required: upper,", "manca una classe", 16},
	    {"required:", "manca una classe", 9},
	    {"required upper", "manca ':' dopo il nome della proprietà", 9},
	    {"required: upper lower", "manca ';' dopo la proprietà", 16},
	    {"minlength: 8;; maxlength: 9", "proprietà vuota", 13},
	    {"required: [\xC2\xA3]", "carattere non ASCII stampabile", 11},
	    {"required: [\x7f]", "carattere non ASCII stampabile", 11},
	    {": 8", "manca il nome di una proprietà", 0},
	};
	for (const auto& c : casi) {
		regola r;
		errore_regola e = leggi_regola(c.regole, r);
		EXPECT_EQ(e.cosa ? std::string(e.cosa) : "", c.cosa ? c.cosa : "")
		    << c.regole;
		if (c.cosa) {
			EXPECT_EQ(e.dove, c.dove) << c.regole;
		}
	}
}

// The character where an error was found, in words that reach a terminal
// as they are.
TEST(linguaggio, nomi_dei_caratteri)
{
	struct {
		const char* testo;
		const char* nome;
	} casi[] = {
	    {"a", "'a'"},
	    {"]", "']'"},
	    {" ", "spazio"},
	    {"\t", "tabulazione"},
	    {"\n", "a capo"},
	    {"\r", "ritorno a capo"},
	    {"\f", "salto pagina"},
	    {"\v", "tabulazione verticale"},
	    {"", "fine del testo"},
	    {"\x1b[", "U+001B"},
	    {"\x7f", "U+007F"},
	    {"\xC2\xA3", "U+00A3"},
	    {"\xE2\x82\xAC", "U+20AC"},
	    {"\xC2", "byte 0xC2"},
	    {"\xFF", "byte 0xFF"},
	};
	for (const auto& c : casi) {
		char nome[32];
		nomina(c.testo, 0, nome);
		EXPECT_STREQ(nome, c.nome) << c.testo;
	}
}

TEST(linguaggio, caratteri_e_classi)
{
	struct {
		const char* regole;
		const char* esclusi;
		std::string alfabeto;
		int classi, consecutivi, minimo, massimo;
	} casi[] = {
	    // Neither allowed nor required: every printable character but
	    // the space.
	    {"", "", nominata("ascii-printable").substr(1), 0, 0, 1, lunghezza_massima},
	    {"required: [-]; required: []]", "", "-]", 2, 0, 1, lunghezza_massima},
	    {"required: [ ab]", "", "ab", 1, 0, 1, lunghezza_massima},
	    {"required: [abc]]", "b", "]ac", 1, 0, 1, lunghezza_massima},
	    // A class implied by another, or repeated, asks nothing more.
	    {"required: [ab]; required: [abc]; required: [ab]", "", "abc", 1, 0,
	        1, lunghezza_massima},
	    {"required: lower; required: upper, lower; allowed: digit", "",
	        nominata("digit") + nominata("upper") + nominata("lower"), 1, 0, 1,
	        lunghezza_massima},
	    // A limit on repeats that no password reaches says nothing.
	    {"maxlength: 6; max-consecutive: 6; allowed: digit", "0",
	        "123456789", 0, 0, 1, 6},
	    {"minlength: 4; maxlength: 99999; max-consecutive: 2; allowed: [ab]", "",
	        "ab", 0, 2, 4, lunghezza_massima},
	    // A number given again: the strictest holds, wherever it comes.
	    {"minlength: 12; minlength: 23; max-consecutive: 5; max-consecutive: 3; "
	     "maxlength: 30; maxlength: 40; minlength: 20; allowed: [ab]",
	        "", "ab", 0, 3, 23, 30},
	    {"maxlength: 40; max-consecutive: 3; maxlength: 30; max-consecutive: 5; "
	     "allowed: [ab]",
	        "", "ab", 0, 3, 1, 30},
	};
	for (const auto& c : casi) {
		piano p = di(c.regole, c.esclusi);
		EXPECT_EQ(std::string(p.alfabeto, static_cast<std::size_t>(p.n)), c.alfabeto)
		    << c.regole;
		EXPECT_EQ(p.k, c.classi) << c.regole;
		EXPECT_EQ(p.consecutivi, c.consecutivi) << c.regole;
		EXPECT_EQ(p.minimo, c.minimo) << c.regole;
		EXPECT_EQ(p.massimo, c.massimo) << c.regole;
	}
}

TEST(linguaggio, regole_senza_password)
{
	struct {
		const char* regole;
		const char* esclusi;
		const char* perche;
	} casi[] = {
	    {"required: [ ]; allowed: lower", "", "una classe required ha solo lo spazio"},
	    {"required: [ ]", "", "una classe required ha solo lo spazio"},
	    {"required: digit; allowed: lower", "0123456789",
	        "-x o -B svuota una classe required"},
	    {"allowed: [ab]", "ab", "nessun carattere rimasto da estrarre"},
	    {"minlength: 5000", "", "minlength oltre 4096"},
	    {"required: [a]; required: [b]; required: [c]; required: [d]; "
	     "required: [e]; required: [f]; required: [g]; required: [h]; "
	     "required: [i]",
	        "", "più di 8 classi required diverse"},
	    {"required: [a]; required: [b]; required: [c]; required: [d]; "
	     "required: [e]; required: [f]; required: [g]; required: [h]; "
	     "max-consecutive: 257",
	        "", "max-consecutive al massimo 256 con 8 classi required diverse"},
	    {"required: [a]; required: [b]; required: [c]; required: [d]; "
	     "required: [e]; max-consecutive: 2049",
	        "", "max-consecutive al massimo 2048 con 5 classi required diverse"},
	};
	for (const auto& c : casi) {
		regola r;
		ASSERT_EQ(leggi_regola(c.regole, r).cosa, nullptr) << c.regole;
		piano p;
		const char* perche = prepara(r, c.esclusi, p);
		EXPECT_EQ(perche ? std::string(perche) : "", c.perche) << c.regole;
	}
	// Lengths with no password: fewer characters than required classes,
	// or a lone character past its limit.
	std::int32_t da, a;
	ASSERT_TRUE(estremi(di("required: [a]; required: [b]; required: [c]"), da, a));
	EXPECT_EQ(da, 3);
	EXPECT_EQ(a, lunghezza_massima);
	ASSERT_TRUE(estremi(di("allowed: [a]; max-consecutive: 2"), da, a));
	EXPECT_EQ(da, 1);
	EXPECT_EQ(a, 2);
	EXPECT_FALSE(estremi(di("allowed: [a]; max-consecutive: 2; minlength: 3"), da, a));
}

TEST(siti, nomi_come_incollati)
{
	struct {
		const char* scritto;
		const char* sito; // nullptr: none
	} casi[] = {
	    {"poste.it", "poste.it"},
	    {"POSTE.IT", "poste.it"},
	    {"poste.it.", "poste.it"},
	    {"www.poste.it", "poste.it"},
	    {"https://www.poste.it/accesso.html", "poste.it"},
	    {"https://utente@www.Poste.it:443/a?b#c", "poste.it"},
	    {"login.areariservata.bancaetica.it", "areariservata.bancaetica.it"},
	    {"bancaetica.it", nullptr},
	    {"xposte.it", nullptr},
	    {"it", nullptr},
	    {"", nullptr},
	    {"https://", nullptr},
	    // A scheme only at the start; the host ends at '/', '?' or '#'.
	    {"HTTPS://poste.it", "poste.it"},
	    {"web+app.1-x://poste.it", "poste.it"},
	    {"mysite.example/login?next=https://poste.it/", nullptr},
	    {"unknown.example/r?u=http://poste.it", nullptr},
	    {"unknown.example?u=http://poste.it", nullptr},
	    {"unknown.example#https://poste.it", nullptr},
	    {"poste.it?u=https://unknown.example", "poste.it"},
	    {"1x://poste.it", nullptr},
	};
	for (const auto& c : casi) {
		const sito* s = trova_sito(c.scritto);
		EXPECT_EQ(s ? std::string(s->nome) : "", c.sito ? c.sito : "") << c.scritto;
	}
}

} // namespace
