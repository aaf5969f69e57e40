// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "opzioni.hpp"

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <getopt.h>

#include "aiuto.hpp"
#include "frasi_sito.hpp"
#include "lista.hpp"
#include "messaggi.hpp"
#include "alfabeto.hpp"
#include "risposta.hpp"
#include "sito.hpp"
#include "stampa.hpp"
#include "unicode.hpp"
#include "uscita.hpp"

namespace {

const char rimando[] = "; vedere velmora --help";

// An alphabet of one character makes the same password every time.
const char un_solo_carattere[] =
    "un solo carattere da estrarre: nessun segreto";

// The long options without a letter.
constexpr int opzione_regole = 0x100, opzione_sito = 0x101;

// In the order of their names, as an ambiguous one lists them.
const option lunghe[] = {
    {"clipboard", optional_argument, nullptr, 'k'},
    {"entropy", no_argument, nullptr, 'e'},
    {"every-class", no_argument, nullptr, 'c'},
    {"exclude", required_argument, nullptr, 'x'},
    {"help", no_argument, nullptr, 'h'},
    {"no-ambiguous", no_argument, nullptr, 'B'},
    {"passphrase", no_argument, nullptr, 'p'},
    {"rules", required_argument, nullptr, opzione_regole},
    {"separator", required_argument, nullptr, 'S'},
    {"site", required_argument, nullptr, opzione_sito},
    {"spoken", no_argument, nullptr, 'P'},
    {"symbols", required_argument, nullptr, 's'},
    {"version", no_argument, nullptr, 'V'},
    {"wordlist", required_argument, nullptr, 'w'},
    {nullptr, 0, nullptr, 0},
};

// What the user typed, fit to be quoted on a terminal in at most n - 1
// bytes: a byte that is not printable ASCII (an escape sequence, a broken
// character) shows as '?', and a long word is cut, which "..." shows.
void cita(const char* a, char* out, std::size_t n)
{
	std::size_t i = 0;
	for (; *a && i + 1 < n; a++)
		out[i++] = *a >= ' ' && *a <= '~' ? *a : '?';
	if (*a && i >= 3)
		for (std::size_t k = i - 3; k < i; k++)
			out[k] = '.';
	out[i] = '\0';
}

[[noreturn]] void chiudi_uso()
{
	aggiungi("%s", rimando);
	manda();
	esci(2);
}

// Ends the line so far with what the user typed, ": '<parola>'", cut to
// leave room for `coda`, and ends the program with status 2.
[[noreturn]] void chiudi_citando(const char* parola, const char* coda)
{
	std::size_t fisso = lunga() + std::strlen(": ''") + std::strlen(coda);
	char citata[colonne];
	cita(parola, citata, fisso < colonne ? colonne - fisso + 1 : 1);
	aggiungi(": '%s'%s", citata, coda);
	manda();
	esci(2);
}

// A word that getopt would take for an option but is a negative number:
// the check of the number says better what is wrong with it.
bool negativo(const char* a)
{
	return a[0] == '-' && a[1] >= '0' && a[1] <= '9';
}

// A word that the user meant for an option: a dash and more, but not a
// negative number; on Windows also a slash and more, as Windows' own
// programs take their options.
bool opzione(const char* a)
{
#ifdef _WIN32
	if (a[0] == '/' && a[1])
		return true;
#endif
	return a[0] == '-' && a[1] && !negativo(a);
}

// The words of the command line after the option getopt_long has just
// read, its value included.
char** seguenti;

// A value of -s, -x, -S, -w, --site or --rules as the user meant it. In
// cmd an apostrophe is no quote: '' or '!-_.' would reach the program
// apostrophes and all, and silently change the alphabet or the separator,
// or name no file; with a space inside, cmd splits the value there, and
// the closing apostrophe ends a later word.
const char* valore(const char* v)
{
#ifdef _WIN32
	std::size_t n = std::strlen(v);
	bool chiuso = n >= 2 && v[n - 1] == '\'';
	for (char** p = seguenti; v[0] == '\'' && !chiuso && *p && !opzione(*p);
	     p++) {
		std::size_t k = std::strlen(*p);
		chiuso = k > 0 && (*p)[k - 1] == '\'';
	}
	if (v[0] == '\'' && chiuso)
		uso("in cmd si usano le virgolette, non gli apici");
#endif
	return v;
}

// The first character of `testo`, which is no printable ASCII: a
// character by its code point, and as typed where it shows as itself; a
// control or a byte that is not UTF-8 by the byte, never sent to the
// terminal.
[[noreturn]] void non_stampabile(const char* che, std::string_view testo)
{
	char32_t c = 0;
	std::size_t n = unicode::decodifica(testo, c);
	if (n == 0 || c < 0x80)
		uso("%s non ASCII stampabile: byte 0x%02X", che,
		    static_cast<unsigned>(static_cast<unsigned char>(testo[0])));
	unicode::genere g = unicode::genere_di(c);
	if (g == unicode::genere::controllo || g == unicode::genere::spazio ||
	    g == unicode::genere::invisibile || g == unicode::genere::segno)
		uso("%s non ASCII stampabile: U+%04X", che, static_cast<unsigned>(c));
	uso("%s non ASCII stampabile: '%.*s' (U+%04X)", che, static_cast<int>(n),
	    testo.data(), static_cast<unsigned>(c));
}

// A long option that begins more than one: named with every candidate, as
// getopt_long refuses it without saying why.
void ambigua(const char* w)
{
	if (w[0] != '-' || w[1] != '-' || !w[2])
		return;
	std::size_t n = std::strcspn(w + 2, "=");
	auto candidata = [&](const option* l) {
		return std::strncmp(l->name, w + 2, n) == 0;
	};
	int quante = 0;
	for (const option* l = lunghe; l->name; l++)
		quante += candidata(l);
	if (quante < 2)
		return;
	char parola[16];
	cita(w, parola, sizeof parola);
	riga("opzione ambigua: '%s' (", parola);
	const char* prima = "";
	for (const option* l = lunghe; l->name; l++)
		if (candidata(l)) {
			aggiungi("%s--%s", prima, l->name);
			prima = ", ";
		}
	aggiungi(")");
	manda();
	esci(2);
}

// Starts the message about a list of one's own: it names the file whole.
void nomina_lista(const char* file)
{
	riga("lista '");
	aggiungi_nome(file);
	aggiungi("'");
}

// A list of one's own that cannot be used: one line that names the file
// whole, and the line of it and the fault, and status 2. The message's own
// words fit in 79 columns; the name takes what it needs.
[[noreturn]] void lista_errata(const char* file, const difetto& d)
{
	nomina_lista(file);
	if (d.riga)
		aggiungi(", riga %zu", d.riga);
	aggiungi(": %s", d.cosa);
	if (d.altra)
		aggiungi(" %zu", d.altra);
	else if (d.carattere)
		aggiungi(": '%c'", d.carattere);
	else if (d.punto)
		aggiungi(": U+%04X", static_cast<unsigned>(d.punto));
	else if (d.limite)
		aggiungi(" %zu", d.limite);
	manda();
	esci(2);
}

// Takes one option that getopt_long gave, `nome` as the user typed it.
// Returns false when the program has answered and is done.
bool prendi(int o, const char* nome, letta& l)
{
	auto escludi = [&](const char* testo) {
		for (; *testo; testo++)
			l.esclusi[static_cast<unsigned char>(*testo)] = 1;
	};
	auto annota = [&](char (&dove)[colonne]) {
		if (!dove[0])
			std::snprintf(dove, sizeof dove, "%s", nome);
	};
	switch (o) {
	case 'h':
		aiuto();
		return false;
	case 'V':
		scrivi(versione);
		return false;
	case 's':
		l.simboli = valore(optarg);
		annota(l.solo_password);
		annota(l.contro_regole);
		break;
	case 'x':
		escludi(valore(optarg));
		for (const char* c = optarg; *c && !l.lettera_esclusa; c++)
			if (classe(*c) == minuscola || classe(*c) == maiuscola)
				l.lettera_esclusa = *c;
		annota(l.solo_password);
		break;
	case 'B':
		escludi(ambigui);
		annota(l.solo_password);
		break;
	case 'c':
		l.s.ogni_classe = true;
		annota(l.contro_regole);
		break;
	case 'e':
		l.s.entropia = true;
		break;
	case 'p':
	case 'P':
		// One or the other: the words of a list, or the groups.
		if (l.parlata[0] || (o == 'P' && l.s.m == modo::frase))
			uso("-p e -P non vanno insieme");
		l.s.m = modo::frase;
		if (o == 'P') {
			l.s.frase.gruppi = true;
			annota(l.parlata);
		}
		break;
	case opzione_sito:
	case opzione_regole:
		if ((o == opzione_sito ? l.sito : l.regole) != nullptr)
			uso_citando(nome, "opzione data due volte");
		l.entrambe |= (o == opzione_sito ? l.regole : l.sito) != nullptr;
		(o == opzione_sito ? l.sito : l.regole) = valore(optarg);
		annota(l.per_regole);
		break;
	case 'S':
		l.s.frase.separatore = valore(optarg);
		l.s.frase.dato = true;
		annota(l.solo_frase);
		break;
	case 'w':
		l.file_lista = valore(optarg);
		annota(l.solo_frase);
		annota(l.lista_data);
		break;
	case 'k':
		l.appunti = true;
		if (optarg) {
			risposta r = numero(optarg);
			if (r.e != esito::numero || r.valore < 1 ||
			    r.valore > massimo_secondi)
				uso_citando(optarg, "i secondi di -k vanno da 1 a %d",
				    massimo_secondi);
			l.secondi = static_cast<int>(r.valore);
		}
		break;
	case ':':
		// Some getopt_long (MinGW's) answer so also for a value given to
		// an option that takes none (--help=1).
		if (optopt == opzione_sito || optopt == opzione_regole ||
		    std::strchr("sxSw", optopt))
			uso_citando(nome, "manca il valore dell'opzione");
		uso_citando(nome, "opzione non valida");
	default:
		uso_citando(nome, "opzione non valida");
	}
	return true;
}

// Passphrases by a site's rules: the words' forms the rules allow, and
// the numbers of words at which they reach the floor. A list of one's own
// (its text in `testo`) with a word the rules allow in no form is refused
// at that word's line.
void prendi_frasi_sito(letta& l, std::string_view testo)
{
	scelte& s = l.s;
	parola_esclusa e;
	const char* perche =
	    prepara_frasi(s.frase.lista, l.file_lista != nullptr, e);
	if (perche && perche != nessuna_frase) {
		if (!e.cosa)
			uso("%s", perche);
		difetto d{e.cosa};
		// The line of the word: its place in the file's text.
		std::string_view w = s.frase.lista[e.indice];
		d.riga = 1;
		for (const char* c = testo.data(); c < w.data(); c++)
			d.riga += *c == '\n';
		d.carattere = e.carattere;
		lista_errata(l.file_lista, d);
	}
	double migliore = -1;
	if (!perche && estremi_frasi(bit_pavimento, s.da, s.a, migliore))
		return;
	// No number of words reaches the floor: what does better, if
	// anything.
	char frase[32], parola[32], soglia[32];
	in_cifre(migliore > 0 ? migliore : 0, frase);
	in_cifre(bit_pavimento, soglia);
	std::int32_t da, a;
	double password = estremi(s.sito_piano, da, a)
	    ? bit_esatti(s.sito_piano, a)
	    : 0;
	in_cifre(password, parola);
	bool gruppi = s.frase.gruppi;
	const char* nessuna = gruppi ? "nessun gruppo con queste regole"
	                             : "nessuna passphrase con queste regole";
	const char* quali = gruppi ? "gruppi" : "passphrase";
	if (password >= bit_pavimento) {
		// Groups of syllables are shorter than words: they may reach
		// the floor where words do not.
		double d;
		std::int32_t x, y;
		bool coi_gruppi = !gruppi && l.file_lista == nullptr &&
		    !prepara_frasi(::gruppi(), false, e) &&
		    estremi_frasi(bit_pavimento, x, y, d);
		const char* meglio = coi_gruppi ? "meglio -P, o senza -p"
		    : gruppi                    ? "meglio una password, senza -P"
		                                : "meglio una password, senza -p";
		if (perche)
			riga("%s: %s", nessuna, meglio);
		else
			riga("%s fino a %s bit, sotto %s: %s", quali, frase, soglia,
			    meglio);
	} else if (perche) {
		riga("%s, e password di al più %s bit (sotto %s)",
		    gruppi ? "nessun gruppo" : "nessuna passphrase", parola, soglia);
	} else {
		riga("%s fino a %s bit e password fino a %s, sotto %s", quali, frase,
		    parola, soglia);
	}
	manda();
	esci(2);
}

// A list of one's own, read and judged, or the built-in one; then the list
// judged with the separator. A list that cannot be used ends the program
// with its usage error.
void prendi_lista(letta& l)
{
	scelte& s = l.s;
	scelte_frase& f = s.frase;
	// Under a site's rules, the words are judged with every separator
	// they may draw.
	std::string_view separatore =
	    s.m == modo::frase_sito ? separatori() : f.separatore;
	f.lista = f.gruppi ? gruppi() : italiane();
	if (l.file_lista) {
		std::string_view testo;
		bool troppo;
		if (!carica(l.file_lista, testo, troppo)) {
			int errore = errno;
			nomina_lista(l.file_lista);
			if (troppo)
				aggiungi(": troppo grande: al massimo %zu MiB",
				    massimo_byte >> 20);
			else
				aggiungi(": illeggibile: %s", causa(errore));
			manda();
			esci(2);
		}
		if (difetto d = giudica(testo, separatore, s.ogni_classe, f.lista);
		    d.cosa)
			lista_errata(l.file_lista, d);
		if (s.m == modo::frase_sito)
			prendi_frasi_sito(l, testo);
		return;
	}
	// What a list of one's own leaves to judge here is the separator
	// alone.
	if (difetto d = accorda(f.lista, separatore, s.ogni_classe); d.cosa) {
		if (!d.carattere)
			uso("%s", d.cosa);
		uso("il separatore ha '%c', che compare nelle parole", d.carattere);
	}
	if (s.m == modo::frase_sito)
		prendi_frasi_sito(l, {});
}

// --site or --rules: the rules read and made into the plan of the draw,
// with the characters left out by -x and -B (`fuori`), and the lengths
// they allow. Rules that cannot be used end the program with their usage
// error, which says where they went wrong.
void prendi_regole(letta& l, const char* fuori)
{
	if (l.entrambe)
		uso("--site e --rules non vanno insieme");
	// The site's rules decide the characters and the classes.
	if (l.contro_regole[0])
		uso_citando(l.contro_regole, "opzione non valida con %s",
		    l.sito ? "--site" : "--rules");
	const char* testo = l.regole;
	if (l.sito) {
		const sito* s = trova_sito(l.sito);
		if (!s) {
			const char dopo[] = "'; usare --rules";
			riga("sito sconosciuto: '");
			char citato[colonne];
			std::size_t fisso = lunga() + std::strlen(dopo);
			cita(l.sito, citato, fisso < colonne ? colonne - fisso + 1 : 1);
			aggiungi("%s%s", citato, dopo);
			manda();
			esci(2);
		}
		testo = s->regole;
	}
	regola r;
	// Where, by the character counted from 1, and which it is: the line
	// has no room for the help's pointer too.
	if (errore_regola e = leggi_regola(testo, r); e.cosa) {
		char quale[32];
		nomina(testo, e.dove, quale);
		riga("%s, carattere %zu (%s): %s", l.sito ? "--site" : "--rules",
		    e.dove + 1, quale, e.cosa);
		manda();
		esci(2);
	}
	scelte& s = l.s;
	bool frase = s.m == modo::frase;
	// A passphrase's words are the list's, whatever -x and -B leave out:
	// they take out separators alone.
	if (frase && l.lettera_esclusa)
		uso("con -p -x toglie solo separatori, non '%c'", l.lettera_esclusa);
	char senza_lettere[256];
	std::size_t n = 0;
	for (const char* c = fuori; *c; c++)
		if (!frase || classe(*c) == simbolo || classe(*c) == cifra)
			senza_lettere[n++] = *c;
	senza_lettere[n] = '\0';
	if (const char* perche = prepara(r, senza_lettere, s.sito_piano))
		uso("%s", perche);
	if (s.sito_piano.n == 1)
		uso("%s", un_solo_carattere);
	if (!estremi(s.sito_piano, s.da, s.a))
		uso("nessuna password rispetta queste regole");
	s.m = frase ? modo::frase_sito : modo::sito;
	if (!frase) {
		// Every length offered is one that can be drawn.
		if (std::int32_t esclusa = fuori_portata(s.sito_piano, s.da, s.a))
			uso("regole troppo strette da estrarre a %d %s",
			    static_cast<int>(esclusa),
			    concorda(esclusa, "carattere", "caratteri"));
		return;
	}
	char colpa;
	if (const char* perche = separa(s.sito_piano, s.frase.separatore,
	        s.frase.dato, colpa)) {
		if (colpa)
			uso("%s: '%c'", perche, colpa);
		uso("%s", perche);
	}
}

} // namespace

void uso(const char* formato, ...)
{
	std::va_list a;
	va_start(a, formato);
	vriga(formato, a);
	va_end(a);
	chiudi_uso();
}

void uso_citando(const char* parola, const char* formato, ...)
{
	std::va_list a;
	va_start(a, formato);
	vriga(formato, a);
	va_end(a);
	chiudi_citando(parola, rimando);
}

bool leggi_opzioni(int argc, char** argv, letta& l)
{
	// Our own messages, in Italian. The leading '+' stops at the first
	// number, as POSIX does, whatever the environment says; the ':' tells
	// a missing value apart from an unknown option.
	opterr = 0;
	// The word that holds the option getopt is about to read: for a
	// cluster like -xy it is still argv[optind] when x is refused, so
	// argv[optind - 1] would quote the word before it.
	const char* w;
	// Whether the last option read was -k or --clipboard without seconds,
	// and which of the two.
	bool senza_secondi = false, clipboard = false;
	while (optind < argc && !negativo(w = argv[optind])) {
		// The help as Windows' own programs give it.
		if (std::strcmp(w, "/?") == 0 || std::strcmp(w, "-?") == 0) {
			aiuto();
			return false;
		}
#ifdef _WIN32
		// Any other word of a slash is an option of Windows' kind that
		// the program lacks: /? names the one it has.
		if (w[0] == '/' && w[1]) {
			riga("opzione non valida");
			chiudi_citando(w, "; vedere velmora /?");
		}
#endif
		int o = getopt_long(argc, argv, "+:hVs:x:BcepPS:w:k::", lunghe,
		    nullptr);
		if (o == -1)
			break;
		seguenti = argv + optind;
		// A long option is named whole (also --help=x, which takes no
		// value); a short one by its letter, which getopt gives in optopt
		// only for one it refuses.
		bool rifiutata = o == '?' || o == ':';
		char breve[] = {'-', static_cast<char>(rifiutata ? optopt : o), '\0'};
		// A dash inside a cluster (-B-) is no letter to name: glibc gives
		// it as '-', MinGW as nothing; the whole word says it on both.
		bool lungo = w[0] == '-' && w[1] == '-';
		const char* nome =
		    lungo || (rifiutata && (optopt == 0 || optopt == '-')) ? w
		                                                          : breve;
		if (o == '?')
			ambigua(w);
		if (!prendi(o, nome, l))
			return false;
		senza_secondi = o == 'k' && !optarg;
		clipboard = lungo;
	}
	l.resto = argc - optind;
	l.numeri = argv + optind;
	// getopt_long stops at the first number: an option after the numbers
	// would otherwise be taken for one too many of them.
	for (int i = 1; i < l.resto; i++)
		if (opzione(l.numeri[i])) {
			riga("le opzioni vanno prima di QUANTE e %s",
			    nomi_di(l.s).quanti);
			chiudi_citando(l.numeri[i], "");
		}
	// -k 20 1 16: a value of an optional argument is attached to its
	// option, and the seconds were taken for QUANTE.
	if (senza_secondi && l.resto == 3 &&
	    numero(l.numeri[0]).e == esito::numero &&
	    std::strlen(l.numeri[0]) <= 5)
		uso("i secondi vanno attaccati: %s%s",
		    clipboard ? "--clipboard=" : "-k", l.numeri[0]);
	return true;
}

void controlla(letta& l)
{
	scelte& s = l.s;
	bool frase = s.m == modo::frase;
	// Under a site's rules -x and -B take out separators.
	const char* p = s.frase.gruppi ? "-P" : "-p";
	if (frase && l.solo_password[0] && !l.per_regole[0])
		uso_citando(l.solo_password, "opzione non valida con %s", p);
	if (!frase && l.solo_frase[0])
		uso_citando(l.solo_frase, "opzione solo con -p");
	// The groups are the list.
	if (s.frase.gruppi && l.lista_data[0])
		uso_citando(l.lista_data, "opzione non valida con -P");

	unsigned char quale;
	if (const char* tipo = simbolo_non_valido(l.simboli, quale)) {
		if (quale == ' ' || (quale > ' ' && quale <= '~'))
			uso("simbolo non ammesso (%s): '%c'", tipo, quale);
		// The first byte at fault is the first of its value.
		non_stampabile("simbolo", std::strchr(l.simboli, quale));
	}
	std::string_view sep = s.frase.separatore;
	for (std::size_t i = 0; i < sep.size(); i++)
		if (sep[i] < ' ' || sep[i] > '~')
			non_stampabile("separatore",
			    std::string_view(sep.data() + i, sep.size() - i));
	char fuori[256];
	std::size_t n = 0;
	for (int b = 1; b < 256; b++)
		if (l.esclusi[b])
			fuori[n++] = static_cast<char>(b);
	fuori[n] = '\0';
	if (l.per_regole[0])
		prendi_regole(l, fuori);
	s.alfabeto = componi(l.simboli, fuori);
	if (s.m == modo::password) {
		if (s.alfabeto.n == 0)
			uso("nessun carattere rimasto da estrarre");
		if (s.alfabeto.n == 1)
			uso("%s", un_solo_carattere);
	}
	if (di_frase(s.m))
		prendi_lista(l);
	if (l.appunti && l.resto == 0)
		uso("con -k servono 1 e %s", nomi_di(s).quanti);
}
