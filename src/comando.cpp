// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The command line: QUANTE CARATTERI for scripts, --help and --version.
#include "comando.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <getopt.h>

#include "genera.hpp"
#include "piattaforma.hpp"
#include "regole.hpp"
#include "risposta.hpp"
#include "stampa.hpp"
#include "uscita.hpp"

namespace {

// The shortest password the command line makes: the minimum that the
// dialogue announces. No caller depended on less here.
constexpr std::int32_t minimo = 8;

const char aiuto[] =
    "Uso: velmora\n"
    "     velmora [OPZIONI] QUANTE CARATTERI\n"
    "     velmora --help | --version\n"
    "\n"
    "Genera password casuali con il generatore casuale del sistema. Ogni\n"
    "carattere viene estratto in modo indipendente e uniforme dall'alfabeto:\n"
    "di norma 67 caratteri, a-z A-Z 0-9 # $ % & @.\n"
    "\n"
    "Senza argomenti funziona in modo interattivo: chiede quante password e\n"
    "di quanti caratteri, le mostra e aspetta un tasto prima di chiudersi.\n"
    "\n"
    "Con QUANTE e CARATTERI, per script e pipe: scrive QUANTE password di\n"
    "CARATTERI caratteri, una per riga, e nient'altro, e non legge lo\n"
    "standard input. QUANTE va da 0 a 2147483647, CARATTERI da 8 a\n"
    "2147483647. Su Windows, in una finestra di console tutta sua (dalla\n"
    "finestra Esegui o da un collegamento), aspetta un tasto prima di\n"
    "chiudersi.\n"
    "\n"
    "Opzioni, prima di QUANTE e CARATTERI:\n"
    "  -s, --symbols=SIMBOLI    i simboli al posto di #$%&@: segni ASCII\n"
    "                           stampabili, non lettere, cifre o spazi;\n"
    "                           vuoto per nessun simbolo\n"
    "  -x, --exclude=CARATTERI  caratteri da non estrarre mai\n"
    "  -B, --no-ambiguous       niente caratteri che si confondono a\n"
    "                           leggerli o a batterli: 0 O o 1 l I\n"
    "  -c, --every-class        in ogni password almeno un carattere di ogni\n"
    "                           classe rimasta (minuscole, maiuscole, cifre,\n"
    "                           simboli); le password restano uniformi fra\n"
    "                           tutte quelle che la rispettano\n"
    "  -e, --entropy            prima delle password, sullo standard error:\n"
    "                           quanti caratteri ha l'alfabeto e quanti bit\n"
    "                           di entropia ha una password\n"
    "  -h, --help, /?           mostra questo aiuto ed esce\n"
    "  -V, --version            mostra la versione ed esce\n"
    "\n"
    "Con l'alfabeto di norma ogni carattere vale circa 6,07 bit di entropia\n"
    "(log2 di 67):\n"
    "   8 caratteri   48,5 bit\n"
    "  12 caratteri   72,8 bit\n"
    "  16 caratteri   97,1 bit\n"
    "  20 caratteri  121,3 bit\n"
    "\n"
    "Stato d'uscita:\n"
    "  0  nessun errore\n"
    "  1  errore: generatore casuale del sistema non disponibile, scrittura\n"
    "     o lettura non riuscita, input terminato prima della risposta\n"
    "  2  riga di comando errata\n"
    "\n"
    "Esempi:\n"
    "  velmora 5 20                   cinque password di 20 caratteri\n"
    "  velmora -s '' 1 16             solo lettere e cifre\n"
    "  velmora -c -s '!-_.' 1 12      ogni classe, con i simboli ! - _ .\n"
    "  velmora -B -s '' -e 1 20       da leggere ad alta voce o a mano\n";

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

} // namespace

int comando(int argc, char** argv)
{
	static const option lunghe[] = {
	    {"help", no_argument, nullptr, 'h'},
	    {"version", no_argument, nullptr, 'V'},
	    {"symbols", required_argument, nullptr, 's'},
	    {"exclude", required_argument, nullptr, 'x'},
	    {"no-ambiguous", no_argument, nullptr, 'B'},
	    {"every-class", no_argument, nullptr, 'c'},
	    {"entropy", no_argument, nullptr, 'e'},
	    {nullptr, 0, nullptr, 0},
	};
	const char* simboli = simboli_di_sempre;
	// Every -x, and -B, add to the characters left out.
	char esclusi[256] = {};
	bool ogni_classe = false, entropia_chiesta = false;
	auto escludi = [&](const char* testo) {
		for (; *testo; testo++)
			esclusi[static_cast<unsigned char>(*testo)] = 1;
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
			return fatto();
		}
		o = getopt_long(argc, argv, "+:hVs:x:Bce", lunghe, nullptr);
		if (o == -1)
			break;
		// A long option is named whole (also --help=x, which takes no
		// value); a short one by its letter.
		char breve[] = {'-', static_cast<char>(optopt), '\0'};
		const char* nome = w[0] == '-' && w[1] == '-' ? w : breve;
		switch (o) {
		case 'h':
			scrivi(aiuto);
			return fatto();
		case 'V':
			scrivi(versione);
			return fatto();
		case 's':
			simboli = optarg;
			break;
		case 'x':
			escludi(optarg);
			break;
		case 'B':
			escludi(ambigui);
			break;
		case 'c':
			ogni_classe = true;
			break;
		case 'e':
			entropia_chiesta = true;
			break;
		case ':':
			// Some getopt_long (MinGW's) answer so also for a value
			// given to an option that takes none (--help=1).
			if (optopt == 's' || optopt == 'x')
				uso("manca il valore dell'opzione", nome);
			uso("opzione non valida", nome);
		default:
			uso("opzione non valida", nome);
		}
	}

	unsigned char quale;
	if (const char* tipo = simbolo_non_valido(simboli, quale)) {
		char cosa[80];
		if (quale == ' ' || (quale > ' ' && quale <= '~')) {
			std::snprintf(cosa, sizeof cosa,
			    "simbolo non ammesso (%s): '%c'", tipo, quale);
			uso(cosa);
		}
		std::snprintf(cosa, sizeof cosa,
		    "simbolo non ASCII stampabile: byte 0x%02X",
		    static_cast<unsigned>(quale));
		uso(cosa);
	}
	char fuori[256];
	std::size_t n = 0;
	for (int b = 1; b < 256; b++)
		if (esclusi[b])
			fuori[n++] = static_cast<char>(b);
	fuori[n] = '\0';
	insieme alfabeto = componi(simboli, fuori);
	if (alfabeto.n == 0)
		uso("nessun carattere rimasto da estrarre");

	int resto = argc - optind;
	if (resto == 0)
		uso("mancano QUANTE e CARATTERI");
	if (resto == 1)
		uso("manca CARATTERI");
	if (resto > 2)
		uso("troppi argomenti", argv[optind + 2]);
	std::int32_t quante = argomento("QUANTE", argv[optind], 0);
	std::int32_t lunghezza = argomento("CARATTERI", argv[optind + 1], minimo);

	if (entropia_chiesta) {
		char riga[80];
		std::snprintf(riga, sizeof riga,
		    "%zu caratteri, %.1f bit di entropia per password", alfabeto.n,
		    entropia(alfabeto, lunghezza, ogni_classe));
		// The decimal comma of Italian.
		for (char* c = riga; *c; c++)
			if (*c == '.')
				*c = ',';
		avvisa(riga);
	}
	// The default alphabet keeps the default draw.
	if (!di_sempre(alfabeto))
		scegli(alfabeto.c, alfabeto.n);
	// The system's own line end: standard output stays in text mode, so
	// on Windows this becomes carriage return and line feed.
	if (ogni_classe)
		stampa_ogni_classe(quante, lunghezza, classi(alfabeto), "\n");
	else
		stampa(quante, lunghezza, "\n");
	return fatto();
}
