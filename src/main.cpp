// SPDX-License-Identifier: ISC
// Velmora: the dialogue with the user, from the banner to the closing key.

#include <cstdint>
#include <cstdio>

#include "genera.hpp"
#include "ingresso.hpp"
#include "piattaforma.hpp"
#include "risposta.hpp"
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
		case esito::fine:
			fallisci("input terminato prima della risposta");
		}
	}
}

} // namespace

int main()
{
	proteggi();

	char riga[sizeof banner + sizeof versione];
	std::snprintf(riga, sizeof riga, banner, versione);
	scrivi(riga);
	scrivi("Velmora - Generatore casuale di password\n\r");

	std::int32_t quante = chiedi("Quante password ? : ");
	std::int32_t lunghezza = chiedi("Quanti caratteri (min 8) : ");
	scrivi("\n\r");

	// Characters stream out through the output buffer: memory stays the
	// same whatever the count and the length.
	for (std::int32_t i = 0; i < quante; i++) {
		for (std::int32_t j = 0; j < lunghezza; j++)
			scrivi(static_cast<char>(genera()));
		scrivi("\n\r");
	}

	scrivi("\n\rPremere un tasto ");
	svuota();
	// The wait may last as long as the user is away: by then no copy of
	// a password or of the random bytes behind it is left in memory.
	dimentica();
	cancella_pila();
	tasto();
	return 0;
}
