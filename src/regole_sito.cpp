// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "regole_sito.hpp"

#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>

#include "alfabeto.hpp"
#include "caso.hpp"
#include "genera.hpp"
#include "piattaforma.hpp"

namespace {

bool dentro(const caratteri_ascii& a, const caratteri_ascii& b)
{
	return (a.b[0] & ~b.b[0]) == 0 && (a.b[1] & ~b.b[1]) == 0;
}

bool uguali(const caratteri_ascii& a, const caratteri_ascii& b)
{
	return a.b[0] == b.b[0] && a.b[1] == b.b[1];
}

caratteri_ascii comuni(const caratteri_ascii& a, const caratteri_ascii& b)
{
	return {{a.b[0] & b.b[0], a.b[1] & b.b[1]}};
}

bool vuoto(const caratteri_ascii& a)
{
	return a.b[0] == 0 && a.b[1] == 0;
}

// Of the required classes, those that a password holding all the others
// may still miss: a repeat, or a class that holds another whole, asks
// for nothing more.
int essenziali(const caratteri_ascii* r, int n, caratteri_ascii* fuori)
{
	int k = 0;
	for (int i = 0; i < n; i++) {
		bool implicita = false;
		for (int j = 0; j < n && !implicita; j++)
			implicita = j != i && dentro(r[j], r[i]) &&
			    (!uguali(r[j], r[i]) || j < i);
		if (!implicita) {
			if (k == classi_massime)
				return k + 1;
			fuori[k] = r[i];
			k++;
		}
	}
	return k;
}

} // namespace

const char* prepara(const regola& r, const char* esclusi, piano& p)
{
	p = {};
	caratteri_ascii tutti{}, tolti{};
	if (r.ha_permessi || r.quante_richieste > 0) {
		tutti = r.permessi;
		for (int i = 0; i < r.quante_richieste; i++)
			tutti = {{tutti.b[0] | r.richieste[i].b[0],
			    tutti.b[1] | r.richieste[i].b[1]}};
	} else {
		for (unsigned char c = ' '; c <= '~'; c++)
			metti(tutti, c);
	}
	// Never the space; and never what -x and -B leave out.
	metti(tolti, ' ');
	caratteri_ascii senza_spazio = tutti;
	senza_spazio.b[0] &= ~tolti.b[0];
	for (const char* e = esclusi; *e; e++)
		if (static_cast<unsigned char>(*e) < 128)
			metti(tolti, static_cast<unsigned char>(*e));
	tutti.b[0] &= ~tolti.b[0];
	tutti.b[1] &= ~tolti.b[1];
	for (unsigned char c = '!'; c <= '~'; c++)
		if (ha(tutti, c))
			p.alfabeto[p.n++] = static_cast<char>(c);
	// A required class says first what is wrong with it: a class of
	// spaces alone names the space, not the empty alphabet it leaves.
	caratteri_ascii richieste[massimo_richieste], essenziale[classi_massime];
	for (int i = 0; i < r.quante_richieste; i++) {
		richieste[i] = comuni(r.richieste[i], tutti);
		if (vuoto(richieste[i]))
			return vuoto(comuni(r.richieste[i], senza_spazio))
			    ? "una classe required ha solo lo spazio"
			    : "-x o -B svuota una classe required";
	}
	if (p.n == 0)
		return "nessun carattere rimasto da estrarre";
	p.k = essenziali(richieste, r.quante_richieste, essenziale);
	if (p.k > classi_massime)
		return "più di 8 classi required diverse";
	for (int i = 0; i < p.k; i++)
		for (unsigned char c = '!'; c <= '~'; c++)
			if (ha(essenziale[i], c))
				p.classi[c] |= static_cast<unsigned char>(1u << i);
	p.minimo = r.minimo > 1 ? r.minimo : 1;
	p.massimo = r.massimo > 0 && r.massimo < lunghezza_massima
	    ? r.massimo
	    : lunghezza_massima;
	if (p.minimo > p.massimo)
		return "minlength oltre 4096";
	// A limit no password can reach says nothing.
	p.consecutivi = r.consecutivi < p.massimo ? r.consecutivi : 0;
	// The counts are kept for each run length and set of missing classes.
	if (p.consecutivi > 0 && (p.consecutivi << p.k) > (1 << 16)) {
		static char perche[96];
		std::snprintf(perche, sizeof perche,
		    "max-consecutive al massimo %d con %d classi required diverse",
		    (1 << 16) >> p.k, p.k);
		return perche;
	}
	return nullptr;
}

namespace {

// The counts of one length, then of the next: a run length (if the rule
// limits repeats) and the set of required classes still missing for each.
double strato[2][1 << 16];

// log2 of how many passwords of each length from 1 to `fino` the plan
// allows, into bit[1..fino], minus infinity where none; with
// `con_classi` false, counting its characters and repeats alone.
//
// f(t, r, s) is how many ways t more characters can follow a character
// repeated r times so far, s the required classes still missing; without
// a limit on repeats, r does not matter. The next character is any that
// keeps the run within the limit: another character, and then the run
// starts again at 1 and its classes leave s, or the same, which lengthens
// the run and, its classes being met already, leaves s as it is. Only the
// classes of the next character matter, so the characters are counted by
// which required classes they belong to. Every term is a whole count and
// none is taken away, so the sum keeps its precision at every length;
// each step is divided by its largest count, whose log2 is kept apart.
void conta(const piano& p, bool con_classi, std::int32_t fino, double* bit)
{
	int k = con_classi ? p.k : 0;
	unsigned stati = 1u << k, tutte = stati - 1;
	double quanti[1 << classi_massime] = {};
	for (int i = 0; i < p.n; i++)
		quanti[p.classi[static_cast<unsigned char>(p.alfabeto[i])] & tutte] += 1;
	// The sets of classes that some character has: no more than the
	// characters, where the sets may be 256.
	unsigned presenti[1 << classi_massime];
	unsigned quanti_presenti = 0;
	for (unsigned c = 0; c < stati; c++)
		if (quanti[c] > 0)
			presenti[quanti_presenti++] = c;
	bool serie = p.consecutivi > 0;
	unsigned m = serie ? static_cast<unsigned>(p.consecutivi) : 1;
	double *f = strato[0], *g = strato[1];
	for (unsigned i = 0; i < m * stati; i++)
		f[i] = i % stati == 0 ? 1 : 0;
	double scala = 0;
	for (std::int32_t t = 0; t < fino; t++) {
		// For each s: every next character (tutti), and every one but
		// the last (altri), each followed by f(t, 1, ...).
		double tutti[1 << classi_massime], altri[1 << classi_massime];
		for (unsigned s = 0; s < stati; s++) {
			double dentro = 0, fuori = 0;
			for (unsigned i = 0; i < quanti_presenti; i++) {
				unsigned c = presenti[i];
				if (c & s)
					dentro += quanti[c] * f[s & ~c];
				else
					fuori += quanti[c];
			}
			tutti[s] = dentro + fuori * f[s];
			// The last character is one of `fuori`: its classes are
			// not missing.
			altri[s] = dentro + (fuori > 1 ? fuori - 1 : 0) * f[s];
		}
		bit[t + 1] = tutti[tutte] > 0 ? log2_di(tutti[tutte]) + scala
		                              : -std::numeric_limits<double>::infinity();
		if (t + 1 == fino)
			break;
		double alto = 0;
		for (unsigned r = 0; r < m; r++)
			for (unsigned s = 0; s < stati; s++) {
				double v = serie ? altri[s] : tutti[s];
				if (r + 1 < m)
					v += f[(r + 1) * stati + s];
				g[r * stati + s] = v;
				alto = v > alto ? v : alto;
			}
		if (alto > 0) {
			for (unsigned i = 0; i < m * stati; i++)
				g[i] /= alto;
			scala += log2_di(alto);
		}
		double* x = f;
		f = g;
		g = x;
	}
}

double contati[lunghezza_massima + 1], senza_classi[lunghezza_massima + 1];

// The plan and the length that contati and senza_classi were last counted
// for: a count to a length holds every shorter one, and the range, the
// check of every length and the draw all ask for it.
struct contato {
	piano p;
	std::int32_t fino;
} gia[2];

bool stesso(const piano& a, const piano& b)
{
	return a.n == b.n && a.k == b.k && a.consecutivi == b.consecutivi &&
	    std::memcmp(a.alfabeto, b.alfabeto, sizeof a.alfabeto) == 0 &&
	    std::memcmp(a.classi, b.classi, sizeof a.classi) == 0;
}

// conta() into contati (con_classi) or senza_classi, unless done.
void conta_in(const piano& p, bool con_classi, std::int32_t fino)
{
	contato& c = gia[con_classi];
	if (c.fino >= fino && stesso(c.p, p))
		return;
	conta(p, con_classi, fino, con_classi ? contati : senza_classi);
	c.p = p;
	c.fino = fino;
}

} // namespace

double bit_esatti(const piano& p, std::int32_t lunghezza)
{
	conta_in(p, true, lunghezza);
	return contati[lunghezza];
}

bool estremi(const piano& p, std::int32_t& da, std::int32_t& a)
{
	conta_in(p, true, p.massimo);
	da = a = 0;
	for (std::int32_t l = p.minimo; l <= p.massimo; l++)
		if (contati[l] > -std::numeric_limits<double>::infinity()) {
			da = da ? da : l;
			a = l;
		}
	return da != 0;
}

namespace {

// A byte mapped as mappa() maps it, drawn again until it gives a
// character: each of the table's characters is exactly as likely.
char da_tabella(const char (&tabella)[256])
{
	for (;;)
		if (char c = tabella[byte_casuale()])
			return c;
}

// The numbers 1 to 94 as characters, for the tables of indices.
constexpr auto indici = [] {
	struct {
		char c[94];
	} t{};
	for (int i = 0; i < 94; i++)
		t.c[i] = static_cast<char>(i + 1);
	return t;
}();

// Whole numbers as large as the count of passwords of the longest
// length, below 128^lunghezza_massima: 64-bit words, the lowest first.
constexpr std::size_t parole_grandi = 7 * lunghezza_massima / 64 + 2;
using grande = std::uint64_t[parole_grandi];

// The words that a number below 16 * 128^t needs.
std::size_t parole_per(std::int32_t t)
{
	return (7 * static_cast<std::size_t>(t) + 4) / 64 + 2;
}

void piu(std::uint64_t* a, const std::uint64_t* b, std::size_t w)
{
	unsigned riporto = 0;
	for (std::size_t i = 0; i < w; i++) {
		std::uint64_t s = a[i] + b[i];
		unsigned r = s < a[i];
		a[i] = s + riporto;
		riporto = r | (a[i] < s);
	}
}

void meno(std::uint64_t* a, const std::uint64_t* b, std::size_t w)
{
	unsigned prestito = 0;
	for (std::size_t i = 0; i < w; i++) {
		std::uint64_t d = a[i] - b[i];
		unsigned p = a[i] < b[i];
		a[i] = d - prestito;
		prestito = p | (d < prestito);
	}
}

// a * k, k below 2^32, in halves of words so that nothing overflows.
void per(std::uint64_t* a, std::uint64_t k, std::size_t w)
{
	std::uint64_t riporto = 0;
	for (std::size_t i = 0; i < w; i++) {
		std::uint64_t basso = (a[i] & 0xffffffff) * k + riporto;
		std::uint64_t alto = (a[i] >> 32) * k + (basso >> 32);
		a[i] = alto << 32 | (basso & 0xffffffff);
		riporto = alto >> 32;
	}
}

// a + b * k, k below 2^32.
void piu_per(std::uint64_t* a, const std::uint64_t* b, std::uint64_t k, std::size_t w)
{
	std::uint64_t riporto = 0;
	for (std::size_t i = 0; i < w; i++) {
		std::uint64_t basso = (b[i] & 0xffffffff) * k,
		              alto = (b[i] >> 32) * k;
		std::uint64_t parte = basso + (alto << 32);
		alto = (alto >> 32) + (parte < basso);
		std::uint64_t somma = a[i] + parte;
		alto += somma < parte;
		a[i] = somma + riporto;
		alto += a[i] < somma;
		riporto = alto;
	}
}

// a / k, k below 2^32, which the caller knows to be whole.
void diviso(std::uint64_t* a, std::uint64_t k, std::size_t w)
{
	std::uint64_t resto = 0;
	for (std::size_t i = w; i-- > 0;) {
		std::uint64_t alto = resto << 32 | a[i] >> 32;
		resto = alto % k;
		std::uint64_t basso = resto << 32 | (a[i] & 0xffffffff);
		resto = basso % k;
		a[i] = (alto / k) << 32 | basso / k;
	}
}

bool minore(const std::uint64_t* a, const std::uint64_t* b, std::size_t w)
{
	for (std::size_t i = w; i-- > 0;)
		if (a[i] != b[i])
			return a[i] < b[i];
	return false;
}

// A whole number drawn uniformly below b (at least 1): as many random bits
// as b has, drawn again while the number is not below it.
void sotto_grande(std::uint64_t* x, const std::uint64_t* b, std::size_t w)
{
	std::size_t alta = w;
	while (alta > 0 && b[alta - 1] == 0)
		alta--;
	int bit = 64;
	while (bit > 1 && !((b[alta - 1] >> (bit - 1)) & 1))
		bit--;
	std::uint64_t maschera = bit == 64 ? ~std::uint64_t{0}
	                                   : (std::uint64_t{1} << bit) - 1;
	std::memset(x, 0, w * sizeof x[0]);
	do {
		for (std::size_t i = 0; i < alta; i++) {
			std::uint64_t v = 0;
			for (int j = 0; j < 8; j++)
				v = v << 8 | byte_casuale();
			x[i] = v;
		}
		x[alta - 1] &= maschera;
	} while (!minore(x, b, w));
}

// What avvia() prepared.
const piano* scelto;
std::int32_t lunghezza_scelta;
char tutto[256], primo[256], altro[256];

// For the draw a run at a time: a character run is one of the
// compositions of the length into runs of 1 to m, each run drawn its own
// character, the first any of the n, every later one any of the n - 1
// others. So every composition of j runs gives n (n - 1)^(j - 1)
// passwords, and the draw takes the runs' lengths with exactly that
// weight, then their characters uniformly. u(t), the sum over the
// compositions of t of (n - 1)^runs, obeys u(0) = 1 and u(t) = (n - 1)
// (u(t - 1) + ... + u(t - m)); the first run of what is left, t
// characters, is l long with probability u(t - l) / (u(t - 1) + ... +
// u(t - m)). The m values below t are kept, u(i) in slot i mod m,
// computed once up to the length and then, as t falls, each taken back
// from the m above it by the same relation: memory for m numbers only.
grande cima[16], finestra[16], totale_cima, totale, nuovo, tiro;
// Every one of them shows something of the passwords drawn: the last
// run's length, the draw that chose it.
const bool custoditi = custodisci(cima, sizeof cima) &&
    custodisci(finestra, sizeof finestra) &&
    custodisci(totale_cima, sizeof totale_cima) &&
    custodisci(totale, sizeof totale) && custodisci(nuovo, sizeof nuovo) &&
    custodisci(tiro, sizeof tiro);

void prepara_serie(std::int32_t lunghezza)
{
	std::int32_t m = scelto->consecutivi;
	std::size_t w = parole_per(lunghezza);
	std::uint64_t n1 = static_cast<std::uint64_t>(scelto->n - 1);
	std::memset(cima, 0, sizeof cima);
	std::memset(totale_cima, 0, sizeof totale_cima);
	// u(0) = 1, and totale the sum of the last m: u(t - 1) + ...
	cima[0][0] = 1;
	totale_cima[0] = 1;
	for (std::int32_t t = 1; t < lunghezza; t++) {
		std::memcpy(nuovo, totale_cima, w * sizeof nuovo[0]);
		per(nuovo, n1, w);
		// nuovo is u(t); it takes the slot of u(t - m), which leaves the
		// sum.
		grande& posto = cima[t % m];
		if (t >= m)
			meno(totale_cima, posto, w);
		piu(totale_cima, nuovo, w);
		std::memcpy(posto, nuovo, w * sizeof nuovo[0]);
	}
}

// The slot of u(i).
grande& u(std::int32_t i)
{
	return finestra[i % scelto->consecutivi];
}

// The runs of one password, into out.
void a_serie_una(char* out)
{
	const piano& p = *scelto;
	std::int32_t m = p.consecutivi;
	std::memcpy(finestra, cima, sizeof finestra);
	std::memcpy(totale, totale_cima, sizeof totale);
	// The window holds u(basso) to u(basso + m - 1).
	std::int32_t basso = lunghezza_scelta > m ? lunghezza_scelta - m : 0;
	int precedente = -1;
	for (std::int32_t t = lunghezza_scelta, fatti = 0; t > 0;) {
		std::size_t w = parole_per(t);
		// Below m, the sum of what remains is worked out afresh.
		if (t < m) {
			std::memset(totale, 0, w * sizeof totale[0]);
			for (std::int32_t i = 0; i < t; i++)
				piu(totale, u(i), w);
		}
		sotto_grande(tiro, totale, w);
		std::int32_t l = 1;
		for (; !minore(tiro, u(t - l), w); l++)
			meno(tiro, u(t - l), w);
		int c = precedente < 0 ? da_tabella(primo) - 1
		                       : da_tabella(altro) - 1;
		if (precedente >= 0 && c >= precedente)
			c++;
		precedente = c;
		std::memset(out + fatti, p.alfabeto[c], static_cast<std::size_t>(l));
		fatti += l;
		t -= l;
		// u(basso - 1) from the m above it: u(basso + m - 1) / (n - 1)
		// less the others.
		for (; basso > 0 && basso > t - m; basso--) {
			grande& alto = u(basso + m - 1);
			std::memcpy(nuovo, alto, w * sizeof nuovo[0]);
			diviso(nuovo, static_cast<std::uint64_t>(p.n - 1), w);
			meno(totale, alto, w);
			meno(nuovo, totale, w);
			piu(totale, nuovo, w);
			std::memcpy(alto, nuovo, w * sizeof nuovo[0]);
		}
	}
}

// One password drawn whole, each character uniformly from the alphabet,
// until one keeps the limit on repeats: as soon as a run is too long the
// password is lost anyway, so it is drawn again from there.
void intera_una(char* out)
{
	const piano& p = *scelto;
	for (;;) {
		std::int32_t serie = 0, i = 0;
		char prima = 0;
		for (; i < lunghezza_scelta; i++) {
			char c = da_tabella(tutto);
			serie = c == prima ? serie + 1 : 1;
			prima = c;
			if (p.consecutivi && serie > p.consecutivi)
				break;
			out[i] = c;
		}
		if (i == lunghezza_scelta)
			return;
	}
}

// For the draw by counting, where whole passwords would be thrown away
// thousands of times for a class they miss: a password's rank, drawn once
// and uniformly below the count of them all, read a character at a time
// by the exact counts of the passwords that each choice leaves, in a
// fixed order of the choices. Each rank gives one password and each
// password one rank, so every one is exactly as likely.
//
// f(t, r, s), the ways t more characters can follow a run of r of the
// last one with the classes s still missing, is by inclusion and
// exclusion the sum over the subsets T of s of (-1)^|T| H(j, t, r), with
// H counting the strings over the j characters outside T's classes (the
// last one among them: its classes are not missing) that keep the limit
// on repeats. The classes then count only through the sizes j, at most
// 95 of them, each with a small whole coefficient a(s, j), and the H
// through their size alone: without a limit on repeats H(j, t, r) = j^t;
// with one, u_j(t) + ... + u_j(t - m + r), the u of the draw a run at a
// time over j characters (0 below 0). As there, the m values of u_j below
// t are kept and each taken back from those above it as t falls; without
// a limit, j^(t - 1), divided by j at each step. A choice is the last
// character again, with weight f(t - 1, r + 1, s), or a character c
// other than the last (any, without a limit), with weight f(t - 1, 1, s
// less c's classes); the choices are taken by the set of classes they
// leave missing, each set's characters in the alphabet's order. Every
// number is a whole count: the differences of inclusion and exclusion
// are exact, and below 2^20 * 128^t, which the words of parole_per hold.

// The distinct sizes j, and the coefficient a(s, j) of each for each set
// s of missing classes.
int taglie[95];
int quante_taglie;
std::int32_t coefficienti[1 << classi_massime][95];

void taglia(const piano& p)
{
	unsigned stati = 1u << p.k;
	int dove[1 << classi_massime];
	quante_taglie = 0;
	std::memset(coefficienti, 0, sizeof coefficienti);
	for (unsigned t = 0; t < stati; t++) {
		int j = 0;
		for (int i = 0; i < p.n; i++)
			j += (p.classi[static_cast<unsigned char>(p.alfabeto[i])] & t) == 0;
		int x = 0;
		while (x < quante_taglie && taglie[x] != j)
			x++;
		if (x == quante_taglie)
			taglie[quante_taglie++] = j;
		dove[t] = x;
	}
	for (unsigned s = 0; s < stati; s++)
		for (unsigned t = s;; t = (t - 1) & s) {
			coefficienti[s][dove[t]] += std::popcount(t) % 2 ? -1 : 1;
			if (t == 0)
				break;
		}
}

// The numbers of the draw by counting: for each size its window of u (or
// its power) and their sum, once as at the start of every password and
// once as the draw goes; then the count of all passwords, the rank and
// three working numbers. 2 MiB: for 8 classes of one character among 94
// (9 sizes) and a limit of 16 on repeats, every length to 4096.
constexpr std::size_t parole_vasca = std::size_t{1} << 18;
std::uint64_t vasca[parole_vasca];
// The words the draws have used, to be wiped.
std::size_t vasca_usata;
// The rank and every number derived from it, as far as a draw used them:
// the whole would be megabytes touched for nothing.
void dimentica_vasca()
{
	cancella(vasca, vasca_usata * sizeof vasca[0]);
	vasca_usata = 0;
}
const bool vasca_custodita = custodisci(dimentica_vasca);
// Whether a run could pass the limit at the length drawn; the window's
// slots for each size (the limit, or 1 for the power); the words of a
// number.
bool limitata;
std::int32_t posti;
std::size_t larga;

std::uint64_t* in_vasca(std::size_t i)
{
	return vasca + i * larga;
}

// Slot i of size x's window (posti for the sum), in the numbers as at the
// start (copia 0) or as the draw goes (copia 1).
std::uint64_t* posto(int copia, int x, std::int32_t i)
{
	return in_vasca((static_cast<std::size_t>(copia) *
	                      static_cast<std::size_t>(quante_taglie) +
	                  static_cast<std::size_t>(x)) *
	        static_cast<std::size_t>(posti + 1) +
	    static_cast<std::size_t>(i));
}

// The working numbers: k = 0 the count, 1 the rank, 2 and 3 the sums of
// the positive and the negative terms, 4 a weight.
std::uint64_t* lavoro(int k)
{
	return posto(2, 0, 0) + static_cast<std::size_t>(k) * larga;
}

// Whether the numbers for `lunghezza` fit, with taglia() done.
bool entra(const piano& p, std::int32_t lunghezza)
{
	bool lim = p.consecutivi > 0 && p.consecutivi < lunghezza;
	std::size_t slot = lim ? static_cast<std::size_t>(p.consecutivi) + 1 : 2;
	return (2 * static_cast<std::size_t>(quante_taglie) * slot + 5) *
	    parole_per(lunghezza) <= parole_vasca;
}

// f(t - 1, r, s) into out, of w words, from copia's numbers: the sum of
// a(s, j) H(j, t - 1, r), its positive and negative terms apart.
void combina(int copia, unsigned s, std::int32_t t, std::int32_t r,
    std::uint64_t* out, std::size_t w)
{
	std::uint64_t *positivi = lavoro(2), *negativi = lavoro(3);
	std::memset(positivi, 0, w * sizeof positivi[0]);
	std::memset(negativi, 0, w * sizeof negativi[0]);
	for (int x = 0; x < quante_taglie; x++) {
		std::int32_t a = coefficienti[s][x];
		if (a == 0 || taglie[x] == 0)
			continue;
		std::uint64_t* somma = a > 0 ? positivi : negativi;
		auto k = static_cast<std::uint64_t>(a > 0 ? a : -a);
		if (!limitata)
			piu_per(somma, posto(copia, x, 0), k, w);
		else if (r == 1)
			piu_per(somma, posto(copia, x, posti), k, w);
		else
			for (std::int32_t l = 0; l <= posti - r && l < t; l++)
				piu_per(somma, posto(copia, x, (t - 1 - l) % posti), k, w);
	}
	std::memcpy(out, positivi, w * sizeof out[0]);
	meno(out, negativi, w);
}

// The characters that may come next, other than the last where the
// limit counts (prima, -1 for none), by the set of classes each leaves
// missing from s.
void per_insieme(unsigned s, int prima, int (&quanti)[1 << classi_massime])
{
	const piano& p = *scelto;
	std::memset(quanti, 0, sizeof quanti);
	for (int i = 0; i < p.n; i++)
		if (!limitata || i != prima)
			quanti[s & ~p.classi[static_cast<unsigned char>(p.alfabeto[i])]]++;
}

void prepara_contata(std::int32_t lunghezza)
{
	const piano& p = *scelto;
	limitata = p.consecutivi > 0 && p.consecutivi < lunghezza;
	posti = limitata ? p.consecutivi : 1;
	larga = parole_per(lunghezza);
	std::size_t usate = static_cast<std::size_t>(lavoro(5) - vasca);
	vasca_usata = usate > vasca_usata ? usate : vasca_usata;
	std::memset(vasca, 0, usate * sizeof vasca[0]);
	std::uint64_t* x = lavoro(4);
	for (int i = 0; i < quante_taglie; i++) {
		auto j = static_cast<std::uint64_t>(taglie[i]);
		if (j == 0)
			continue;
		if (!limitata) {
			// j^(lunghezza - 1).
			std::uint64_t* potenza = posto(0, i, 0);
			potenza[0] = 1;
			for (std::int32_t t = 1; t < lunghezza; t++)
				per(potenza, j, parole_per(t));
			continue;
		}
		// u_j(0) = 1 to u_j(lunghezza - 1), as prepara_serie().
		std::uint64_t* totale_j = posto(0, i, posti);
		posto(0, i, 0)[0] = 1;
		totale_j[0] = 1;
		for (std::int32_t t = 1; t < lunghezza; t++) {
			std::size_t w = parole_per(t);
			std::memcpy(x, totale_j, w * sizeof x[0]);
			per(x, j - 1, w);
			std::uint64_t* uscente = posto(0, i, t % posti);
			if (t >= posti)
				meno(totale_j, uscente, w);
			piu(totale_j, x, w);
			std::memcpy(uscente, x, w * sizeof x[0]);
		}
	}
	// The count of all: the first character any.
	unsigned tutte = (1u << p.k) - 1;
	int quanti[1 << classi_massime];
	per_insieme(tutte, -1, quanti);
	std::uint64_t* conto = lavoro(0);
	for (unsigned v = tutte;; v = (v - 1) & tutte) {
		if (quanti[v]) {
			combina(0, v, lunghezza, 1, x, larga);
			piu_per(conto, x, static_cast<std::uint64_t>(quanti[v]), larga);
		}
		if (v == 0)
			break;
	}
}

// The numbers of copia 1 from those below t to those below t - 1 (t at
// least 2): u_j(t - 1) leaves, u_j(t - 1 - m) comes back, the u_j(t - 1)
// / (j - 1) of u's relation less the m - 1 between; or the power divided
// by j.
void scendi(std::int32_t t, std::size_t w)
{
	std::uint64_t* x = lavoro(4);
	for (int i = 0; i < quante_taglie; i++) {
		auto j = static_cast<std::uint64_t>(taglie[i]);
		if (j == 0)
			continue;
		if (!limitata) {
			diviso(posto(1, i, 0), j, w);
			continue;
		}
		std::int32_t alto = t - 1;
		std::uint64_t* esce = posto(1, i, alto % posti);
		std::uint64_t* totale_j = posto(1, i, posti);
		meno(totale_j, esce, w);
		std::memset(x, 0, w * sizeof x[0]);
		if (alto >= posti) {
			if (j >= 2) {
				std::memcpy(x, esce, w * sizeof x[0]);
				diviso(x, j - 1, w);
				meno(x, totale_j, w);
			} else {
				// One character: u is 1 at 0 and 0 elsewhere.
				x[0] = alto == posti;
			}
			piu(totale_j, x, w);
		}
		std::memcpy(esce, x, w * sizeof x[0]);
	}
}

void contata_una(char* out)
{
	const piano& p = *scelto;
	std::memcpy(posto(1, 0, 0), posto(0, 0, 0),
	    static_cast<std::size_t>(posto(1, 0, 0) - posto(0, 0, 0)) * sizeof vasca[0]);
	std::uint64_t *rango = lavoro(1), *peso = lavoro(4);
	sotto_grande(rango, lavoro(0), larga);
	unsigned s = (1u << p.k) - 1;
	int prima = -1, quanti[1 << classi_massime];
	std::int32_t serie = 0;
	for (std::int32_t fatti = 0; fatti < lunghezza_scelta; fatti++) {
		std::int32_t t = lunghezza_scelta - fatti;
		std::size_t w = parole_per(t);
		int preso = -1;
		if (limitata && prima >= 0 && serie < posti) {
			combina(1, s, t, serie + 1, peso, w);
			if (minore(rango, peso, w))
				preso = prima;
			else
				meno(rango, peso, w);
		}
		if (preso >= 0) {
			serie++;
		} else {
			per_insieme(s, prima, quanti);
			for (unsigned v = s; preso < 0; v = (v - 1) & s) {
				int k = 0;
				if (quanti[v]) {
					combina(1, v, t, 1, peso, w);
					for (; k < quanti[v] && !minore(rango, peso, w); k++)
						meno(rango, peso, w);
				}
				if (k < quanti[v]) {
					// The k-th character that leaves v missing.
					for (int i = 0; preso < 0; i++)
						if ((!limitata || i != prima) &&
						    (s & ~p.classi[static_cast<unsigned char>(p.alfabeto[i])]) == v &&
						    k-- == 0)
							preso = i;
					s = v;
				}
				if (v == 0)
					break;
			}
			serie = 1;
		}
		prima = preso;
		out[fatti] = p.alfabeto[preso];
		if (t >= 2)
			scendi(t, w);
	}
}

} // namespace

namespace {

// Whether the draw can go a run at a time: a limit on repeats that the
// window of counts holds, and a character to change to.
bool a_serie_possibile(const piano& p)
{
	return p.consecutivi > 0 && p.consecutivi <= 16 && p.n >= 2;
}

// Whole passwords thrown away more than 2^soglia_conta times for each
// one kept are drawn by counting instead, where its numbers fit: a draw
// by counting costs a few hundred whole passwords' bytes and sums.
constexpr double soglia_conta = 8;
// Past 2^limite_tentativi, a length is not drawn at all.
constexpr double limite_tentativi = 24;

// The way v, or the one scegli takes, for `lunghezza`, with contati and
// senza_classi counted that far and taglia() done; in `tentativi`, log2 of
// the number of passwords drawn for each one kept (none thrown away by
// counting). The draw a run at a time pays only where whole passwords
// would be thrown away more than 15 times in 16 for their repeats: that
// needs a limit below 13 at these lengths, as a run of 13 or more has
// probability at most 4096 / 2^13 in a password of 4096 characters.
via scelta(const piano& p, std::int32_t lunghezza, via v, double& tentativi)
{
	double tutte = lunghezza * log2_di(p.n), valide = contati[lunghezza],
	       senza = senza_classi[lunghezza];
	if (v == via::scegli) {
		v = a_serie_possibile(p) && tutte - senza > 4 ? via::a_serie : via::intera;
		if ((v == via::a_serie ? senza : tutte) - valide > soglia_conta &&
		    entra(p, lunghezza))
			v = via::contata;
	}
	tentativi = v == via::contata ? 0
	    : v == via::a_serie       ? senza - valide
	                              : tutte - valide;
	return v;
}

// What avvia() takes.
via modo;

// log2 of the tries at each length, for fuori_portata().
double tentati[lunghezza_massima + 1];

} // namespace

void tentativi(const piano& p, double* bit)
{
	conta_in(p, true, p.massimo);
	conta_in(p, false, p.massimo);
	taglia(p);
	for (std::int32_t l = 1; l <= p.massimo; l++)
		if (scelta(p, l, via::scegli, bit[l]) != via::contata &&
		    bit[l] > limite_tentativi)
			bit[l] = std::numeric_limits<double>::infinity();
}

std::int32_t fuori_portata(const piano& p, std::int32_t da, std::int32_t a)
{
	tentativi(p, tentati);
	for (std::int32_t l = da; l <= a; l++)
		if (tentati[l] > limite_tentativi)
			return l;
	return 0;
}

const char* avvia(const piano& p, std::int32_t lunghezza, via v)
{
	scelto = &p;
	lunghezza_scelta = lunghezza;
	conta_in(p, true, lunghezza);
	conta_in(p, false, lunghezza);
	taglia(p);
	double quanti;
	modo = scelta(p, lunghezza, v, quanti);
	if (modo == via::a_serie && !a_serie_possibile(p))
		return "nessuna serie da contare";
	if (modo == via::contata && !entra(p, lunghezza))
		return "regole troppo complesse da contare";
	if (quanti > limite_tentativi)
		return "regole troppo strette: troppi tentativi per una password";
	mappa(p.alfabeto, static_cast<std::size_t>(p.n), tutto);
	mappa(indici.c, static_cast<std::size_t>(p.n), primo);
	if (p.n >= 2)
		mappa(indici.c, static_cast<std::size_t>(p.n - 1), altro);
	if (modo == via::a_serie)
		prepara_serie(lunghezza);
	if (modo == via::contata)
		prepara_contata(lunghezza);
	return nullptr;
}

void estrai(char* out)
{
	const piano& p = *scelto;
	unsigned tutte = (1u << p.k) - 1;
	if (modo == via::contata) {
		contata_una(out);
		return;
	}
	for (;;) {
		if (modo == via::a_serie)
			a_serie_una(out);
		else
			intera_una(out);
		// Every required class, or the whole password again.
		unsigned visti = 0;
		for (std::int32_t i = 0; i < lunghezza_scelta; i++)
			visti |= p.classi[static_cast<unsigned char>(out[i])];
		if (visti == tutte)
			return;
	}
}
