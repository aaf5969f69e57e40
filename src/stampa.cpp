// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "stampa.hpp"

#include "caso.hpp"
#include "frasi_sito.hpp"
#include "genera.hpp"
#include "ogni_classe.hpp"
#include "messaggi.hpp"
#include "piattaforma.hpp"
#include "regole_sito.hpp"
#include "uscita.hpp"

namespace {

// The start of a password that must hold every class, held until it is
// known to be kept.
char inizio[1 << 16];
// A password by a site's rules, drawn whole before it is written.
char del_sito[lunghezza_massima];
const bool custoditi = custodisci(inizio, sizeof inizio) &&
    custodisci(del_sito, sizeof del_sito);

} // namespace

void stampa(std::int32_t quante, std::int32_t lunghezza,
    std::string_view a_capo)
{
	for (std::int32_t i = 0; i < quante; i++) {
		// The characters as they come, many at a time: a call and a
		// copy for each run of them, not for each character.
		for (auto resta = static_cast<std::size_t>(lunghezza > 0 ? lunghezza : 0);
		     resta > 0;) {
			std::string_view pezzo = caratteri(resta);
			scrivi(pezzo);
			resta -= pezzo.size();
		}
		scrivi(a_capo);
	}
}

void stampa_ogni_classe(std::int32_t quante, std::int32_t lunghezza,
    unsigned richieste, std::string_view a_capo)
{
	for (std::int32_t i = 0; i < quante; i++) {
		ogni_classe(lunghezza, richieste, inizio, sizeof inizio,
		    [] { return genera(); },
		    [](std::string_view pezzo) { scrivi(pezzo); });
		scrivi(a_capo);
	}
}

void stampa_sito(std::int32_t quante, std::int32_t lunghezza,
    std::string_view a_capo)
{
	for (std::int32_t i = 0; i < quante; i++) {
		if (lunghezza > 0) {
			estrai(del_sito);
			scrivi(std::string_view(del_sito,
			    static_cast<std::size_t>(lunghezza)));
		}
		scrivi(a_capo);
	}
}

void stampa_frasi(std::int32_t quante, std::int32_t parole, elenco lista,
    std::string_view separatore, bool ogni_classe, std::string_view a_capo)
{
	for (std::int32_t i = 0; i < quante; i++) {
		frase(parole, lista, separatore, ogni_classe,
		    [](std::uint32_t n) { return sotto(n); },
		    [](std::string_view pezzo) { scrivi(pezzo); });
		scrivi(a_capo);
	}
}

void stampa_frasi_sito(std::int32_t quante, std::int32_t parole,
    std::string_view a_capo)
{
	for (std::int32_t i = 0; i < quante; i++) {
		if (parole > 0)
			scrivi(std::string_view(del_sito, estrai_frase(del_sito)));
		scrivi(a_capo);
	}
}

void congeda()
{
	svuota();
	dimentica_tutto();
	cancella_pila();
}

int fatto()
{
	congeda();
	trattieni(premere);
	return 0;
}
