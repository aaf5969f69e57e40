// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "lista.hpp"

#include <algorithm>
#include <cerrno>

#include "alfabeto.hpp"
#include "piattaforma.hpp"
#include "unicode.hpp"

namespace {

// The file, one byte more than allowed so that a larger one is told apart,
// and its words. Used only with -w: until then these pages are never
// touched and cost nothing.
char testo_lista[massimo_byte + 1];
std::string_view voci[massimo_parole];
std::uint32_t righe[massimo_parole];
// The words' indices in the order of their bytes, for the checks; and the
// words met so far that begin the present one, each with the earliest
// line among them.
std::uint32_t ordine[massimo_parole];
struct inizio {
	std::uint32_t parola, prima;
} inizi[massimo_parole];

// A dice line of the EFF and diceware lists: digits 1 to 6, then a tab or
// a space (Debian's German diceware list). Returns the length of that
// prefix, or 0.
std::size_t dadi(std::string_view linea)
{
	std::size_t i = 0;
	while (i < linea.size() && linea[i] >= '1' && linea[i] <= '6')
		i++;
	return i > 0 && i < linea.size() && (linea[i] == '\t' || linea[i] == ' ')
	    ? i + 1
	    : 0;
}

// What is wrong with one word as a person would read it, if anything; its
// script, if it has Latin, Greek or Cyrillic letters, in `alfabeto`.
difetto parola(std::string_view w, std::size_t riga, unicode::scrittura& alfabeto)
{
	using namespace unicode;
	alfabeto = scrittura::altra;
	for (std::size_t i = 0; i < w.size();) {
		char32_t c = 0;
		std::size_t n = decodifica(unicode::da(w, i), c);
		if (n == 0)
			return {"byte non UTF-8, salvarla come UTF-8", riga};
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
		    : g == genere::segno && i == 0     ? "segno combinante senza lettera"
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
		i += n;
	}
	// Written otherwise than its NFC, the word looks the same as its NFC
	// and is other bytes.
	char32_t c = 0;
	nfc forma = in_nfc(w, c);
	const char* cosa = forma == nfc::si ? nullptr
	    : forma == nfc::scomposta       ? "lettera scomposta, salvare in NFC"
	    : forma == nfc::ordine          ? "segni fuori ordine, salvare in NFC"
	                                    : "troppi segni su una lettera";
	if (forma == nfc::lunga)
		c = 0;
	return cosa ? difetto{cosa, riga, 0, 0, c} : difetto{};
}

// The options a list is judged with.
struct opzioni {
	bool nel_separatore[256];
	bool ogni_classe, senza_separatore;
};

opzioni opzioni_di(std::string_view separatore, bool ogni_classe)
{
	opzioni o = {{}, ogni_classe, separatore.empty()};
	for (char c : separatore)
		o.nel_separatore[static_cast<unsigned char>(c)] = true;
	return o;
}

// What is wrong with one word for -c, if anything.
difetto per_ogni_classe(std::string_view w, std::size_t riga)
{
	using namespace unicode;
	char32_t senza_maiuscole = 0;
	bool minuscole = false;
	for (std::size_t k = 0; k < w.size();) {
		char32_t c = 0;
		std::size_t n = decodifica(unicode::da(w, k), c);
		k += n ? n : 1;
		genere g = genere_di(c);
		if (g == genere::maiuscola)
			return {"con -c, niente maiuscole (le mette -c)",
			    riga, 0, 0, c};
		if (g == genere::cifra)
			return {"con -c, niente cifre (la mette -c)",
			    riga, 0, 0, c};
		if (g == genere::lettera && !senza_maiuscole)
			senza_maiuscole = c;
		if (g != genere::minuscola)
			continue;
		minuscole = true;
		const capitale* m = capitale_di(c);
		if (!m || !m->maiuscola)
			return {"con -c, lettera senza maiuscola sua", riga, 0, 0, c};
		if (m->condivisa)
			return {"con -c, maiuscola di un'altra lettera", riga, 0,
			    0, c};
	}
	if (minuscole)
		return {};
	if (senza_maiuscole)
		return {"con -c, scrittura senza maiuscole",
		    riga, 0, 0, senza_maiuscole};
	return {"con -c, parola senza lettere", riga};
}

// What is wrong with one word for the separator and -c, if anything.
difetto con_le_opzioni(std::string_view w, std::size_t riga, const opzioni& o)
{
	for (char c : w)
		if (o.nel_separatore[static_cast<unsigned char>(c)])
			return {"parola col separatore, da cambiare con -S", riga, 0, c};
	return o.ogni_classe ? per_ogni_classe(w, riga) : difetto{};
}

// The first fault between two words of `parole`: a word repeated, or with
// `senza_separatore` a word that begins another. The line of each word is
// in `linee`, or is its place in the list when there is none. The fault is
// named at the later line of the two, so that the first in the file is
// the one named.
difetto incontri(elenco parole, const std::uint32_t* linee, bool senza_separatore)
{
	auto riga = [&](std::uint32_t i) -> std::size_t {
		return linee ? linee[i] : i + 1;
	};
	// In the order of their bytes, a repeated word stands next to itself,
	// its earliest line first, and the words that begin a word stand
	// before it, each beginning the next.
	std::size_t n = parole.size();
	for (std::uint32_t i = 0; i < n; i++)
		ordine[i] = i;
	std::sort(ordine, ordine + n, [&](std::uint32_t a, std::uint32_t b) {
		return parole[a] < parole[b] || (parole[a] == parole[b] && a < b);
	});
	difetto d;
	auto prendi = [&](difetto e) {
		if (!d.cosa || e.riga < d.riga)
			d = e;
	};
	std::size_t pila = 0, gruppo = 0;
	for (std::size_t k = 0; k < n; k++) {
		std::uint32_t i = ordine[k];
		if (k > 0 && parole[i] == parole[ordine[gruppo]]) {
			prendi({"parola ripetuta, come alla riga", riga(i),
			    riga(ordine[gruppo])});
			continue;
		}
		gruppo = k;
		if (!senza_separatore)
			continue;
		while (pila > 0 && !parole[i].starts_with(parole[inizi[pila - 1].parola]))
			pila--;
		std::uint32_t prima = i;
		if (pila > 0) {
			prima = inizi[pila - 1].prima;
			if (riga(prima) < riga(i))
				prendi({"senza separatore, comincia con la riga",
				    riga(i), riga(prima)});
			else
				prendi({"senza separatore, inizio della riga",
				    riga(prima), riga(i)});
			if (riga(i) < riga(prima))
				prima = i;
		}
		inizi[pila++] = {i, prima};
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
	std::size_t n = 0;
	if (!leggi_file(nome, testo_lista, sizeof testo_lista, n))
		return false;
	troppo = n > massimo_byte;
	testo = std::string_view(testo_lista, n);
	return !troppo;
}

difetto giudica(std::string_view testo, std::string_view separatore,
    bool ogni_classe, elenco& lista)
{
	if (testo.starts_with("\xEF\xBB\xBF"))
		testo.remove_prefix(3);
	// Notepad's "Unicode", and PowerShell's text, is UTF-16 with its
	// byte-order mark: every word of it would be bytes that are no UTF-8.
	if (testo.starts_with("\xFF\xFE") || testo.starts_with("\xFE\xFF"))
		return {"in UTF-16, salvarla come UTF-8"};
	const opzioni o = opzioni_di(separatore, ogni_classe);
	std::size_t quante = 0, riga = 0;
	// Whether the list is in the dice format, once its first word says;
	// the script of the list, once a word says, and that word's line.
	int diceware = -1;
	unicode::scrittura alfabeto = unicode::scrittura::altra, questo;
	std::size_t riga_alfabeto = 0;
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
		std::string_view w = unicode::da(linea, n);
		if (diceware < 0)
			diceware = n > 0;
		if (diceware && !n)
			d = {"riga senza i dadi, come le altre", riga};
		else if (!diceware && n)
			d = {"riga coi dadi, a differenza delle altre", riga};
		else if (w.empty())
			d = {"riga coi dadi ma senza parola", riga};
		else if (d = parola(w, riga, questo); d.cosa)
			break;
		// A Latin word beside a Cyrillic one may look the same.
		else if (questo != unicode::scrittura::altra &&
		    alfabeto != unicode::scrittura::altra && questo != alfabeto)
			d = {"alfabeto diverso da quello della riga", riga,
			    riga_alfabeto};
		else if (d = con_le_opzioni(w, riga, o); d.cosa)
			break;
		else if (quante == massimo_parole)
			d = {"troppe parole: al massimo", riga, 0, 0, 0, massimo_parole};
		else {
			if (alfabeto == unicode::scrittura::altra &&
			    questo != unicode::scrittura::altra) {
				alfabeto = questo;
				riga_alfabeto = riga;
			}
			voci[quante] = w;
			righe[quante++] = static_cast<std::uint32_t>(riga);
		}
	}
	// The fault named is the first in the file: one between two words
	// before the line at fault comes first.
	difetto r = incontri(elenco(voci, quante), righe, o.senza_separatore);
	if (r.cosa)
		return r;
	if (d.cosa)
		return d;
	if (quante < 2)
		return {"servono almeno 2 parole"};
	lista = elenco(voci, quante);
	return {};
}

difetto accorda(elenco lista, std::string_view separatore, bool ogni_classe)
{
	// A byte that is no ASCII letter or digit counts as a symbol.
	if (ogni_classe)
		for (char c : separatore)
			if (classe(c) != simbolo)
				return {"con -c, niente lettere o cifre nel separatore"};
	const opzioni o = opzioni_di(separatore, ogni_classe);
	for (std::size_t i = 0; i < lista.size(); i++)
		if (difetto d = con_le_opzioni(lista[i], i + 1, o); d.cosa)
			return d;
	return o.senza_separatore ? incontri(lista, nullptr, true) : difetto{};
}
