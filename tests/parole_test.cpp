// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The word draw, the built-in Italian list and the judging of a list of
// one's own, on chosen draws and texts.

#include "parole.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "alfabeto.hpp"
#include "caso.hpp"
#include "lista.hpp"

namespace {

// Every value of one and of two bytes, for bounds that divide 256 or 65536
// and bounds that do not: each number below n reached by exactly
// values / n of them, the rest (exactly values mod n, the top of the
// range) drawn again.
TEST(riduci, ogni_valore)
{
	struct caso {
		std::size_t k;
		std::uint32_t n;
	};
	for (caso c : {caso{1, 1}, {1, 2}, {1, 3}, {1, 67}, {1, 255}, {1, 256},
	         {2, 2}, {2, 257}, {2, 1000}, {2, 4489}, {2, 7776}, {2, 65535},
	         {2, 65536}}) {
		std::uint32_t valori = 1u << (8 * c.k), n = c.n;
		std::vector<std::uint32_t> volte(n);
		std::uint32_t scartati = 0;
		for (std::uint32_t v = 0; v < valori; v++) {
			std::int64_t i = riduci(v, c.k, n);
			if (i < 0) {
				scartati++;
				// Only the top: a rejected value is never below an
				// accepted one.
				EXPECT_GE(v, valori - valori % n) << n;
			} else {
				ASSERT_LT(static_cast<std::uint32_t>(i), n);
				volte[static_cast<std::size_t>(i)]++;
			}
		}
		EXPECT_EQ(scartati, valori % n) << n;
		for (std::uint32_t k : volte)
			ASSERT_EQ(k, valori / n) << n;
	}
}

// The real random source: below n, every value seen, for n at each width
// of draw and at the edges between them.
TEST(sotto, ogni_valore_e_nessun_altro)
{
	for (std::uint32_t n : {1u, 10u, 256u, 257u, 7776u, 65536u, 65537u,
	         100000u, 2147483647u, 4294967295u}) {
		std::set<std::uint32_t> visti;
		for (int i = 0; i < 20000; i++) {
			std::uint32_t v = sotto(n);
			ASSERT_LT(v, n);
			if (n <= 10)
				visti.insert(v);
		}
		if (n <= 10) {
			EXPECT_EQ(visti.size(), n);
		}
	}
	dimentica_tutto();
}

std::vector<std::string> righe_del_file(const char* nome)
{
	std::ifstream f(nome, std::ios::binary);
	std::vector<std::string> r;
	for (std::string s; std::getline(f, s);)
		r.push_back(s);
	return r;
}

// The list as built into the program is parole/parole.txt, and keeps its
// rules.
TEST(italiane, le_regole_della_lista)
{
	std::vector<std::string> file = righe_del_file(VELMORA_PAROLE);
	elenco lista = italiane();
	ASSERT_GE(lista.size(), 2048u);
	ASSERT_EQ(file.size(), lista.size());
	for (std::size_t i = 0; i < lista.size(); i++) {
		ASSERT_EQ(lista[i], file[i]);
		const std::string_view p = lista[i];
		// Lower-case a-z, 3 to 9 letters, in order and each once.
		EXPECT_GE(p.size(), 3u) << p;
		EXPECT_LE(p.size(), 9u) << p;
		EXPECT_EQ(p.find_first_not_of("abcdefghijklmnopqrstuvwxyz"),
		    p.npos) << p;
		// Spelled as Italian is spelled: its 21 letters, a vowel at
		// the end, none of the sequences only borrowed words have.
		EXPECT_EQ(p.find_first_of("jkwxy"), p.npos) << p;
		EXPECT_NE(std::string_view("aeiou").find(p.back()),
		    std::string_view::npos) << p;
		for (std::string_view s : {"sh", "th", "ph", "ck", "oo", "ee", "ou"})
			EXPECT_EQ(p.find(s), p.npos) << p;
		if (i > 0) {
			EXPECT_LT(lista[i - 1], p);
			// Sorted, a word that begins others stands just before one.
			EXPECT_FALSE(p.starts_with(lista[i - 1]))
			    << lista[i - 1] << " " << p;
		}
	}
	std::set<std::string_view> tutte(lista.begin(), lista.end());
	// No two words heard alike: none is another but for a doubled letter
	// (caro and carro, pena and penna, copia and coppia, casa and cassa).
	std::map<std::string, std::string_view> suoni;
	for (std::string_view p : lista) {
		std::string scempia;
		for (char c : p)
			if (scempia.empty() || scempia.back() != c)
				scempia += c;
		auto [i, nuova] = suoni.emplace(scempia, p);
		EXPECT_TRUE(nuova) << i->second << " " << p;
	}
	// Words, not forms: one word of a family at most, and never one of
	// its conjugated forms, a form with a pronoun attached, or a plural.
	struct {
		// The words that may stand for the family first: dictionary
		// forms, not a bare participle.
		std::vector<const char*> famiglia;
		std::size_t dizionario; // how many of them may
	} famiglie[] = {
	    {{"fare", "fatto", "faccio", "facevi", "fammelo", "farcela",
	         "fartelo", "fanno", "facciamo", "fatti", "fatta"}, 2},
	    {{"fidare", "fidato", "fidano", "fidarci", "fidarmi", "fidarsi",
	         "fidarti", "fidata", "fidatevi", "fidati", "fidava",
	         "fidavo"}, 2},
	    {{"andare", "andato", "vado", "vai", "andiamo", "andate", "vanno",
	         "andarsene", "andava", "andrai", "andata", "andati"}, 2},
	    {{"vergognare", "vergogna", "vergogno", "vergognarsi"}, 2},
	    {{"perdere", "perso", "perderla", "perdo", "perdiamo"}, 2},
	    {{"muscolo", "muscoli"}, 1},
	    {{"fumetto", "fumetti"}, 1},
	    {{"corto", "corta", "corti", "corte"}, 1},
	    // The other gender, diminutives and augmentatives, a verb's
	    // participles, regular and irregular, and the noun of its act.
	    {{"ragazzo", "ragazza", "ragazzino", "ragazzina", "ragazzone"}, 5},
	    {{"signore", "signora", "signorina", "signorino"}, 4},
	    {{"zio", "zia"}, 2},
	    {{"attore", "attrice"}, 2},
	    {{"libro", "libretto"}, 2},
	    {{"cosa", "cosina", "cosetta"}, 3},
	    {{"tavolo", "tavolino", "tavola"}, 3},
	    {{"uomo", "ometto"}, 2},
	    {{"aiuto", "aiutare", "aiutato"}, 2},
	    {{"gioco", "giocare", "giocato"}, 2},
	    {{"sogno", "sognare", "sognato"}, 2},
	    {{"vedere", "visto"}, 1},
	    {{"prevedere", "previsto"}, 1},
	    // Across a prefix that negates or repeats, and a diminutive of a
	    // word in -gia.
	    {{"certo", "incerto"}, 2},
	    {{"vedere", "rivedere"}, 2},
	    {{"onesto", "disonesto"}, 2},
	    {{"comodo", "scomodo"}, 2},
	    {{"felice", "infelice"}, 2},
	    {{"valigia", "valigetta"}, 2},
	};
	for (const auto& f : famiglie) {
		std::size_t presenti = 0;
		for (std::size_t i = 0; i < f.famiglia.size(); i++)
			if (tutte.count(f.famiglia[i])) {
				presenti++;
				EXPECT_LT(i, f.dizionario) << f.famiglia[i]
				    << " is no dictionary form";
			}
		EXPECT_LE(presenti, 1u) << f.famiglia.front();
	}
	// Nothing a person minds being handed, in any form, irregular ones
	// too.
	for (const char* brutta : {"puttana", "puttane", "troia", "troie",
	         "stronzo", "stronzi", "stronza", "stronze", "cazzo", "cazzi",
	         "coglione", "coglioni", "merda", "fottuto", "bastardo",
	         "bastardi", "vaffanculo", "culo", "frocio", "negro", "scopare",
	         "scopando", "figa", "zoccola", "stupro", "gnocca", "uccidere",
	         "uccisa", "ucciso", "suicida", "suicidio", "pedofilo", "sperma",
	         "orgasmo", "fighetta", "penetrare", "spararmi", "impiccato",
	         "cappio", "droga", "eroina", "overdose", "idiota", "diarrea",
	         "morto", "cadavere", "pistola", "cancro", "nazista", "fascista",
	         // Nor in a derived word: a diminutive, a pejorative, a word
	         // made from the stem or the participle.
	         "culetto", "uccisione", "sepoltura", "spaccio", "ubriacone",
	         "razziale",
	         // And the topics widened.
	         "orgia", "lapide", "grilletto", "emorragia", "feccia"})
		EXPECT_FALSE(tutte.count(brutta)) << brutta;
	// A word ranked by forms that are not it: a name (Lisa, Florida), an
	// accent lost (però), a rare adjective's feminine that is a noun of
	// its own (nuvola, salsa). The noun stays.
	for (const char* prestata : {"liso", "florido", "pero", "nuvolo", "salso"})
		EXPECT_FALSE(tutte.count(prestata)) << prestata;
	// A bare past participle is its verb's form; one that a dictionary
	// gives as an adjective is a word.
	for (const char* participio : {"salvato", "accolto", "arrestato",
	         "ricevuto", "avvistato"})
		EXPECT_FALSE(tutte.count(participio)) << participio;
	// No word that is only a name; a word that some person is called is
	// still a word.
	// What each rule of the last reading removed, a few words each.
	struct {
		const char* regola;
		std::vector<const char*> parole;
	} tolte[] = {
	    {"a nation or a people", {"tedesco", "cinese", "italiano", "inglese",
	         "russo", "americano"}},
	    {"a vulgar, sexual or drug second sense", {"scopa", "canna",
	         "casino", "mazza", "godere", "sensuale"}},
	    {"not spelled as Italian is", {"weekend", "yacht", "sport", "film",
	         "shampoo", "routine", "zoo", "jazz", "taxi"}},
	    {"a borrowed word", {"college", "database", "file", "peluche",
	         "stage"}},
	    {"a far commoner verb form, or a lost accent", {"era", "parto",
	         "compare", "volano", "stato", "calamita", "menu", "retro"}},
	    {"said only in the plural", {"occhiale", "pantalone", "nozze",
	         "forbice", "spaghetto"}},
	    {"a function word", {"qualsiasi", "altrui", "nessuno", "ogni",
	         "tutto", "davanti"}},
	    {"rare, literary or technical", {"reame", "pargolo", "avo", "oblio",
	         "mannaro", "insaputa"}},
	    {"a feminine beside the masculine", {"attrice", "cameriera",
	         "nonna", "suocera", "duchessa", "madrina", "dea"}},
	};
	for (const auto& t : tolte)
		for (const char* p : t.parole)
			EXPECT_FALSE(tutte.count(p)) << p << ": " << t.regola;
	// Harmless words that a borrowed list of bad words, or a topic's
	// derived words, blocked by a false hit, and words of persons in
	// their dictionary form, back in the list.
	for (const char* parola : {"regina", "battere", "pesce", "forchetta",
	         "crociera", "macellaio", "cameriere", "nonno", "suocero"})
		EXPECT_TRUE(tutte.count(parola)) << parola;
	for (const char* nome : {"mario", "giuseppe", "francesca", "rossi",
	         "bianchi", "esposito", "roma", "milano", "candace", "stuart",
	         "newton", "mozart"})
		EXPECT_FALSE(tutte.count(nome)) << nome;
	for (const char* parola : {"vita", "amore", "cuore", "luna", "luce",
	         "nuvola", "aperto", "corretto"})
		EXPECT_TRUE(tutte.count(parola)) << parola;
}

// Spelled right, where Debian's Italian dictionary is installed.
TEST(italiane, scritte_bene)
{
	if (!std::ifstream("/usr/share/hunspell/it_IT.dic"))
		GTEST_SKIP() << "hunspell-it is not installed";
	std::string comando = "hunspell -d it_IT -i UTF-8 -l < '" +
	    std::string(VELMORA_PAROLE) + "'";
	std::FILE* p = popen(comando.c_str(), "r");
	ASSERT_NE(p, nullptr);
	std::string sbagliate;
	char buf[4096];
	for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
		sbagliate.append(buf, n);
	EXPECT_EQ(pclose(p), 0);
	EXPECT_EQ(sbagliate, "");
}

struct caso_lista {
	const char* nome;
	std::string testo;
	const char* cosa; // nullptr: accepted
	std::size_t riga, altra;
	std::vector<std::string> parole; // when accepted; none: the most
	char32_t punto = 0; // the character named, if any
	std::string_view separatore = "-";
	bool ogni_classe = false;
	char carattere = 0; // the ASCII character named, if any
};

void PrintTo(const caso_lista& c, std::ostream* os)
{
	*os << c.nome;
}

class giudizio : public testing::TestWithParam<caso_lista> {};

TEST_P(giudizio, della_lista)
{
	const caso_lista& c = GetParam();
	elenco lista;
	difetto d = giudica(c.testo, c.separatore, c.ogni_classe, lista);
	if (!c.cosa) {
		ASSERT_EQ(d.cosa, nullptr) << d.cosa;
		if (c.parole.empty())
			EXPECT_EQ(lista.size(), massimo_parole);
		else
			EXPECT_EQ(std::vector<std::string>(lista.begin(), lista.end()),
			    c.parole);
		return;
	}
	ASSERT_NE(d.cosa, nullptr);
	EXPECT_STREQ(d.cosa, c.cosa);
	EXPECT_EQ(d.riga, c.riga);
	EXPECT_EQ(d.altra, c.altra);
	EXPECT_EQ(d.punto, c.punto);
	EXPECT_EQ(d.carattere, c.carattere);
}

std::string molte(std::size_t n)
{
	std::string s;
	for (std::size_t i = 0; i < n; i++)
		s += "p" + std::to_string(i) + "\n";
	return s;
}

const caso_lista liste[] = {
    {"semplice", "casa\nmare\n", nullptr, 0, 0, {"casa", "mare"}},
    {"senza_a_capo_finale", "casa\nmare", nullptr, 0, 0, {"casa", "mare"}},
    // As Notepad saves it: a byte-order mark and CR LF.
    {"blocco_note", "\xEF\xBB\xBF" "casa\r\nmare\r\n", nullptr, 0, 0,
        {"casa", "mare"}},
    {"righe_vuote", "\n\ncasa\r\n\r\n\nmare\n\n", nullptr, 0, 0,
        {"casa", "mare"}},
    {"utf8", "citt\xC3\xA0\nperch\xC3\xA9\n\xF0\x9F\x94\x91\n", nullptr, 0, 0,
        {"citt\xC3\xA0", "perch\xC3\xA9", "\xF0\x9F\x94\x91"}},
    {"il_massimo", molte(65536), nullptr, 0, 0, {}},
    {"vuota", "", "servono almeno 2 parole", 0, 0, {}},
    {"una", "\xEF\xBB\xBFsola\r\n\r\n", "servono almeno 2 parole", 0, 0, {}},
    {"spazio", "casa\nbel mare\n", "parola con uno spazio", 2, 0, {}},
    {"solo_spazi", "casa\n  \nmare\n", "parola con uno spazio", 2, 0, {}},
    {"tabulazione", "casa\nmare\tsole\n", "parola con un carattere di controllo", 2, 0, {}},
    {"cr_nel_mezzo", "casa\rmare\nsole\n", "parola con un carattere di controllo", 1, 0, {}},
    {"nul", std::string("casa\nma\0re\n", 11), "parola con un carattere di controllo", 2, 0, {}},
    {"controllo_c1", "casa\nma\xC2\x85re\n", "parola con un carattere di controllo", 2, 0, {}},
    {"latin1", "casa\ncitt\xE0\n", "byte non UTF-8, salvarla come UTF-8", 2, 0, {}},
    {"troncato", "casa\n\xC3", "byte non UTF-8, salvarla come UTF-8", 2, 0, {}},
    {"sovralungo", "casa\n\xC0\xAF\n", "byte non UTF-8, salvarla come UTF-8", 2, 0, {}},
    {"surrogato", "casa\n\xED\xA0\x80\n", "byte non UTF-8, salvarla come UTF-8", 2, 0, {}},
    {"utf16", "\xFF\xFE" "c\0a\0", "in UTF-16, salvarla come UTF-8", 0, 0, {}},
    {"utf16_big_endian", "\xFE\xFF" "\0c\0a", "in UTF-16, salvarla come UTF-8", 0, 0, {}},
    {"ripetuta", "casa\nmare\nsole\nmare\n", "parola ripetuta, come alla riga", 4, 2, {}},
    {"troppe", molte(65537), "troppe parole: al massimo", 65537, 0, {}},
    // As it looks, not byte by byte: what a person cannot see or type as
    // it shows is refused, the character named.
    {"scomposta", "casa\ncitta\xCC\x80\n",
        "lettera scomposta, salvare in NFC", 2, 0, {}, 0x300},
    {"segno_senza_lettera", "casa\n\xCC\x80mare\n",
        "segno combinante senza lettera", 2, 0, {}, 0x300},
    // A mark that has no composed form with its letter is how some
    // scripts are written.
    {"segno_senza_forma_composta", "casa\nx\xCC\x80\n\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\n",
        nullptr, 0, 0, {"casa", "x\xCC\x80", "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7"}},
    {"spazio_a_larghezza_zero", "casa\nca\xE2\x80\x8Bsa\n", "carattere invisibile",
        2, 0, {}, 0x200B},
    {"unione_a_larghezza_zero", "casa\nma\xE2\x80\x8Dre\n", "carattere invisibile",
        2, 0, {}, 0x200D},
    {"bom_alla_riga_3", "uno\ndue\n\xEF\xBB\xBF\n", "carattere invisibile", 3,
        0, {}, 0xFEFF},
    {"da_destra_a_sinistra", "casa\n\xE2\x80\xAEmare\n", "carattere invisibile",
        2, 0, {}, 0x202E},
    {"separatore_di_riga", "casa\nma\xE2\x80\xA8re\n", "carattere invisibile", 2,
        0, {}, 0x2028},
    {"selettore_di_variante", "casa\nmare\xEF\xB8\x8F\n", "carattere invisibile",
        2, 0, {}, 0xFE0F},
    {"etichetta", "casa\nmare\xF3\xA0\x81\x81\n", "carattere invisibile", 2, 0,
        {}, 0xE0041},
    {"spazio_unificatore", "casa\nbel\xC2\xA0mare\n", "parola con uno spazio", 2,
        0, {}, 0xA0},
    {"spazio_ideografico", "casa\nbel\xE3\x80\x80mare\n", "parola con uno spazio",
        2, 0, {}, 0x3000},
    {"legatura", "fine\n\xEF\xAC\x81ne\n", "forma speciale di un carattere", 2, 0,
        {}, 0xFB01},
    {"a_larghezza_piena", "casa\n\xEF\xBC\xA1\n", "forma speciale di un carattere",
        2, 0, {}, 0xFF21},
    {"segno_dell_ohm", "casa\n\xE2\x84\xA6\n", "carattere doppione di un altro",
        2, 0, {}, 0x2126},
    {"segno_del_kelvin", "casa\n\xE2\x84\xAA\n", "carattere doppione di un altro",
        2, 0, {}, 0x212A},
    {"segno_dell_angstrom", "casa\n\xE2\x84\xAB\n",
        "carattere doppione di un altro", 2, 0, {}, 0x212B},
    {"latino_e_cirillico", "casa\nc\xD0\xB0s\xD0\xB0\n",
        "parola che mescola alfabeti", 2, 0, {}, 0x430},
    {"latino_e_greco", "casa\n\xCE\xB1lfa\n", "parola che mescola alfabeti", 2,
        0, {}, 0x6C},
    {"cirillica", "\xD0\xB0\xD0\xB1\n\xD1\x80\xD0\xBE\xD1\x80\n", nullptr, 0,
        0, {"\xD0\xB0\xD0\xB1", "\xD1\x80\xD0\xBE\xD1\x80"}},
    {"greco_e_cirillico", "\xCE\xB1\xCE\xB2\n\xD0\xB0\xD0\xB1\n",
        "alfabeto diverso da quello della riga", 2, 1, {}},
    // NFC as Unicode defines it: Hangul composed by rule, marks in their
    // canonical order, a mark composed across another.
    {"coreano_composto", "\xEA\xB0\x80\xEA\xB0\x81\n\xED\x9E\xA3\n",
        nullptr, 0, 0, {"\xEA\xB0\x80\xEA\xB0\x81", "\xED\x9E\xA3"}},
    {"coreano_scomposto", "\xEA\xB0\x80\n\xE1\x84\x80\xE1\x85\xA1\n",
        "lettera scomposta, salvare in NFC", 2, 0, {}, 0x1161},
    {"coreano_finale_scomposta", "\xEA\xB0\x80\n\xEA\xB0\x80\xE1\x86\xA8\n",
        "lettera scomposta, salvare in NFC", 2, 0, {}, 0x11A8},
    {"coreano_composto_e_scomposto", "\xEA\xB0\x81\n\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8\n",
        "lettera scomposta, salvare in NFC", 2, 0, {}, 0x1161},
    // Jamo that compose into no syllable stay as they are.
    {"jamo_soli", "\xE1\x84\x80\n\xE1\x85\xA1\n", nullptr, 0, 0,
        {"\xE1\x84\x80", "\xE1\x85\xA1"}},
    {"segni_in_ordine", "q\xCC\xA3\xCC\x87\nmare\n", nullptr, 0, 0,
        {"q\xCC\xA3\xCC\x87", "mare"}},
    {"segni_fuori_ordine", "mare\nq\xCC\x87\xCC\xA3\n",
        "segni fuori ordine, salvare in NFC", 2, 0, {},
        0x323},
    {"vietnamita", "ti\xE1\xBB\x87n\nti\xC3\xAA\xCC\xA3n\n",
        "lettera scomposta, salvare in NFC", 2, 0, {}, 0x323},
    // a, a grave below (which composes with nothing), an acute: the
    // acute composes with the a across the grave below.
    {"composta_oltre_un_segno", "casa\na\xCC\x96\xCC\x81\n",
        "lettera scomposta, salvare in NFC", 2, 0, {}, 0x301},
    {"composta_oltre_un_segno_in_nfc", "casa\n\xC3\xA1\xCC\x96\n",
        nullptr, 0, 0, {"casa", "\xC3\xA1\xCC\x96"}},
    {"troppi_segni", "casa\na" + [] {
	    std::string s;
	    for (int i = 0; i < 40; i++)
		    s += "\xCC\x96";
	    return s;
    }() + "\n", "troppi segni su una lettera", 2, 0, {}},
    // Latin beside Greek or Cyrillic, across words as within one.
    {"pop_e_rop", "pop\n\xD1\x80\xD0\xBE\xD1\x80\n",
        "alfabeto diverso da quello della riga", 2, 1, {}},
    {"greco_dopo_cifre", "123\n\xCE\xB1\xCE\xB2\nlatino\n",
        "alfabeto diverso da quello della riga", 3, 2, {}},
    {"greca", "\xCE\xB1\xCE\xBB\xCF\x86\xCE\xB1\n\xCE\xB2\xCE\xAE\xCF\x84\xCE\xB1\n",
        nullptr, 0, 0, {"\xCE\xB1\xCE\xBB\xCF\x86\xCE\xB1", "\xCE\xB2\xCE\xAE\xCF\x84\xCE\xB1"}},
    {"latina_e_altre", "casa\n\xE6\x97\xA5\n\xD7\x90\n", nullptr, 0, 0,
        {"casa", "\xE6\x97\xA5", "\xD7\x90"}},
    // The dice format of the EFF and diceware lists gives the word; a
    // list mixes no formats.
    {"diceware", "11111\tabaco\n11112\tabate\n", nullptr, 0, 0,
        {"abaco", "abate"}},
    {"diceware_blocco_note", "\xEF\xBB\xBF" "1111\tabaco\r\n\r\n1112\tabate\r\n",
        nullptr, 0, 0, {"abaco", "abate"}},
    // As Debian's German diceware list: one space.
    {"diceware_con_lo_spazio", "11111 abend\n11112 abende\n", nullptr, 0, 0,
        {"abend", "abende"}},
    {"diceware_con_due_spazi", "11111 abend\n11112  abende\n",
        "parola con uno spazio", 2, 0, {}},
    {"dadi_poi_senza", "11111\tabaco\nabate\n", "riga senza i dadi, come le altre",
        2, 0, {}},
    {"senza_poi_dadi", "abaco\n11112\tabate\n",
        "riga coi dadi, a differenza delle altre", 2, 0, {}},
    {"dadi_senza_parola", "11111\tabaco\n11112\t\r\n",
        "riga coi dadi ma senza parola", 2, 0, {}},
    {"dadi_col_sette", "11111\tabaco\n11711\tabate\n",
        "riga senza i dadi, come le altre", 2, 0, {}},
    // The separator and -c.
    {"separatore_nella_parola", "casa\ne-mail\n",
        "parola col separatore, da cambiare con -S", 2, 0, {}, 0, "-", false,
        '-'},
    {"un_carattere_del_separatore", "casa\nmare\n",
        "parola col separatore, da cambiare con -S", 2, 0, {}, 0, "+e+", false,
        'e'},
    {"senza_separatore", "casa\nmare\nsole\n", nullptr, 0, 0,
        {"casa", "mare", "sole"}, 0, ""},
    {"una_ne_comincia_un_altra", "casale\nmare\ncasa\n",
        "senza separatore, inizio della riga", 3, 1, {}, 0, ""},
    {"comincia_con_una_prima", "casa\nmare\ncasale\n",
        "senza separatore, comincia con la riga", 3, 1, {}, 0, ""},
    // The earliest pair: "ab" at 4 begins "abc" at 2, before "a" at 5
    // begins anything.
    {"comincia_la_prima_coppia", "x\nabc\ny\nab\na\n",
        "senza separatore, inizio della riga", 4, 2, {}, 0, ""},
    {"comincia_ma_col_separatore", "casale\ncasa\n", nullptr, 0, 0,
        {"casale", "casa"}, 0, " "},
    {"ogni_classe", "citt\xC3\xA0\nperch\xC3\xA9\n", nullptr, 0, 0,
        {"citt\xC3\xA0", "perch\xC3\xA9"}, 0, "-", true},
    {"ogni_classe_greca", "\xCF\x83\xCE\xB1\n\xCE\xB2\xCE\xAE\xCF\x84\xCE\xB1\n",
        nullptr, 0, 0, {"\xCF\x83\xCE\xB1", "\xCE\xB2\xCE\xAE\xCF\x84\xCE\xB1"},
        0, "-", true},
    {"ogni_classe_maiuscola", "casa\nMare\n",
        "con -c, niente maiuscole (le mette -c)", 2, 0,
        {}, 'M', "-", true},
    {"ogni_classe_maiuscola_accentata", "casa\n\xC3\x88re\n",
        "con -c, niente maiuscole (le mette -c)", 2, 0,
        {}, 0xC8, "-", true},
    {"ogni_classe_cifra", "casa2\nmare\n",
        "con -c, niente cifre (la mette -c)", 1, 0, {},
        '2', "-", true},
    {"ogni_classe_cinese", "\xE6\x97\xA5\xE6\x9C\xAC\n\xE4\xB8\xAD\n",
        "con -c, scrittura senza maiuscole", 1,
        0, {}, 0x65E5, "-", true},
    {"ogni_classe_senza_lettere", "casa\n+\n", "con -c, parola senza lettere",
        2, 0, {}, 0, "-", true},
    {"ogni_classe_senza_maiuscola", "casa\nstra\xC3\x9F" "e\n",
        "con -c, lettera senza maiuscola sua", 2, 0, {}, 0xDF, "-", true},
    {"ogni_classe_maiuscola_di_un_altra", "\xCF\x83\xCE\xB1\n\xCF\x83\xCF\x82\n",
        "con -c, maiuscola di un'altra lettera", 2, 0, {}, 0x3C2, "-",
        true},
    // The options' faults among the rest, the first in the file named.
    {"ripetuta_prima_del_separatore", "zeta\nalfa\nzeta\ne-mail\n",
        "parola ripetuta, come alla riga", 3, 1, {}},
    {"separatore_prima_di_una_ripetuta", "zeta\ne-mail\nzeta\n",
        "parola col separatore, da cambiare con -S", 2, 0, {}, 0, "-", false,
        '-'},
    {"maiuscola_prima_di_una_ripetuta", "zeta\nZ\nzeta\n",
        "con -c, niente maiuscole (le mette -c)", 2, 0,
        {}, 'Z', "-", true},
    {"comincia_prima_di_una_ripetuta", "ab\nabc\nab\n",
        "senza separatore, comincia con la riga", 2, 1, {}, 0, ""},
    {"ripetuta_prima_di_una_che_comincia", "ab\nab\nabc\n",
        "parola ripetuta, come alla riga", 2, 1, {}, 0, ""},
    // The fault named is the first in the file's order.
    {"ripetuta_prima_nel_file", "zeta\nalfa\nzeta\nalfa\n",
        "parola ripetuta, come alla riga", 3, 1, {}},
    {"ripetuta_tre_volte", "b\na\nb\nb\n", "parola ripetuta, come alla riga", 3,
        1, {}},
    {"ripetuta_prima_di_un_difetto", "zeta\nalfa\nzeta\nma re\n",
        "parola ripetuta, come alla riga", 3, 1, {}},
    {"difetto_prima_di_una_ripetuta", "zeta\nma re\nzeta\n",
        "parola con uno spazio", 2, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(liste, giudizio, testing::ValuesIn(liste),
    [](const auto& i) { return std::string(i.param.nome); });

struct accordo {
	const char* nome;
	std::vector<std::string_view> parole;
	std::string_view separatore;
	bool ogni_classe;
	const char* cosa; // nullptr: accepted
	std::size_t riga;
};

void PrintTo(const accordo& a, std::ostream* os)
{
	*os << a.nome;
}

class accordi : public testing::TestWithParam<accordo> {};

TEST_P(accordi, lista_e_separatore)
{
	const accordo& a = GetParam();
	difetto d = accorda(a.parole, a.separatore, a.ogni_classe);
	if (!a.cosa) {
		EXPECT_EQ(d.cosa, nullptr) << d.cosa;
		return;
	}
	ASSERT_NE(d.cosa, nullptr);
	EXPECT_STREQ(d.cosa, a.cosa);
	EXPECT_EQ(d.riga, a.riga);
}

const accordo accordi_[] = {
    {"trattino", {"casa", "mare"}, "-", false, nullptr, 0},
    {"senza_separatore", {"casa", "mare", "sole"}, "", false, nullptr, 0},
    {"una_ne_comincia_un_altra", {"casale", "mare", "casa"}, "", false,
        "senza separatore, inizio della riga", 3},
    {"separatore_nella_parola", {"casa", "e-mail"}, "-", false,
        "parola col separatore, da cambiare con -S", 2},
    {"ogni_classe_con_spazio", {"casa", "mare"}, " ", true, nullptr, 0},
    {"ogni_classe_senza_separatore", {"casa", "mare"}, "", true, nullptr, 0},
    {"ogni_classe_lettera_nel_separatore", {"casa", "mare"}, "-x-", true,
        "con -c, niente lettere o cifre nel separatore", 0},
    {"ogni_classe_cifra_nel_separatore", {"casa", "mare"}, "1", true,
        "con -c, niente lettere o cifre nel separatore", 0},
    {"ogni_classe_maiuscola", {"casa", "Mare"}, "-", true,
        "con -c, niente maiuscole (le mette -c)", 2},
};

INSTANTIATE_TEST_SUITE_P(accordi, accordi, testing::ValuesIn(accordi_),
    [](const auto& i) { return std::string(i.param.nome); });

// Every draw of small passphrases, -c's choices included, written out:
// no two draws give the same passphrase, so the count that -e reports is
// the number of passphrases, exactly.
TEST(frase, ogni_estrazione_una_frase_diversa)
{
	struct caso {
		std::vector<std::string_view> parole;
		std::string_view separatore;
		bool ogni_classe;
		std::int32_t quante;
	};
	for (const caso& c : std::vector<caso>{
	         {{"a", "b", "ab"}, "-", false, 3},
	         {{"a", "ba", "cab"}, "", false, 3},
	         {{"casa", "mare", "sole"}, "-", true, 3},
	         {{"casa", "mare", "sole"}, "", true, 3},
	         {{"casa", "mare", "sole"}, " ", true, 2},
	         {{"ca", "mar", "s\xC3\xA8"}, "", true, 3},
	     }) {
		ASSERT_EQ(accorda(c.parole, c.separatore, c.ogni_classe).cosa,
		    nullptr);
		// The draws as the digits of a counter, each below its own n,
		// in the order frase() asks for them.
		std::vector<std::uint32_t> cifre, basi;
		std::set<std::string> viste;
		std::size_t estrazioni = 0;
		for (bool ancora = true; ancora;) {
			std::size_t k = 0;
			std::string f;
			frase(c.quante, c.parole, c.separatore, c.ogni_classe,
			    [&](std::uint32_t n) {
				    if (k == cifre.size()) {
					    cifre.push_back(0);
					    basi.push_back(n);
				    }
				    EXPECT_EQ(basi[k], n);
				    return cifre[k++];
			    },
			    [&](std::string_view pezzo) { f += pezzo; });
			viste.insert(f);
			estrazioni++;
			// The next draw: the last digit counts up, with carry.
			ancora = false;
			for (std::size_t i = cifre.size(); i-- > 0;) {
				if (++cifre[i] < basi[i]) {
					ancora = true;
					break;
				}
				cifre[i] = 0;
			}
		}
		EXPECT_EQ(viste.size(), estrazioni);
		double bit = entropia_frase(c.parole.size(), c.quante, c.ogni_classe);
		EXPECT_NEAR(std::exp2(bit), static_cast<double>(estrazioni),
		    1e-9 * static_cast<double>(estrazioni));
	}
}

// The entropy against log2 from the maths library, for lengths up to the
// largest.
TEST(frase, entropia)
{
	for (std::size_t n : {2u, 3u, 7776u, 65536u})
		for (std::int32_t k : {1, 4, 6, 1000, 2147483647}) {
			double attesa = k * std::log2(static_cast<double>(n));
			EXPECT_NEAR(entropia_frase(n, k, false), attesa, 1e-9 * attesa);
			attesa += 2 * std::log2(k) + std::log2(10.0);
			EXPECT_NEAR(entropia_frase(n, k, true), attesa, 1e-9 * attesa);
		}
}

} // namespace
