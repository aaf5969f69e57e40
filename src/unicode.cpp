// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "unicode.hpp"

#include <algorithm>

namespace unicode {

namespace {

const tratto& tratto_di(char32_t c)
{
	// The last run that begins at or before c; the first begins at 0.
	auto i = std::upper_bound(tabella_tratti.begin(), tabella_tratti.end(), c,
	    [](char32_t x, const tratto& t) { return x < t.primo; });
	return *(i - 1);
}

} // namespace

genere genere_di(char32_t c)
{
	return static_cast<genere>(tratto_di(c).genere);
}

scrittura scrittura_di(char32_t c)
{
	return static_cast<scrittura>(tratto_di(c).scrittura);
}

const capitale* capitale_di(char32_t c)
{
	auto i = std::lower_bound(tabella_capitali.begin(), tabella_capitali.end(),
	    c, [](const capitale& m, char32_t x) { return m.minuscola < x; });
	return i != tabella_capitali.end() && i->minuscola == c ? &*i : nullptr;
}

namespace {

// Hangul syllables are composed by rule: a leading consonant, a vowel,
// and maybe a trailing consonant.
constexpr char32_t sillaba = 0xAC00, iniziale = 0x1100, vocale = 0x1161,
		   finale = 0x11A7;
constexpr char32_t iniziali = 19, vocali = 21, finali = 28,
		   sillabe = iniziali * vocali * finali;

const classe& classe_di(char32_t c)
{
	auto i = std::upper_bound(tabella_classi.begin(), tabella_classi.end(), c,
	    [](char32_t x, const classe& k) { return x < k.primo; });
	return *(i - 1);
}

// A character of class 0 that NFC keeps whatever stands before it: where
// a piece of text begins (unicode/crea checks that its decomposition
// begins with such a character).
bool inizio(char32_t c)
{
	const classe& k = classe_di(c);
	return k.classe == 0 && k.forma == 0;
}

// Appends c's full canonical decomposition to nfc, holding `quanti`; false
// if it does not fit.
bool scomponi(char32_t c, char32_t (&nfc)[massimo_pezzo], std::size_t& quanti)
{
	if (c >= sillaba && c < sillaba + sillabe) {
		char32_t s = c - sillaba, t = s % finali;
		return scomponi(iniziale + s / (vocali * finali), nfc, quanti) &&
		    scomponi(vocale + s % (vocali * finali) / finali, nfc, quanti) &&
		    (t == 0 || scomponi(finale + t, nfc, quanti));
	}
	auto i = std::lower_bound(tabella_scomposte.begin(),
	    tabella_scomposte.end(), c,
	    [](const scomposta& d, char32_t x) { return d.carattere < x; });
	if (i != tabella_scomposte.end() && i->carattere == c)
		return scomponi(i->primo, nfc, quanti) &&
		    (!i->secondo || scomponi(i->secondo, nfc, quanti));
	if (quanti == massimo_pezzo)
		return false;
	nfc[quanti++] = c;
	return true;
}

// The character that a and b compose into, or 0.
char32_t componi(char32_t a, char32_t b)
{
	if (a >= iniziale && a < iniziale + iniziali && b >= vocale &&
	    b < vocale + vocali)
		return sillaba + ((a - iniziale) * vocali + b - vocale) * finali;
	if (a >= sillaba && a < sillaba + sillabe && (a - sillaba) % finali == 0 &&
	    b > finale && b < finale + finali)
		return a + (b - finale);
	auto prima = [](std::uint16_t i, const scomposta& d) {
		const scomposta& e = tabella_scomposte[i];
		return e.primo < d.primo || (e.primo == d.primo && e.secondo < d.secondo);
	};
	scomposta coppia{0, a, b};
	auto i = std::lower_bound(tabella_composte.begin(), tabella_composte.end(),
	    coppia, prima);
	if (i == tabella_composte.end())
		return 0;
	const scomposta& e = tabella_scomposte[*i];
	return e.primo == a && e.secondo == b ? e.carattere : 0;
}

} // namespace

std::size_t pezzo_nfc(std::string_view s, char32_t (&nfc)[massimo_pezzo],
    std::size_t& quanti)
{
	// Decomposed whole, each character in turn.
	std::string_view resto = s;
	quanti = 0;
	while (!resto.empty()) {
		char32_t c = 0;
		std::size_t n = decodifica(resto, c);
		if (n == 0 || !scomponi(c, nfc, quanti))
			return 0;
		resto.remove_prefix(n);
		if (decodifica(resto, c) && inizio(c))
			break;
	}
	// In canonical order: each run of marks sorted by class, stably; a
	// character of class 0 never moves, nor does anything past it.
	for (std::size_t k = 1; k < quanti; k++) {
		char32_t c = nfc[k];
		unsigned char cc = classe_di(c).classe;
		std::size_t j = k;
		for (; cc != 0 && j > 0 && classe_di(nfc[j - 1]).classe > cc; j--)
			nfc[j] = nfc[j - 1];
		nfc[j] = c;
	}
	// Composed: each character with the last of class 0 before it, unless
	// a character between them has class 0 or one as high as its own.
	std::size_t scritti = 0, base = massimo_pezzo;
	unsigned char ultima = 0;
	for (std::size_t k = 0; k < quanti; k++) {
		char32_t c = nfc[k];
		unsigned char cc = classe_di(c).classe;
		if (base < scritti && (scritti == base + 1 || ultima < cc))
			if (char32_t u = componi(nfc[base], c)) {
				nfc[base] = u;
				continue;
			}
		if (cc == 0)
			base = scritti;
		ultima = cc;
		nfc[scritti++] = c;
	}
	quanti = scritti;
	return s.size() - resto.size();
}

nfc in_nfc(std::string_view s, char32_t& c)
{
	char32_t forma[massimo_pezzo];
	auto ascii = [&](std::size_t i) {
		return i >= s.size() || static_cast<unsigned char>(s[i]) < 0x80;
	};
	for (std::size_t n, quanti; !s.empty(); s.remove_prefix(n)) {
		// An ASCII character before another, or at the end, is a piece
		// that NFC keeps: most lists are all such.
		if (ascii(0) && ascii(1)) {
			n = 1;
			continue;
		}
		n = pezzo_nfc(s, forma, quanti);
		if (n == 0)
			return nfc::lunga;
		// The piece as written, beside its NFC: where they part, and
		// whether two marks stand in the wrong order.
		char32_t scritto[massimo_pezzo];
		std::size_t k = 0, parte = massimo_pezzo;
		for (std::string_view p(s.data(), n); !p.empty(); k++) {
			p.remove_prefix(decodifica(p, scritto[k]));
			if (parte == massimo_pezzo && (k >= quanti || scritto[k] != forma[k]))
				parte = k;
		}
		if (parte == massimo_pezzo && k == quanti)
			continue;
		for (std::size_t i = 1; i < k; i++) {
			unsigned char a = classe_di(scritto[i - 1]).classe,
				      b = classe_di(scritto[i]).classe;
			if (b != 0 && a > b) {
				c = scritto[i];
				return nfc::ordine;
			}
		}
		// The first character from there that composes with what stands
		// before it, or that NFC never keeps.
		c = scritto[std::min(parte, k - 1)];
		for (std::size_t i = parte; i < k; i++)
			if (classe_di(scritto[i]).forma != 0) {
				c = scritto[i];
				break;
			}
		return nfc::scomposta;
	}
	return nfc::si;
}

std::size_t decodifica(std::string_view s, char32_t& c)
{
	if (s.empty())
		return 0;
	auto b = [&](std::size_t i) {
		return static_cast<unsigned char>(s[i]);
	};
	unsigned char p = b(0);
	std::size_t n = p < 0x80 ? 1 : p >= 0xC2 && p <= 0xDF ? 2
	    : p >= 0xE0 && p <= 0xEF                         ? 3
	    : p >= 0xF0 && p <= 0xF4                         ? 4
	                                                     : 0;
	if (n == 0 || s.size() < n)
		return 0;
	for (std::size_t i = 1; i < n; i++)
		if ((b(i) & 0xC0) != 0x80)
			return 0;
	if ((p == 0xE0 && b(1) < 0xA0) || (p == 0xED && b(1) > 0x9F) ||
	    (p == 0xF0 && b(1) < 0x90) || (p == 0xF4 && b(1) > 0x8F))
		return 0;
	c = static_cast<char32_t>(n == 1 ? p : p & (0xFFu >> (n + 1)));
	for (std::size_t i = 1; i < n; i++)
		c = c << 6 | static_cast<char32_t>(b(i) & 0x3Fu);
	return n;
}

std::size_t codifica(char32_t c, char out[4])
{
	auto u = [](unsigned v) { return static_cast<char>(v); };
	if (c < 0x80) {
		out[0] = u(c);
		return 1;
	}
	if (c < 0x800) {
		out[0] = u(0xC0 | c >> 6);
		out[1] = u(0x80 | (c & 0x3F));
		return 2;
	}
	if (c < 0x10000) {
		out[0] = u(0xE0 | c >> 12);
		out[1] = u(0x80 | (c >> 6 & 0x3F));
		out[2] = u(0x80 | (c & 0x3F));
		return 3;
	}
	out[0] = u(0xF0 | c >> 18);
	out[1] = u(0x80 | (c >> 12 & 0x3F));
	out[2] = u(0x80 | (c >> 6 & 0x3F));
	out[3] = u(0x80 | (c & 0x3F));
	return 4;
}

} // namespace unicode
