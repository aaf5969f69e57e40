// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The command line's run: QUANTE passwords or passphrases for scripts, or
// the one that goes to the clipboard.
#include "comando.hpp"

#include <cstdint>
#include <limits>

#include "messaggi.hpp"
#include "piattaforma.hpp"
#include "risposta.hpp"
#include "scelte.hpp"
#include "stampa.hpp"
#include "uscita.hpp"

namespace {

// One number of the command line, by the rules of the dialogue's answers,
// between `da` and `fino`.
std::int32_t argomento(const char* nome, const char* a, std::int32_t da,
    std::int32_t fino = std::numeric_limits<std::int32_t>::max())
{
	risposta r = numero(a);
	if (r.e == esito::rifiutata)
		uso_citando(a, "%s deve essere un numero intero", nome);
	if (r.e != esito::numero || r.valore < da || r.valore > fino)
		uso_citando(a, "%s va da %d a %d", nome, static_cast<int>(da),
		    static_cast<int>(fino));
	return r.valore;
}

// The one password or passphrase on the clipboard instead of standard
// output: made in the output buffer, which holds it whole, handed to the
// system and wiped there; one line on standard error says so.
int copia(const letta& l, std::int32_t lunghezza)
{
	const scelte& s = l.s;
	// Bounded before it is made, so that it stays in the buffer.
	std::size_t massimo = static_cast<std::size_t>(lunghezza);
	if (s.m == modo::frase) {
		std::size_t parola = 0;
		for (std::string_view p : s.frase.lista)
			parola = p.size() > parola ? p.size() : parola;
		// A capital may take one byte more than its letter; a digit.
		massimo *= 2 * parola + s.frase.separatore.size() + 1;
	} else if (s.m == modo::frase_sito) {
		// Within the rules' longest length, in characters of ASCII.
		massimo = static_cast<std::size_t>(s.sito_piano.massimo);
	}
	if (massimo > massimo_appunti)
		uso("con -k al massimo %zu byte negli appunti", massimo_appunti);
	pronte(s, lunghezza);
	avverti_corte(s, lunghezza);
	if (s.entropia)
		annuncia(s, lunghezza);
	produci(s, 1, lunghezza, "");
	// Every copy of ours wiped before another process is started, which
	// would take them along: only the clipboard's own stays.
	per_gli_appunti(trattenuto());
	scarta();
	congeda();
	if (const char* perche = negli_appunti(l.secondi))
		fallisci("%s", perche);
	avvisa("%s copiata negli appunti, cancellata fra %d %s",
	    nomi_di(s).segreto, l.secondi,
	    l.secondi == 1 ? "secondo" : "secondi");
	return fatto();
}

} // namespace

int comando(const letta& l)
{
	const scelte& s = l.s;
	const char* quanti = nomi_di(s).quanti;
	if (l.resto == 1)
		uso("manca %s", quanti);
	if (l.resto > 2)
		uso_citando(l.numeri[2], "troppi argomenti");
	std::int32_t quante = argomento("QUANTE", l.numeri[0], 0);
	std::int32_t lunghezza =
	    argomento(quanti, l.numeri[1], minimo(s), massimo_possibile(s));
	if (l.appunti) {
		if (quante != 1)
			uso_citando(l.numeri[0], "con -k QUANTE deve essere 1");
		return copia(l, lunghezza);
	}

	// Warnings only once the command is known to run: a usage error is
	// one line.
	pronte(s, lunghezza);
	avverti_corte(s, lunghezza);
	if (s.entropia)
		annuncia(s, lunghezza);
	// The system's own line end: standard output stays in text mode, so
	// on Windows this becomes carriage return and line feed.
	produci(s, quante, lunghezza, "\n");
	return fatto();
}
