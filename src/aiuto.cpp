// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "aiuto.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "opzioni.hpp"
#include "parole.hpp"
#include "alfabeto.hpp"
#include "scelte.hpp"
#include "uscita.hpp"

// The examples quote as the user's shell does: cmd knows no apostrophes.
#ifdef _WIN32
#define Q "\""
#else
// Elsewhere the shell's single quotes keep the symbols inside one argument and unexpanded, and two
// of them, as in -s '', pass an empty argument.
#define Q "'"
#endif

namespace {

// Writes what a printf format makes of its arguments.
[[COME_PRINTF(1, 2)]] void scrivif(const char* formato, ...)
{
	// Any text longer than 1023 characters is cut to what fits here; no line of the help comes
	// near that.
	char testo[1024];
	std::va_list a;
	va_start(a, formato);
	int n = std::vsnprintf(testo, sizeof testo, formato, a);
	va_end(a);
	// vsnprintf returns the length the whole text would have had, so n may exceed the buffer and
	// is clamped to the 1023 characters actually stored; a negative n (an encoding error) or an
	// empty text writes nothing.
	if (n > 0)
		scrivi(std::string_view(testo,
		    std::min(static_cast<std::size_t>(n), sizeof testo - 1)));
}

// A figure to `cifre` decimals, with the decimal comma of Italian.
struct decimale {
	// Room for 31 characters and the terminator; a longer figure would be cut short.
	char s[32];
	decimale(double x, int cifre)
	{
		// For example x = 6.0661 with cifre = 2 gives "6.07", which the loop below turns into
		// "6,07"; every '.' is replaced, and "%f" makes at most one.
		std::snprintf(s, sizeof s, "%.*f", cifre, x);
		for (char* c = s; *c; c++)
			if (*c == '.')
				*c = ',';
	}
};

// One example: the command, and what it makes in the column beside it.
void esempio(const char* comando, const char* cosa)
{
	// The command is padded to 31 columns so that the descriptions line up; a command of 31
	// characters or more would run straight into its description.
	scrivif("  %-31s%s\n", comando, cosa);
}

} // namespace

// Every figure is worked out from what it tells of, so that it follows the
// constants and the list: the alphabet's size and bits, the list's size,
// the bits of a word, the fewest words and the words for 64, 80 and 100
// bits, which are also the table's rows and the examples' counts.
void aiuto()
{
	// The default alphabet: 26 lowercase, 26 uppercase, 10 digits and the 5 default symbols, so
	// alfabeto.n is 67.
	const insieme alfabeto = componi(simboli_di_sempre, "");
	// Options for passphrases from the Italian list, so that minimo() and the entropy below count
	// words of that list rather than characters.
	scelte frasi;
	frasi.m = modo::frase;
	frasi.frase.lista = italiane();
	const std::size_t n = frasi.frase.lista.size();
	// Default-constructed options, so this is the fewest characters a default password may have;
	// the help quotes it as the lower bound of CARATTERI and of --site lengths.
	const int caratteri = minimo(scelte{});
	// The rows of the table of words: the fewest, then the fewest for 64,
	// 80 and 100 bits, each more than the row before.
	int parole[4] = {minimo(frasi)};
	// The targets of rows 1 to 3; row 0 is the fewest words accepted, whatever bits they give.
	const int voluti[] = {64, 80, 100};
	for (int i = 1; i < 4; i++) {
		int k = 1;
		// k grows until k words reach the target; with a list of 4096 words (12 bits each), 64
		// bits needs 6 words (72, since 5 give only 60), 80 needs 7 (84) and 100 needs 9 (108).
		while (entropia_frase(n, k, false) < voluti[i - 1])
			k++;
		// When the fewest words already reach a target, or two targets need the same k, the row
		// takes one word more than the row before, so the four rows stay distinct and increasing.
		parole[i] = std::max(k, parole[i - 1] + 1);
	}
	// Each character takes two bytes, a space and itself, and sizeof counts the terminator, so
	// "#$%&@" (sizeof 6) gets 12 bytes for its 10 of text and the final terminator.
	char simboli[2 * sizeof simboli_di_sempre] = "";
	char confusi[2 * sizeof ambigui] = "";
	// Each snprintf of size 3 writes the pair and a terminator, which the next pair overwrites;
	// the result is " # $ % & @".
	for (std::size_t i = 0; simboli_di_sempre[i]; i++)
		std::snprintf(simboli + 2 * i, 3, " %c", simboli_di_sempre[i]);
	for (std::size_t i = 0; ambigui[i]; i++)
		std::snprintf(confusi + 2 * i, 3, " %c", ambigui[i]);

	scrivi("Uso: velmora [OPZIONI]\n"
	       "     velmora [OPZIONI] QUANTE CARATTERI\n"
	       "     velmora -p [OPZIONI] QUANTE PAROLE\n"
	       "     velmora -P [OPZIONI] QUANTE GRUPPI\n"
	       "     velmora -k[SECONDI] [OPZIONI] 1 CARATTERI|PAROLE|GRUPPI\n"
	       "     velmora --site SITO|--rules REGOLE [-p|-P] [OPZIONI] "
	       "[QUANTE N]\n"
	       "     velmora --help | --version\n"
	       "\n"
	       "Genera password casuali con il generatore casuale del sistema. "
	       "Ogni\n"
	       "carattere viene estratto in modo indipendente e uniforme "
	       "dall'alfabeto:\n");
	// Prints 67 and then the symbols as spaced above, after "0-9".
	scrivif("di norma %zu caratteri, a-z A-Z 0-9%s. Con -p genera invece\n",
	    alfabeto.n, simboli);
	scrivif("passphrase, parole estratte in modo indipendente e uniforme da "
	        "una\n"
	        "lista di %zu parole italiane comuni, unite da un separatore.\n",
	    n);
	scrivi("\n"
	       "Senza QUANTE e CARATTERI funziona in modo interattivo, con le "
	       "opzioni\n"
	       "date: chiede quante password e di quanti caratteri (o parole), "
	       "le\n"
	       "mostra e aspetta un tasto prima di chiudersi.\n"
	       "\n"
	       "Con QUANTE e CARATTERI, per script e pipe: scrive QUANTE "
	       "password di\n"
	       "CARATTERI caratteri (o passphrase di PAROLE parole), una per "
	       "riga, e\n");
	// QUANTE is bounded by the largest 32-bit signed integer, 2147483647, the type the command
	// line reads it into.
	scrivif("nient'altro, e non legge lo standard input. QUANTE va da 0 a\n"
	        "%d, CARATTERI da %d, PAROLE da quante ne servono per "
	        "l'entropia\n"
	        "di %d caratteri (%d con la lista italiana). Su Windows, in una "
	        "finestra\n",
	    std::numeric_limits<std::int32_t>::max(), caratteri, caratteri,
	    parole[0]);
	scrivi("di console tutta sua (dalla finestra Esegui o da un "
	       "collegamento),\n"
	       "aspetta un tasto prima di chiudersi.\n"
	       "\n"
	       "Opzioni:\n");
	scrivif("  -s, --symbols=SIMBOLI    i simboli al posto di %s: segni "
	        "ASCII\n",
	    simboli_di_sempre);
	scrivi("                           stampabili, non lettere, cifre o "
	       "spazi;\n"
	       "                           vuoto per nessun simbolo\n"
	       "  -x, --exclude=CARATTERI  caratteri da non estrarre mai\n"
	       "  -B, --no-ambiguous       niente caratteri che si confondono a\n");
	scrivif("                           leggerli o a batterli:%s\n", confusi);
	scrivi("  -c, --every-class        in ogni password almeno un carattere "
	       "di ogni\n"
	       "                           classe rimasta (minuscole, maiuscole, "
	       "cifre,\n"
	       "                           simboli); le password restano "
	       "uniformi fra\n"
	       "                           tutte quelle che la rispettano. Con "
	       "-p, una\n"
	       "                           parola a caso in maiuscolo e una "
	       "cifra a caso\n"
	       "                           dopo una parola a caso\n"
	       "  -e, --entropy            prima dell'output, sullo standard "
	       "error:\n"
	       "                           quanti caratteri (o parole) ha "
	       "l'alfabeto (o\n"
	       "                           la lista) e quanti bit di entropia ha "
	       "una\n"
	       "                           password (o passphrase)\n"
	       "  -p, --passphrase         passphrase al posto delle password\n"
	       "  -P, --spoken             password da dire: gruppi di due "
	       "sillabe\n"
	       "                           italiane (consonante di "
	       "bcdfglmnprstvz e\n");
	// gruppi() is called twice: once for the count of groups, once for its log2, shown to two
	// decimals with a comma.
	scrivif("                           vocale), %zu gruppi, circa %s bit\n",
	    gruppi().size(),
	    decimale(log2_di(static_cast<double>(gruppi().size())), 2).s);
	scrivi("                           ciascuno; come -p, ma non con -w\n"
	       "  -S, --separator=SEP      con -p, il testo fra le parole, di "
	       "norma -:\n"
	       "                           ASCII stampabile o spazi; vuoto per "
	       "nessuno\n"
	       "  -w, --wordlist=FILE      con -p, le parole di FILE (UTF-8, una "
	       "per\n"
	       "                           riga) al posto della lista italiana\n"
	       "  -k, --clipboard[=SECONDI]\n"
	       "                           la sola password (o passphrase) "
	       "negli\n"
	       "                           appunti invece che sullo standard "
	       "output,\n"
	       "                           segnata come segreta dove il sistema "
	       "lo\n"
	       "                           permette; cancellata dopo SECONDI (di "
	       "norma\n");
	// A default-constructed letta holds the clipboard's default seconds, so the help follows it.
	scrivif("                           %d, da 1 a %d) se ancora negli "
	        "appunti\n",
	    letta{}.secondi, massimo_secondi);
	scrivi("      --site=SITO          le regole delle password di SITO (un "
	       "nome o\n"
	       "                           un indirizzo web) dalla raccolta dei "
	       "browser:\n"
	       "                           caratteri, classi obbligatorie, "
	       "ripetizioni,\n"
	       "                           lunghezze; tutte le password che "
	       "ammettono\n"
	       "                           sono ugualmente probabili. CARATTERI "
	       "entro le\n");
	scrivif("                           loro lunghezze, da %d se ci arrivano. "
	        "Con -x,\n",
	    caratteri);
	scrivi("                           -B, -e, -k; non con -s, -c. Con -p o -P,\n"
	       "                           parole (o gruppi) scritte come nella "
	       "lista\n"
	       "                           o in maiuscolo, unite da una cifra o "
	       "un\n"
	       "                           simbolo ammesso (o -S); N da quante "
	       "ne\n"
	       "                           servono per l'entropia di 8 "
	       "caratteri\n"
	       "      --rules=REGOLE       le stesse regole scritte nella loro "
	       "lingua\n"
	       "                           (l'attributo passwordrules), per un "
	       "sito che\n"
	       "                           la raccolta non ha\n"
	       "  -h, --help, /?           mostra questo aiuto ed esce\n"
	       "  -V, --version            mostra la versione ed esce\n"
	       "\n");
	// The bits of one word of the Italian list, quoted to two decimals below.
	const double bit_parola = log2_di(static_cast<double>(n));
	scrivif("Con l'alfabeto di norma ogni carattere vale circa %s bit di "
	        "entropia\n",
	    decimale(log2_di(static_cast<double>(alfabeto.n)), 2).s);
	scrivif("(log2 di %zu), con la lista italiana ogni parola circa %s (log2 "
	        "di %zu):\n",
	    alfabeto.n, decimale(bit_parola, 2).s, n);
	// Each row pairs a password length with the words of the same row of parole: with 67
	// characters, 8 give 48,5 bits, 12 give 72,8, 16 give 97,1 and 20 give 121,3.
	const int lunghezze[] = {8, 12, 16, 20};
	for (int i = 0; i < 4; i++)
		scrivif("%4d caratteri %6s bit       %2d parole %6s bit\n",
		    lunghezze[i],
		    decimale(entropia(alfabeto, lunghezze[i], false), 1).s,
		    parole[i], decimale(entropia_frase(n, parole[i], false), 1).s);
	scrivi("\n"
	       "Stato d'uscita:\n"
	       "  0  nessun errore\n"
	       "  1  errore: generatore casuale del sistema non disponibile, "
	       "scrittura\n"
	       "     o lettura non riuscita, input terminato prima della "
	       "risposta,\n"
	       "     appunti non disponibili\n"
	       "  2  riga di comando errata, lista di parole non valida, sito\n"
	       "     sconosciuto o regole non valide\n"
	       "\n"
	       "Esempi:\n");
	// The commands built with snprintf below are far shorter than 64 bytes.
	char comando[64];
	esempio("velmora 5 20", "cinque password di 20 caratteri");
	esempio("velmora -s " Q Q " 1 16", "solo lettere e cifre");
	esempio("velmora -c -s " Q "!-_." Q " 1 12",
	    "ogni classe, con i simboli ! - _ .");
	esempio("velmora -B -s " Q Q " -e 1 20", "da leggere ad alta voce o a mano");
	// The passphrase example uses the words for 64 bits, the second row of the table.
	std::snprintf(comando, sizeof comando, "velmora -p 1 %d", parole[1]);
	char cosa[64];
	std::snprintf(cosa, sizeof cosa, "una passphrase di %d parole", parole[1]);
	esempio(comando, cosa);
	// With -c the example uses the fewest words the Italian list allows, the first row of the
	// table.
	std::snprintf(comando, sizeof comando, "velmora -p -c -S . 1 %d",
	    parole[0]);
	esempio(comando, "con maiuscola, cifra e simbolo");
	esempio("velmora -p -w mie.txt 1 8", "con le parole di mie.txt");
	esempio("velmora -P 1 4", "da dire al telefono: bafe-tiro-maku-zeno");
	esempio("velmora -k 1 16", "negli appunti, per un modulo web");
	esempio("velmora --site poste.it 1 16", "con le regole di poste.it");
	esempio("velmora -p --site dkb.de 1 4", "passphrase per dkb.de");
	// Written whole, with no description beside it: the command is longer than the 31 columns that
	// esempio() pads to.
	scrivi("  velmora --rules " Q "required: upper; required: digit; "
	       "allowed: lower" Q " 1 12\n");
	esempio("velmora -p", "passphrase in modo interattivo");
}

// The version of the package, which names a snapshot as such, and the
// commit it was built from.
const char versione[] =
    "velmora " VELMORA_PACCHETTO "\n"
    "commit " VELMORA_COMMIT "\n"
    "Copyright (c) 2026 Officina Velmora\n"
    "Licenza ISC: software libero, senza alcuna garanzia.\n";
