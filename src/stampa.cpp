// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "stampa.hpp"

#include "genera.hpp"
#include "uscita.hpp"

void stampa(std::int32_t quante, std::int32_t lunghezza,
    std::string_view a_capo)
{
	for (std::int32_t i = 0; i < quante; i++) {
		for (std::int32_t j = 0; j < lunghezza; j++)
			scrivi(static_cast<char>(genera()));
		scrivi(a_capo);
	}
}

void congeda()
{
	svuota();
	dimentica();
	cancella_pila();
}
