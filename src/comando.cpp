// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The command line: QUANTE CARATTERI for scripts, --help and --version.
#include "comando.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <getopt.h>

#include "dialogo.hpp"
#include "lista.hpp"
#include "piattaforma.hpp"
#include "regole.hpp"
#include "risposta.hpp"
#include "scelte.hpp"
#include "stampa.hpp"
#include "unicode.hpp"
#include "uscita.hpp"

namespace {

// The examples quote as the user's shell does: cmd knows no apostrophes.
#ifdef _WIN32
#define Q "\""
#else
#define Q "'"
#endif

const char aiuto[] =
    "Uso: velmora [OPZIONI]\n"
    "     velmora [OPZIONI] QUANTE CARATTERI\n"
    "     velmora -p [OPZIONI] QUANTE PAROLE\n"
    "     velmora -k[SECONDI] [OPZIONI] 1 CARATTERI|PAROLE\n"
    "     velmora --help | --version\n"
    "\n"
    "Genera password casuali con il generatore casuale del sistema. Ogni\n"
    "carattere viene estratto in modo indipendente e uniforme dall'alfabeto:\n"
    "di norma 67 caratteri, a-z A-Z 0-9 # $ % & @. Con -p genera invece\n"
    "passphrase, parole estratte in modo indipendente e uniforme da una\n"
    "lista di 4096 parole italiane comuni, unite da un separatore.\n"
    "\n"
    "Senza QUANTE e CARATTERI funziona in modo interattivo, con le opzioni\n"
    "date: chiede quante password e di quanti caratteri (o parole), le\n"
    "mostra e aspetta un tasto prima di chiudersi.\n"
    "\n"
    "Con QUANTE e CARATTERI, per script e pipe: scrive QUANTE password di\n"
    "CARATTERI caratteri (o passphrase di PAROLE parole), una per riga, e\n"
    "nient'altro, e non legge lo standard input. QUANTE va da 0 a\n"
    "2147483647, CARATTERI da 8, PAROLE da quante ne servono per l'entropia\n"
    "di 8 caratteri (5 con la lista italiana). Su Windows, in una finestra\n"
    "di console tutta sua (dalla finestra Esegui o da un collegamento),\n"
    "aspetta un tasto prima di chiudersi.\n"
    "\n"
    "Opzioni:\n"
    "  -s, --symbols=SIMBOLI    i simboli al posto di #$%&@: segni ASCII\n"
    "                           stampabili, non lettere, cifre o spazi;\n"
    "                           vuoto per nessun simbolo\n"
    "  -x, --exclude=CARATTERI  caratteri da non estrarre mai\n"
    "  -B, --no-ambiguous       niente caratteri che si confondono a\n"
    "                           leggerli o a batterli: 0 O o 1 l I\n"
    "  -c, --every-class        in ogni password almeno un carattere di ogni\n"
    "                           classe rimasta (minuscole, maiuscole, cifre,\n"
    "                           simboli); le password restano uniformi fra\n"
    "                           tutte quelle che la rispettano. Con -p, una\n"
    "                           parola a caso in maiuscolo e una cifra a caso\n"
    "                           dopo una parola a caso\n"
    "  -e, --entropy            prima dell'output, sullo standard error:\n"
    "                           quanti caratteri (o parole) ha l'alfabeto (o\n"
    "                           la lista) e quanti bit di entropia ha una\n"
    "                           password (o passphrase)\n"
    "  -p, --passphrase         passphrase al posto delle password\n"
    "  -S, --separator=SEP      con -p, il testo fra le parole, di norma -:\n"
    "                           ASCII stampabile o spazi; vuoto per nessuno\n"
    "  -w, --wordlist=FILE      con -p, le parole di FILE (UTF-8, una per\n"
    "                           riga) al posto della lista italiana\n"
    "  -k, --clipboard[=SECONDI]\n"
    "                           la sola password (o passphrase) negli\n"
    "                           appunti invece che sullo standard output,\n"
    "                           segnata come segreta dove il sistema lo\n"
    "                           permette; cancellata dopo SECONDI (di norma\n"
    "                           45, da 1 a 3600) se ancora negli appunti\n"
    "  -h, --help, /?           mostra questo aiuto ed esce\n"
    "  -V, --version            mostra la versione ed esce\n"
    "\n"
    "Con l'alfabeto di norma ogni carattere vale circa 6,07 bit di entropia\n"
    "(log2 di 67), con la lista italiana ogni parola 12 (log2 di 4096):\n"
    "   8 caratteri   48,5 bit        5 parole   60,0 bit\n"
    "  12 caratteri   72,8 bit        6 parole   72,0 bit\n"
    "  16 caratteri   97,1 bit        7 parole   84,0 bit\n"
    "  20 caratteri  121,3 bit        9 parole  108,0 bit\n"
    "\n"
    "Stato d'uscita:\n"
    "  0  nessun errore\n"
    "  1  errore: generatore casuale del sistema non disponibile, scrittura\n"
    "     o lettura non riuscita, input terminato prima della risposta,\n"
    "     appunti non disponibili\n"
    "  2  riga di comando errata, o lista di parole non valida\n"
    "\n"
    "Esempi:\n"
    "  velmora 5 20                   cinque password di 20 caratteri\n"
    "  velmora -s " Q Q " 1 16             solo lettere e cifre\n"
    "  velmora -c -s " Q "!-_." Q " 1 12      ogni classe, con i simboli ! - _ .\n"
    "  velmora -B -s " Q Q " -e 1 20       da leggere ad alta voce o a mano\n"
    "  velmora -p 1 6                 una passphrase di sei parole\n"
    "  velmora -p -c -S . 1 5         con maiuscola, cifra e simbolo\n"
    "  velmora -p -w mie.txt 1 8      con le parole di mie.txt\n"
    "  velmora -k 1 16                negli appunti, per un modulo web\n"
    "  velmora -p                     passphrase in modo interattivo\n";

// The version of the package, which names a snapshot as such, and the
// commit it was built from.
const char versione[] =
    "velmora " VELMORA_PACCHETTO "\n"
    "commit " VELMORA_COMMIT "\n"
    "Copyright (c) 2026 Officina Velmora\n"
    "Licenza ISC: software libero, senza alcuna garanzia.\n";

// The widest a usage error may be, "velmora: " included: an 80-column
// console wraps a line that fills its last column.
constexpr std::size_t colonne = 79;
const char rimando[] = "; vedere velmora --help";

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

// One line on standard error, "velmora: <cosa>: '<parola>'; vedere ...",
// within `colonne` columns, and status 2. The line is built whole, so
// that it is written at once.
[[noreturn]] void uso(const char* cosa, const char* parola = nullptr)
{
	char citata[colonne], riga[2 * colonne];
	if (parola) {
		// What is left of the line for the word, between its quotes.
		std::size_t fisso = std::strlen("velmora: ") + std::strlen(cosa) +
		    std::strlen(": ''") + std::strlen(rimando);
		std::size_t posto = fisso < colonne ? colonne - fisso : 0;
		cita(parola, citata, posto + 1);
		std::snprintf(riga, sizeof riga, "%s: '%s'%s", cosa, citata,
		    rimando);
	} else {
		std::snprintf(riga, sizeof riga, "%s%s", cosa, rimando);
	}
	avvisa(riga);
	esci(2);
}

// One number of the command line, by the rules of the dialogue's answers,
// between `da` and the largest signed 32-bit integer.
std::int32_t argomento(const char* nome, const char* a, std::int32_t da)
{
	risposta r = numero(a);
	char cosa[80];
	if (r.e == esito::rifiutata) {
		std::snprintf(cosa, sizeof cosa, "%s deve essere un numero intero",
		    nome);
		uso(cosa, a);
	}
	if (r.e != esito::numero || r.valore < da) {
		std::snprintf(cosa, sizeof cosa, "%s va da %d a 2147483647", nome,
		    static_cast<int>(da));
		uso(cosa, a);
	}
	return r.valore;
}

// The end of a run that wrote what was asked: in a console window of its
// own, which would close with it, the program waits for a key, as the
// dialogue does, so that the output can be read.
int fatto()
{
	congeda();
	trattieni(premere);
	return 0;
}

// A word that getopt would take for an option but is a negative number:
// the check of the number says better what is wrong with it.
bool negativo(const char* a)
{
	return a[0] == '-' && a[1] >= '0' && a[1] <= '9';
}

// A value of -s, -x, -S or -w as the user meant it. In cmd an apostrophe
// is no quote: '' or '!-_.' would reach the program apostrophes and all,
// and silently change the alphabet or the separator, or name no file.
const char* valore(const char* v)
{
#ifdef _WIN32
	std::size_t n = std::strlen(v);
	if (n >= 2 && v[0] == '\'' && v[n - 1] == '\'')
		uso("in cmd si usano le virgolette, non gli apici");
#endif
	return v;
}

// A byte that is no printable ASCII, shown by its code, never sent to the
// terminal.
[[noreturn]] void non_stampabile(const char* che, unsigned char b)
{
	char cosa[80];
	std::snprintf(cosa, sizeof cosa, "%s non ASCII stampabile: byte 0x%02X",
	    che, static_cast<unsigned>(b));
	uso(cosa);
}

// A long option that begins more than one: named with every candidate, as
// getopt_long refuses it without saying why.
void ambigua(const char* w, const option* lunghe)
{
	if (w[0] != '-' || w[1] != '-' || !w[2])
		return;
	std::size_t n = std::strcspn(w + 2, "=");
	char candidate[colonne] = "";
	int quante = 0;
	for (const option* l = lunghe; l->name; l++)
		if (std::strncmp(l->name, w + 2, n) == 0) {
			std::size_t k = std::strlen(candidate);
			std::snprintf(candidate + k, sizeof candidate - k, "%s--%s",
			    quante++ ? ", " : "", l->name);
		}
	if (quante < 2)
		return;
	// Room for the longest of each part: what fits on the line is
	// decided by what goes in, not by the buffer.
	char parola[16], riga[sizeof parola + sizeof candidate + 32];
	cita(w, parola, sizeof parola);
	std::snprintf(riga, sizeof riga, "opzione ambigua: '%s' (%s)", parola,
	    candidate);
	avvisa(riga);
	esci(2);
}

// A file's name as given, whole, for a message: its characters as they
// are, and any byte that is not a printable UTF-8 character (a control, an
// invisible character, a broken one) as \xNN, never sent to the terminal.
std::string nominato(const char* nome)
{
	std::string_view resto = nome;
	std::string fuori;
	while (!resto.empty()) {
		char32_t c = 0;
		std::size_t n = unicode::decodifica(resto, c);
		unicode::genere g = unicode::genere_di(c);
		if (n && g != unicode::genere::controllo &&
		    g != unicode::genere::invisibile) {
			fuori.append(resto.substr(0, n));
		} else {
			char b[8];
			std::snprintf(b, sizeof b, "\\x%02X",
			    static_cast<unsigned>(static_cast<unsigned char>(resto[0])));
			fuori += b;
			n = 1;
		}
		resto.remove_prefix(n);
	}
	return fuori;
}

// A list of one's own that cannot be used: one line that names the file
// whole, and the line of it and the fault, and status 2. The message's own
// words fit in 79 columns; the name takes what it needs.
[[noreturn]] void lista_errata(const char* file, const difetto& d)
{
	char dove[40] = "", seconda[40] = "";
	if (d.riga)
		std::snprintf(dove, sizeof dove, ", riga %zu", d.riga);
	if (d.altra)
		std::snprintf(seconda, sizeof seconda, " %zu", d.altra);
	else if (d.carattere)
		std::snprintf(seconda, sizeof seconda, ": '%c'", d.carattere);
	else if (d.punto)
		std::snprintf(seconda, sizeof seconda, ": U+%04X",
		    static_cast<unsigned>(d.punto));
	std::string riga = "lista '" + nominato(file) + "'" + dove + ": " +
	    d.cosa + seconda;
	avvisa(riga.c_str());
	esci(2);
}

// What the command line said, as read: the choices themselves come from it
// once it is checked.
struct letta {
	scelte s;
	const char* simboli = simboli_di_sempre;
	const char* file_lista = nullptr;
	// Every -x, and -B, add to the characters left out.
	char esclusi[256] = {};
	// The first option, as typed, that only passwords take, and the first
	// that only passphrases take.
	char solo_password[colonne] = "", solo_frase[colonne] = "";
	// The words after the options: QUANTE and CARATTERI (or PAROLE).
	int resto = 0;
	char** numeri = nullptr;
	// -k: to the clipboard, emptied after so many seconds.
	bool appunti = false;
	int secondi = 45;
};

// The most seconds that -k waits.
constexpr int massimo_secondi = 3600;

// Reads the options, in getopt_long's order; --help and --version are
// answered at once. A wrong option ends the program with its usage error.
// Returns false when the program has answered and is done.
bool leggi_opzioni(int argc, char** argv, letta& l)
{
	// In the order of their names, as an ambiguous one lists them.
	static const option lunghe[] = {
	    {"clipboard", optional_argument, nullptr, 'k'},
	    {"entropy", no_argument, nullptr, 'e'},
	    {"every-class", no_argument, nullptr, 'c'},
	    {"exclude", required_argument, nullptr, 'x'},
	    {"help", no_argument, nullptr, 'h'},
	    {"no-ambiguous", no_argument, nullptr, 'B'},
	    {"passphrase", no_argument, nullptr, 'p'},
	    {"separator", required_argument, nullptr, 'S'},
	    {"symbols", required_argument, nullptr, 's'},
	    {"version", no_argument, nullptr, 'V'},
	    {"wordlist", required_argument, nullptr, 'w'},
	    {nullptr, 0, nullptr, 0},
	};
	auto escludi = [&](const char* testo) {
		for (; *testo; testo++)
			l.esclusi[static_cast<unsigned char>(*testo)] = 1;
	};
	auto annota = [](char (&dove)[colonne], const char* nome) {
		if (!dove[0])
			std::snprintf(dove, sizeof dove, "%s", nome);
	};

	// Our own messages, in Italian. The leading '+' stops at the first
	// number, as POSIX does, whatever the environment says; the ':' tells
	// a missing value apart from an unknown option.
	opterr = 0;
	int o;
	// The word that holds the option getopt is about to read: for a
	// cluster like -xy it is still argv[optind] when x is refused, so
	// argv[optind - 1] would quote the word before it.
	const char* w;
	while (optind < argc && !negativo(w = argv[optind])) {
		// The help as Windows' own programs give it.
		if (std::strcmp(w, "/?") == 0 || std::strcmp(w, "-?") == 0) {
			scrivi(aiuto);
			return false;
		}
		o = getopt_long(argc, argv, "+:hVs:x:BcepS:w:k::", lunghe, nullptr);
		if (o == -1)
			break;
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
		switch (o) {
		case 'h':
			scrivi(aiuto);
			return false;
		case 'V':
			scrivi(versione);
			return false;
		case 's':
			l.simboli = valore(optarg);
			annota(l.solo_password, nome);
			break;
		case 'x':
			escludi(valore(optarg));
			annota(l.solo_password, nome);
			break;
		case 'B':
			escludi(ambigui);
			annota(l.solo_password, nome);
			break;
		case 'c':
			l.s.ogni_classe = true;
			break;
		case 'e':
			l.s.entropia = true;
			break;
		case 'p':
			l.s.frase = true;
			break;
		case 'S':
			l.s.separatore = valore(optarg);
			annota(l.solo_frase, nome);
			break;
		case 'w':
			l.file_lista = valore(optarg);
			annota(l.solo_frase, nome);
			break;
		case 'k':
			l.appunti = true;
			if (optarg) {
				risposta r = numero(optarg);
				if (r.e != esito::numero || r.valore < 1 ||
				    r.valore > massimo_secondi)
					uso("i secondi di -k vanno da 1 a 3600", optarg);
				l.secondi = static_cast<int>(r.valore);
			}
			break;
		case ':':
			// Some getopt_long (MinGW's) answer so also for a value
			// given to an option that takes none (--help=1).
			if (std::strchr("sxSw", optopt))
				uso("manca il valore dell'opzione", nome);
			uso("opzione non valida", nome);
		default:
			ambigua(w, lunghe);
			uso("opzione non valida", nome);
		}
	}
	l.resto = argc - optind;
	l.numeri = argv + optind;
	return true;
}

// A list of one's own, read and judged, or the built-in one; then the list
// judged with the separator. A list that cannot be used ends the program
// with its usage error.
void prendi_lista(letta& l)
{
	scelte& s = l.s;
	std::span<const std::uint32_t> righe;
	s.lista = italiane();
	if (l.file_lista) {
		std::string_view testo;
		bool troppo;
		if (!carica(l.file_lista, testo, troppo)) {
			if (troppo)
				lista_errata(l.file_lista, {"troppo grande: al massimo 2 MiB"});
			char perche[80];
			std::snprintf(perche, sizeof perche, "illeggibile: %s",
			    causa(errno));
			lista_errata(l.file_lista, {perche});
		}
		if (difetto d = giudica(testo, s.lista); d.cosa)
			lista_errata(l.file_lista, d);
		righe = righe_della_lista();
	}
	if (difetto d = accorda(s.lista, righe, s.separatore, s.ogni_classe);
	    d.cosa) {
		if (l.file_lista && d.riga)
			lista_errata(l.file_lista, d);
		if (!d.carattere)
			uso(d.cosa);
		char cosa[80];
		std::snprintf(cosa, sizeof cosa,
		    "il separatore ha '%c', che compare nelle parole", d.carattere);
		uso(cosa);
	}
}

// Checks what was read and makes the choices from it: the options that go
// together, the symbols and the separator, the alphabet left, the list. A
// wrong combination ends the program with its usage error.
void controlla(letta& l)
{
	scelte& s = l.s;
	if (s.frase && l.solo_password[0])
		uso("opzione non valida con -p", l.solo_password);
	if (!s.frase && l.solo_frase[0])
		uso("opzione solo con -p", l.solo_frase);

	unsigned char quale;
	if (const char* tipo = simbolo_non_valido(l.simboli, quale)) {
		char cosa[80];
		if (quale == ' ' || (quale > ' ' && quale <= '~')) {
			std::snprintf(cosa, sizeof cosa,
			    "simbolo non ammesso (%s): '%c'", tipo, quale);
			uso(cosa);
		}
		non_stampabile("simbolo", quale);
	}
	for (char c : s.separatore)
		if (c < ' ' || c > '~')
			non_stampabile("separatore", static_cast<unsigned char>(c));
	char fuori[256];
	std::size_t n = 0;
	for (int b = 1; b < 256; b++)
		if (l.esclusi[b])
			fuori[n++] = static_cast<char>(b);
	fuori[n] = '\0';
	s.alfabeto = componi(l.simboli, fuori);
	if (s.alfabeto.n == 0)
		uso("nessun carattere rimasto da estrarre");
	if (s.frase)
		prendi_lista(l);
}

// The one password or passphrase on the clipboard instead of standard
// output: made in the output buffer, which holds it whole, handed to the
// system and wiped there; one line on standard error says so.
int copia(const letta& l, std::int32_t lunghezza)
{
	const scelte& s = l.s;
	// Bounded before it is made, so that it stays in the buffer.
	std::size_t massimo = static_cast<std::size_t>(lunghezza);
	if (s.frase) {
		std::size_t parola = 0;
		for (std::string_view p : s.lista)
			parola = p.size() > parola ? p.size() : parola;
		// A capital may take one byte more than its letter; a digit.
		massimo *= 2 * parola + s.separatore.size() + 1;
	}
	if (massimo > massimo_appunti)
		uso("con -k al massimo 4096 byte negli appunti");
	if (s.entropia)
		annuncia(s, lunghezza);
	produci(s, 1, lunghezza, "");
	// Every copy of ours wiped before another process is started, which
	// would take them along: only the clipboard's own stays.
	per_gli_appunti(trattenuto());
	scarta();
	congeda();
	const char* perche = negli_appunti(l.secondi);
	if (perche)
		fallisci(perche);
	char detto[80];
	std::snprintf(detto, sizeof detto,
	    "%s copiata negli appunti, cancellata fra %d %s",
	    s.frase ? "passphrase" : "password", l.secondi,
	    l.secondi == 1 ? "secondo" : "secondi");
	avvisa(detto);
	return fatto();
}

// Runs what was chosen: the dialogue when no numbers follow the options,
// otherwise QUANTE passwords or passphrases, checked first.
int esegui(const letta& l)
{
	const scelte& s = l.s;
	const char* quanti = s.frase ? "PAROLE" : "CARATTERI";
	if (l.appunti && l.resto == 0) {
		char cosa[40];
		std::snprintf(cosa, sizeof cosa, "con -k servono 1 e %s", quanti);
		uso(cosa);
	}
	// Options alone: the dialogue, with them.
	if (l.resto == 0)
		return dialogo(s);
	if (l.resto == 1) {
		char cosa[40];
		std::snprintf(cosa, sizeof cosa, "manca %s", quanti);
		uso(cosa);
	}
	if (l.resto > 2)
		uso("troppi argomenti", l.numeri[2]);
	std::int32_t quante = argomento("QUANTE", l.numeri[0], 0);
	std::int32_t lunghezza = argomento(quanti, l.numeri[1], minimo(s));
	if (l.appunti) {
		if (quante != 1)
			uso("con -k QUANTE deve essere 1", l.numeri[0]);
		return copia(l, lunghezza);
	}

	if (s.entropia)
		annuncia(s, lunghezza);
	// The system's own line end: standard output stays in text mode, so
	// on Windows this becomes carriage return and line feed.
	produci(s, quante, lunghezza, "\n");
	return fatto();
}

} // namespace

int comando(int argc, char** argv)
{
	letta l;
	if (!leggi_opzioni(argc, argv, l))
		return fatto();
	controlla(l);
	return esegui(l);
}
