// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "sito.hpp"

#include <cstdio>
#include <cstring>

#include "unicode.hpp"

namespace {

// Whitespace as the browsers take it between the words of the language.
bool bianco(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' ||
	    c == '\v';
}

bool stampabile(char c)
{
	return c >= ' ' && c <= '~';
}

char minuscolo(char c)
{
	return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool lettera(char c)
{
	c = minuscolo(c);
	return (c >= 'a' && c <= 'z') || c == '-';
}

// The name of the language at t, n bytes long, in any letter case: the
// caller then refuses a name written otherwise than in small letters.
bool nome_uguale(const char* t, std::size_t n, const char* nome)
{
	if (std::strlen(nome) != n)
		return false;
	for (std::size_t i = 0; i < n; i++)
		if (minuscolo(t[i]) != nome[i])
			return false;
	return true;
}

// Where the name at t, n bytes long, has a capital letter, or n for none.
std::size_t maiuscola(const char* t, std::size_t n)
{
	std::size_t i = 0;
	while (i < n && minuscolo(t[i]) == t[i])
		i++;
	return i;
}

// The characters from `da` to `a`, both included.
void intervallo(caratteri_ascii& s, char da, char a)
{
	for (char c = da; c <= a; c++)
		metti(s, static_cast<unsigned char>(c));
}

// A class named in the language. `unicode` holds every character, but a
// password is made of printable ASCII alone, which any keyboard and form
// take the same way: it gives the same characters as ascii-printable.
bool classe_nominata(const char* t, std::size_t n, caratteri_ascii& s)
{
	if (nome_uguale(t, n, "upper"))
		intervallo(s, 'A', 'Z');
	else if (nome_uguale(t, n, "lower"))
		intervallo(s, 'a', 'z');
	else if (nome_uguale(t, n, "digit"))
		intervallo(s, '0', '9');
	else if (nome_uguale(t, n, "special")) {
		for (char c = ' '; c <= '~'; c++)
			if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
			        (c >= '0' && c <= '9')))
				metti(s, static_cast<unsigned char>(c));
	} else if (nome_uguale(t, n, "ascii-printable") ||
	    nome_uguale(t, n, "unicode"))
		intervallo(s, ' ', '~');
	else
		return false;
	return true;
}

struct lettore {
	const char* t;
	std::size_t i;
	errore_regola e;

	void salta()
	{
		while (bianco(t[i]))
			i++;
	}
	bool sbaglia(const char* cosa, std::size_t dove)
	{
		e = {cosa, dove};
		return false;
	}
};

// A class in brackets at l.i: printable ASCII, '-' only first, and a ']'
// of the class only last, just before the one that closes it.
bool classe_scritta(lettore& l, caratteri_ascii& s)
{
	std::size_t inizio = l.i++;
	bool vuota = true;
	if (l.t[l.i] == '-') {
		metti(s, '-');
		l.i++;
		vuota = false;
	}
	for (;;) {
		char c = l.t[l.i];
		if (c == '\0')
			return l.sbaglia("classe non chiusa da ']'", inizio);
		if (c == ']') {
			if (l.t[l.i + 1] == ']') {
				metti(s, ']');
				l.i += 2;
				return true;
			}
			if (vuota)
				return l.sbaglia("classe vuota", inizio);
			l.i++;
			return true;
		}
		if (c == '-')
			return l.sbaglia("'-' solo all'inizio di una classe", l.i);
		if (!stampabile(c))
			return l.sbaglia("carattere non ASCII stampabile", l.i);
		metti(s, static_cast<unsigned char>(c));
		vuota = false;
		l.i++;
	}
}

// The classes of a required or allowed property, separated by commas, all
// into s.
bool classi(lettore& l, caratteri_ascii& s)
{
	for (;;) {
		if (l.t[l.i] == '[') {
			if (!classe_scritta(l, s))
				return false;
		} else {
			std::size_t inizio = l.i;
			while (lettera(l.t[l.i]))
				l.i++;
			if (l.i == inizio)
				return l.sbaglia("manca una classe", inizio);
			if (!classe_nominata(l.t + inizio, l.i - inizio, s))
				return l.sbaglia("classe sconosciuta", inizio);
			// The browsers know a name in small letters alone: the
			// class would not be the site's.
			std::size_t m = maiuscola(l.t + inizio, l.i - inizio);
			if (m < l.i - inizio)
				return l.sbaglia("nome di classe da scrivere in minuscolo",
				    inizio + m);
		}
		l.salta();
		if (l.t[l.i] != ',')
			return true;
		l.i++;
		l.salta();
	}
}

// A whole number from 0 to 2147483647.
bool leggi_valore(lettore& l, std::int32_t& n)
{
	std::size_t inizio = l.i;
	std::int64_t v = 0;
	for (; l.t[l.i] >= '0' && l.t[l.i] <= '9'; l.i++) {
		v = v * 10 + (l.t[l.i] - '0');
		if (v > 2147483647)
			return l.sbaglia("numero troppo grande", inizio);
	}
	if (l.i == inizio || lettera(l.t[l.i]) || l.t[l.i] == '.')
		return l.sbaglia("numero non valido", inizio);
	n = static_cast<std::int32_t>(v);
	return true;
}

// One property at l.i, up to its value's end.
bool proprieta(lettore& l, regola& r, std::size_t (&dove)[3])
{
	std::size_t inizio = l.i;
	while (lettera(l.t[l.i]))
		l.i++;
	std::size_t n = l.i - inizio;
	const char* nome = l.t + inizio;
	if (n == 0)
		return l.sbaglia(l.t[l.i] == ';' ? "proprietà vuota"
		                                 : "manca il nome di una proprietà",
		    inizio);
	const char* numerici[] = {"minlength", "maxlength", "max-consecutive"};
	int quale = -1;
	for (int k = 0; k < 3; k++)
		if (nome_uguale(nome, n, numerici[k]))
			quale = k;
	bool richiesta = nome_uguale(nome, n, "required");
	if (quale < 0 && !richiesta && !nome_uguale(nome, n, "allowed"))
		return l.sbaglia("proprietà sconosciuta", inizio);
	// The browsers drop a property whose name is not in small letters:
	// the site never meant it.
	if (std::size_t m = maiuscola(nome, n); m < n)
		return l.sbaglia("nome di proprietà da scrivere in minuscolo", inizio + m);
	l.salta();
	if (l.t[l.i] != ':')
		return l.sbaglia("manca ':' dopo il nome della proprietà", l.i);
	l.i++;
	l.salta();
	if (richiesta) {
		if (r.quante_richieste == massimo_richieste)
			return l.sbaglia("troppe proprietà required", inizio);
		return classi(l, r.richieste[r.quante_richieste++]);
	}
	if (quale < 0) {
		r.ha_permessi = true;
		return classi(l, r.permessi);
	}
	std::size_t qui = l.i;
	std::int32_t v;
	if (!leggi_valore(l, v))
		return false;
	if (quale > 0 && v == 0)
		return l.sbaglia(quale == 1 ? "maxlength deve essere almeno 1"
		                            : "max-consecutive deve essere almeno 1",
		    qui);
	// A property given again: the strictest of its values holds, as in
	// the browsers (the longest minlength, the shortest maxlength and
	// max-consecutive).
	std::int32_t* valori[] = {&r.minimo, &r.massimo, &r.consecutivi};
	std::int32_t& prima = *valori[quale];
	if (dove[quale] == 0 || (quale == 0 ? v > prima : v < prima)) {
		prima = v;
		dove[quale] = qui + 1;
	}
	return true;
}

} // namespace

errore_regola leggi_regola(const char* testo, regola& r)
{
	r = {};
	for (std::size_t i = 0; testo[i]; i++)
		if (!stampabile(testo[i]) && !bianco(testo[i]))
			return {"carattere non ASCII stampabile", i};
	lettore l{testo, 0, {nullptr, 0}};
	// Where each number that holds was given, plus one: 0 for none yet.
	std::size_t dove[3] = {};
	l.salta();
	while (l.t[l.i]) {
		if (!proprieta(l, r, dove))
			return l.e;
		l.salta();
		if (l.t[l.i] == '\0')
			break;
		if (l.t[l.i] != ';')
			return {"manca ';' dopo la proprietà", l.i};
		l.i++;
		l.salta();
	}
	if (dove[0] && dove[1] && r.minimo > r.massimo)
		return {"minlength maggiore di maxlength",
		    (dove[0] > dove[1] ? dove[0] : dove[1]) - 1};
	return {nullptr, 0};
}

const sito* trova_sito(const char* indirizzo)
{
	// The host alone: after the scheme and the user, before the path,
	// the query, the fragment, the port and a trailing dot; in small
	// letters. A scheme is only at the start (an address elsewhere, in a
	// query, is not the site's): a letter, then letters, digits, '+', '-'
	// or '.', then "://".
	const char* h = indirizzo;
	std::size_t s = 0;
	if (lettera(h[0]) && h[0] != '-')
		while (lettera(h[s]) || (h[s] >= '0' && h[s] <= '9') || h[s] == '+' ||
		    h[s] == '.')
			s++;
	if (s > 0 && std::strncmp(h + s, "://", 3) == 0)
		h += s + 3;
	std::size_t n = std::strcspn(h, "/?#");
	for (std::size_t k = n; k > 0; k--)
		if (h[k - 1] == '@') {
			h += k;
			n -= k;
			break;
		}
	char host[256];
	if (n >= sizeof host)
		return nullptr;
	for (std::size_t k = 0; k < n; k++)
		host[k] = minuscolo(h[k]);
	host[n] = '\0';
	if (char* porta = std::strchr(host, ':'))
		*porta = '\0';
	n = std::strlen(host);
	if (n > 0 && host[n - 1] == '.')
		host[--n] = '\0';
	// The host, then what follows each of its dots: the longest first.
	for (const char* c = host; *c;) {
		std::size_t basso = 0, alto = quanti_siti;
		while (basso < alto) {
			std::size_t m = (basso + alto) / 2;
			int d = std::strcmp(siti[m].nome, c);
			if (d == 0)
				return &siti[m];
			if (d < 0)
				basso = m + 1;
			else
				alto = m;
		}
		c = std::strchr(c, '.');
		if (!c)
			break;
		c++;
	}
	return nullptr;
}

void nomina(const char* testo, std::size_t dove, char (&nome)[32])
{
	unsigned char c = static_cast<unsigned char>(testo[dove]);
	const char* parola = c == '\0' ? "fine del testo"
	    : c == ' '                  ? "spazio"
	    : c == '\t'                 ? "tabulazione"
	    : c == '\n'                 ? "a capo"
	    : c == '\r'                 ? "ritorno a capo"
	    : c == '\f'                 ? "salto pagina"
	    : c == '\v'                 ? "tabulazione verticale"
	                                : nullptr;
	if (parola) {
		std::snprintf(nome, sizeof nome, "%s", parola);
		return;
	}
	if (stampabile(static_cast<char>(c))) {
		std::snprintf(nome, sizeof nome, "'%c'", c);
		return;
	}
	// Anything else by its code, never as its bytes, which could reach
	// a terminal as an escape.
	char32_t u = 0;
	if (unicode::decodifica(std::string_view(testo + dove), u) > 0)
		std::snprintf(nome, sizeof nome, "U+%04X", static_cast<unsigned>(u));
	else
		std::snprintf(nome, sizeof nome, "byte 0x%02X", c);
}
