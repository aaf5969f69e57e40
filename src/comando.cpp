// SPDX-License-Identifier: ISC
// The command line: QUANTE CARATTERI for scripts, --help and --version.
#include "comando.hpp"

#include <cstdint>
#include <cstdio>
#include <string>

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

const char versione[] =
    "velmora " VELMORA_VERSIONE "\n"
    "Copyright (c) 2026 Officina Velmora\n"
    "Licenza ISC: software libero, senza alcuna garanzia.\n";

// What the user typed, fit to be quoted on a terminal: a byte that is not
// printable ASCII (an escape sequence, a broken character) shows as '?'.
std::string citato(const char* a)
{
	std::string s = "'";
	for (; *a; a++)
		s += *a >= ' ' && *a <= '~' ? *a : '?';
	return s + "'";
}

[[noreturn]] void uso(const std::string& cosa)
{
	avvisa((cosa + "; vedere 'velmora --help'").c_str());
	std::exit(2);
}

// One number of the command line, by the rules of the dialogue's answers,
// between `da` and the largest signed 32-bit integer.
std::int32_t argomento(const char* nome, const char* a, std::int32_t da)
{
	risposta r = numero(a);
	std::string limiti = std::string(nome) + " deve essere un numero da " +
	    std::to_string(da) + " a 2147483647: " + citato(a);
	if (r.e == esito::rifiutata)
		uso(std::string(nome) + " non e' un numero intero: " + citato(a));
	if (r.e != esito::numero || r.valore < da)
		uso(limiti);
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
	while (optind < argc && !negativo(argv[optind]) &&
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
			const char* w = argv[optind - 1];
			std::string nome = w[0] == '-' && w[1] == '-'
			    ? w
			    : std::string("-") + static_cast<char>(optopt);
			uso("opzione non valida: " + citato(nome.c_str()));
		}
		}
	}

	int resto = argc - optind;
	if (resto == 0)
		uso("mancano QUANTE e CARATTERI");
	if (resto == 1)
		uso("manca CARATTERI");
	if (resto > 2)
		uso("troppi argomenti: " + citato(argv[optind + 2]));
	std::int32_t quante = argomento("QUANTE", argv[optind], 0);
	std::int32_t lunghezza = argomento("CARATTERI", argv[optind + 1], minimo);

	// The system's own line end: standard output stays in text mode, so
	// on Windows this becomes carriage return and line feed.
	stampa(quante, lunghezza, "\n");
	congeda();
	return 0;
}
