// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The command line: QUANTE CARATTERI for scripts, --help and --version.
#include "comando.hpp"

#include <cstdint>
#include <cstdio>

#include <getopt.h>

#include "risposta.hpp"
#include "stampa.hpp"
#include "uscita.hpp"

namespace {

// The shortest password the command line makes: the minimum that the
// dialogue announces. No caller depended on less here.
constexpr std::int32_t minimo = 8;

const char aiuto[] =
    "Uso: velmora\n"
    "     velmora QUANTE CARATTERI\n"
    "     velmora --help | --version\n"
    "\n"
    "Genera password casuali. Ogni carattere e' estratto in modo\n"
    "indipendente e uniforme da 67 caratteri (a-z A-Z 0-9 # $ % & @) con\n"
    "la sorgente casuale crittografica del sistema operativo.\n"
    "\n"
    "Senza argomenti, per chi lo usa a mano: chiede quante password e di\n"
    "quanti caratteri, le mostra e aspetta un tasto prima di chiudersi.\n"
    "\n"
    "Con QUANTE e CARATTERI, per script e pipe: scrive QUANTE password di\n"
    "CARATTERI caratteri, una per riga, e nient'altro; non legge lo\n"
    "standard input e non aspetta. QUANTE va da 0 a 2147483647, CARATTERI\n"
    "da 8 a 2147483647.\n"
    "\n"
    "Opzioni:\n"
    "  -h, --help      mostra questo aiuto ed esce\n"
    "  -V, --version   mostra la versione ed esce\n"
    "\n"
    "Ogni carattere vale circa 6,07 bit di entropia (log2 di 67):\n"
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
    "Esempio: velmora 5 20\n";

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
	    {nullptr, 0, nullptr, 0},
	};
	// Our own messages, in Italian. The leading '+' stops at the first
	// number, as POSIX does, whatever the environment says.
	opterr = 0;
	int o;
	// The word that holds the option getopt is about to read: for a
	// cluster like -xy it is still argv[optind] when x is refused, so
	// argv[optind - 1] would quote the word before it.
	const char* w;
	while (optind < argc && !negativo(w = argv[optind]) &&
	    (o = getopt_long(argc, argv, "+hV", lunghe, nullptr)) != -1) {
		switch (o) {
		case 'h':
			scrivi(aiuto);
			congeda();
			return 0;
		case 'V':
			scrivi(versione);
			congeda();
			return 0;
		default: {
			// A long option is named whole (also --help=x, which
			// takes no value); a short one by its letter.
			char breve[] = {'-', static_cast<char>(optopt), '\0'};
			uso("opzione non valida",
			    w[0] == '-' && w[1] == '-' ? w : breve);
		}
		}
	}

	int resto = argc - optind;
	if (resto == 0)
		uso("mancano QUANTE e CARATTERI");
	if (resto == 1)
		uso("manca CARATTERI");
	if (resto > 2)
		uso("troppi argomenti", argv[optind + 2]);
	std::int32_t quante = argomento("QUANTE", argv[optind], 0);
	std::int32_t lunghezza = argomento("CARATTERI", argv[optind + 1], minimo);

	// The system's own line end: standard output stays in text mode, so
	// on Windows this becomes carriage return and line feed.
	stampa(quante, lunghezza, "\n");
	congeda();
	return 0;
}
