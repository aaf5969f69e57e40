// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The command line: QUANTE CARATTERI for scripts, --help and --version.
#include "comando.hpp"

#include <cstdint>
#include <cstdio>

#include <getopt.h>

#include "genera.hpp"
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
    "Genera password casuali con la sorgente casuale crittografica del\n"
    "sistema operativo. Ogni carattere viene estratto in modo indipendente\n"
    "e uniforme dall'alfabeto: di norma 67 caratteri, a-z A-Z 0-9 # $ % & @.\n"
    "\n"
    "Senza argomenti, per chi lo usa a mano: chiede quante password e di\n"
    "quanti caratteri, le mostra e aspetta un tasto prima di chiudersi.\n"
    "\n"
    "Con QUANTE e CARATTERI, per script e pipe: scrive QUANTE password di\n"
    "CARATTERI caratteri, una per riga, e nient'altro; non legge lo\n"
    "standard input e non aspetta. QUANTE va da 0 a 2147483647, CARATTERI\n"
    "da 8 a 2147483647.\n"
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
    "  -h, --help               mostra questo aiuto ed esce\n"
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
    "  0  tutto bene\n"
    "  1  errore: sorgente casuale non disponibile, scrittura o lettura\n"
    "     non riuscita, input terminato prima della risposta\n"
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

// What the user typed, fit to be quoted on a terminal: a byte that is not
// printable ASCII (an escape sequence, a broken character) shows as '?',
// and a long word is cut.
void cita(const char* a, char* out, std::size_t n)
{
	std::size_t i = 0;
	for (; *a && i + 4 < n; a++)
		out[i++] = *a >= ' ' && *a <= '~' ? *a : '?';
	if (*a)
		for (int k = 0; k < 3; k++)
			out[i++] = '.';
	out[i] = '\0';
}

// One line on standard error, "velmora: <cosa>: '<parola>'; vedere ...",
// and status 2. The line is built whole, so that it is written at once.
[[noreturn]] void uso(const char* cosa, const char* parola = nullptr)
{
	char citata[80], riga[256];
	if (parola) {
		cita(parola, citata, sizeof citata);
		std::snprintf(riga, sizeof riga, "%s: '%s'; vedere 'velmora --help'",
		    cosa, citata);
	} else {
		std::snprintf(riga, sizeof riga, "%s; vedere 'velmora --help'",
		    cosa);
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
		std::snprintf(cosa, sizeof cosa, "%s non e' un numero intero", nome);
		uso(cosa, a);
	}
	if (r.e != esito::numero || r.valore < da) {
		std::snprintf(cosa, sizeof cosa,
		    "%s deve essere un numero da %d a 2147483647", nome,
		    static_cast<int>(da));
		uso(cosa, a);
	}
	return r.valore;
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
	while (optind < argc && !negativo(w = argv[optind]) &&
	    (o = getopt_long(argc, argv, "+:hVs:x:Bce", lunghe, nullptr)) != -1) {
		// A long option is named whole (also --help=x, which takes no
		// value); a short one by its letter.
		char breve[] = {'-', static_cast<char>(optopt), '\0'};
		const char* nome = w[0] == '-' && w[1] == '-' ? w : breve;
		switch (o) {
		case 'h':
			scrivi(aiuto);
			congeda();
			return 0;
		case 'V':
			scrivi(versione);
			congeda();
			return 0;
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
	congeda();
	return 0;
}
