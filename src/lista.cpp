// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "lista.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "piattaforma.hpp"
#include "regole.hpp"
#include "unicode.hpp"

namespace {

// The file, one byte more than allowed so that a larger one is told apart,
// and its words. Used only with -w: until then these pages are never
// touched and cost nothing.
char testo_lista[massimo_byte + 1];
std::string_view voci[massimo_parole];
std::uint32_t righe[massimo_parole];
// The words' indices in the order of their bytes, for the checks.
std::uint32_t ordine[massimo_parole];

// A dice line of the EFF and diceware lists: digits 1 to 6, then a tab.
// Returns the length of that prefix, or 0.
std::size_t dadi(std::string_view linea)
{
	std::size_t i = 0;
	while (i < linea.size() && linea[i] >= '1' && linea[i] <= '6')
		i++;
	return i > 0 && i < linea.size() && linea[i] == '\t' ? i + 1 : 0;
}

// What is wrong with one word as a person would read it, if anything.
difetto parola(std::string_view w, std::size_t riga)
{
	using namespace unicode;
	char32_t prima = 0;
	scrittura alfabeto = scrittura::altra;
	for (std::size_t i = 0; i < w.size();) {
		char32_t c = 0;
		std::size_t n = decodifica(da(w, i), c);
		if (n == 0)
			return {"byte non UTF-8", riga};
		// The ASCII space and the controls are named without a code.
		if (c == ' ')
			return {"parola con uno spazio", riga};
		genere g = genere_di(c);
		if (g == genere::controllo)
			return {"parola con un carattere di controllo", riga};
		const char* cosa = g == genere::spazio ? "parola con uno spazio"
		    : g == genere::invisibile          ? "carattere invisibile"
		    : g == genere::compatibilita       ? "forma speciale di un carattere"
		    : g == genere::non_nfc             ? "carattere doppione di un altro"
		                                       : nullptr;
		// A letter and its accent written apart look like the letter
		// written whole, and are other bytes.
		if (g == genere::segno)
			cosa = !prima                ? "segno combinante senza lettera"
			    : si_compone(prima, c) ? "lettera scomposta, salvare in NFC"
			                           : nullptr;
		// A Latin word with a Cyrillic a looks the same as the Latin
		// word.
		if (g == genere::minuscola || g == genere::maiuscola ||
		    g == genere::lettera) {
			scrittura s = scrittura_di(c);
			if (s != scrittura::altra && alfabeto != scrittura::altra &&
			    s != alfabeto)
				cosa = "parola che mescola alfabeti";
			else if (s != scrittura::altra)
				alfabeto = s;
		}
		if (cosa)
			return {cosa, riga, 0, 0, c};
		prima = c;
		i += n;
	}
	return {};
}

// The first repeated word among the `quante` words read so far, by the
// line of its second appearance, if any.
difetto ripetuta(std::size_t quante)
{
	// In the order of their bytes, a repeated word stands next to itself.
	for (std::uint32_t i = 0; i < quante; i++)
		ordine[i] = i;
	std::sort(ordine, ordine + quante, [](std::uint32_t a, std::uint32_t b) {
		return voci[a] < voci[b] || (voci[a] == voci[b] && a < b);
	});
	// Each run of equal words begins with its earliest line.
	difetto d;
	std::size_t gruppo = 0;
	for (std::size_t i = 1; i < quante; i++) {
		if (voci[ordine[i]] != voci[ordine[gruppo]])
			gruppo = i;
		else if (!d.cosa || righe[ordine[i]] < d.riga)
			d = {"parola ripetuta, come alla riga", righe[ordine[i]],
			    righe[ordine[gruppo]]};
	}
	return d;
}

} // namespace

bool carica(const char* nome, std::string_view& testo, bool& troppo)
{
	troppo = false;
	// Windows will not open a folder, and says only that access is denied.
	if (cartella(nome)) {
		errno = EISDIR;
		return false;
	}
	std::FILE* f = apri(nome);
	if (!f)
		return false;
	std::size_t n = std::fread(testo_lista, 1, sizeof testo_lista, f);
	bool errore = std::ferror(f) != 0;
	int causa = errno;
	std::fclose(f);
	if (errore) {
		errno = causa;
		return false;
	}
	troppo = n > massimo_byte;
	testo = std::string_view(testo_lista, n);
	return !troppo;
}

difetto giudica(std::string_view testo, elenco& lista)
{
	if (testo.starts_with("\xEF\xBB\xBF"))
		testo.remove_prefix(3);
	std::size_t quante = 0, riga = 0;
	// Whether the list is in the dice format, once its first word says.
	int diceware = -1;
	difetto d;
	while (!testo.empty() && !d.cosa) {
		riga++;
		std::size_t fine = testo.find('\n');
		std::string_view linea = unicode::primi(testo, fine);
		testo.remove_prefix(fine == testo.npos ? testo.size() : fine + 1);
		if (linea.ends_with('\r'))
			linea.remove_suffix(1);
		if (linea.empty())
			continue;
		std::size_t n = dadi(linea);
		if (diceware < 0)
			diceware = n > 0;
		if (diceware && !n)
			d = {"riga senza i dadi, come le altre", riga};
		else if (!diceware && n)
			d = {"riga coi dadi, a differenza delle altre", riga};
		else if (n == linea.size())
			d = {"riga coi dadi ma senza parola", riga};
		else if (d = parola(unicode::da(linea, n), riga); !d.cosa) {
			if (quante == massimo_parole)
				d = {"troppe parole: al massimo 65536", riga};
			else {
				voci[quante] = unicode::da(linea, n);
				righe[quante++] = static_cast<std::uint32_t>(riga);
			}
		}
	}
	// The fault named is the first in the file: a word repeated before
	// the line at fault comes first.
	if (difetto r = ripetuta(quante); r.cosa)
		return r;
	if (d.cosa)
		return d;
	if (quante < 2)
		return {"servono almeno 2 parole"};
	lista = elenco(voci, quante);
	return {};
}

std::span<const std::uint32_t> righe_della_lista()
{
	return std::span<const std::uint32_t>(righe, massimo_parole);
}

difetto accorda(elenco lista, std::span<const std::uint32_t> righe_,
    std::string_view separatore, bool ogni_classe)
{
	auto riga = [&](std::size_t i) -> std::size_t {
		return righe_.empty() ? 0 : righe_[i];
	};
	// A byte that is no ASCII letter or digit counts as a symbol.
	if (ogni_classe)
		for (char c : separatore)
			if (classe(c) != simbolo)
				return {"con -c, niente lettere o cifre nel separatore"};
	bool nel_separatore[256] = {};
	for (char c : separatore)
		nel_separatore[static_cast<unsigned char>(c)] = true;
	for (std::size_t i = 0; i < lista.size(); i++) {
		for (char c : lista[i])
			if (nel_separatore[static_cast<unsigned char>(c)])
				return {"parola col separatore", riga(i), 0, c};
		if (!ogni_classe)
			continue;
		using namespace unicode;
		bool minuscole = false;
		std::string_view w = lista[i];
		for (std::size_t k = 0; k < w.size();) {
			char32_t c = 0;
			std::size_t n = decodifica(da(w, k), c);
			k += n ? n : 1;
			genere g = genere_di(c);
			if (g == genere::maiuscola || g == genere::cifra)
				return {"con -c, solo parole minuscole senza cifre",
				    riga(i)};
			if (g != genere::minuscola)
				continue;
			minuscole = true;
			const capitale* m = capitale_di(c);
			if (!m || !m->maiuscola)
				return {"con -c, lettera senza maiuscola", riga(i), 0, 0, c};
			if (m->condivisa)
				return {"con -c, lettera con la maiuscola di un'altra",
				    riga(i), 0, 0, c};
		}
		if (!minuscole)
			return {"con -c, solo parole minuscole senza cifre", riga(i)};
	}
	if (separatore.empty()) {
		// In the order of their bytes, a word that begins others stands
		// just before the first of them.
		std::size_t n = lista.size();
		for (std::uint32_t i = 0; i < n; i++)
			ordine[i] = i;
		std::sort(ordine, ordine + n,
		    [&](std::uint32_t a, std::uint32_t b) {
			    return lista[a] < lista[b];
		    });
		for (std::size_t i = 1; i < n; i++) {
			std::string_view prima = lista[ordine[i - 1]];
			if (lista[ordine[i]].starts_with(prima))
				return {"comincia con la parola della riga",
				    riga(ordine[i]), riga(ordine[i - 1])};
		}
	}
	return {};
}
