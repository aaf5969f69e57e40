// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The dialogue with a person at the console, from the banner to the closing
// key.
#include "dialogo.hpp"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "ingresso.hpp"
#include "messaggi.hpp"
#include "piattaforma.hpp"
#include "risposta.hpp"
#include "scelte.hpp"
#include "stampa.hpp"
#include "uscita.hpp"

namespace {

// From the build, which takes it from the one place it is written.
const char versione[] = VELMORA_VERSIONE;
const char banner[] = "(c) Officina Velmora, Ferrara - versione %s\n\r";

// Asks until the answer is a whole number. Every refused answer has
// consumed input, so the loop always moves on or reaches the end of input.
std::int32_t chiedi(const char* domanda)
{
	for (;;) {
		scrivi(domanda);
		svuota();
		risposta r = leggi(prossimo);
		switch (r.e) {
		case esito::numero:
			return r.valore;
		case esito::rifiutata:
			scrivi("Valore non valido: inserire un numero intero.\n\r");
			break;
		case esito::fuori:
			scrivi("Numero fuori intervallo: inserire un intero da "
			       "-2147483648 a 2147483647.\n\r");
			break;
		case esito::fine:
			fallisci("input terminato prima della risposta");
		}
	}
}

} // namespace

int dialogo(const scelte& s)
{
	char intestazione[sizeof banner + sizeof versione];
	std::snprintf(intestazione, sizeof intestazione, banner, versione);
	scrivi(intestazione);
	scrivi("Velmora - Generatore casuale di password\n\r");

	std::int32_t almeno = minimo(s), al_piu = massimo_possibile(s);
	bool aperto = al_piu == std::numeric_limits<std::int32_t>::max();
	const nomi n = nomi_di(s);
	const char* unita = n.unita;
	char domanda[40];
	// A site's rules name the range of lengths they allow.
	if (di_sito(s.m) && !aperto)
		std::snprintf(domanda, sizeof domanda, "%s (da %d a %d) : ",
		    n.domanda, static_cast<int>(almeno), static_cast<int>(al_piu));
	else
		std::snprintf(domanda, sizeof domanda, "%s (min %d) : ",
		    n.domanda, static_cast<int>(almeno));
	std::int32_t quante = chiedi("Quante password ? : ");
	std::int32_t lunghezza = chiedi(domanda);
	// No password of that length holds a character of every class, or
	// keeps a site's rules, or no passphrase of so many words reaches
	// their floor: it is asked for again, since drawing one would never
	// end.
	for (std::int32_t possibili = minimo_possibile(s);
	     quante > 0 && lunghezza > 0 &&
	     (lunghezza < possibili || lunghezza > al_piu);) {
		char detto[80];
		if (di_sito(s.m) && !aperto)
			std::snprintf(detto, sizeof detto,
			    "Queste regole ammettono da %d a %d %s.\n\r",
			    static_cast<int>(possibili), static_cast<int>(al_piu),
			    unita);
		else if (di_sito(s.m))
			std::snprintf(detto, sizeof detto,
			    "Queste regole ammettono almeno %d %s.\n\r",
			    static_cast<int>(possibili), unita);
		else
			std::snprintf(detto, sizeof detto,
			    "Con -c servono almeno %d caratteri, uno per classe.\n\r",
			    static_cast<int>(possibili));
		scrivi(detto);
		lunghezza = chiedi(domanda);
	}
	if (quante > 0 && lunghezza > 0) {
		// The passwords are made as asked, but the user hears, apart
		// from them, that the minimum the question announced was not
		// met.
		if (lunghezza < almeno)
			avvisa("attenzione: le %s di meno di %d %s sono deboli",
			    n.segreto,
			    static_cast<int>(almeno), unita);
		pronte(s, lunghezza);
		avverti_corte(s, lunghezza);
		if (s.entropia)
			annuncia(s, lunghezza);
	}
	scrivi("\n\r");

	produci(s, quante, lunghezza, "\n\r");
	scrivi(premere);
	// The wait may last as long as the user is away: by then no copy of
	// a password or of the random bytes behind it is left in memory.
	congeda();
	tasto();
	return 0;
}
