// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "regole_sito.hpp"

#include <cstddef>
#include <cstring>
#include <limits>

#include "caso.hpp"
#include "genera.hpp"
#include "regole.hpp"
#include "uscita.hpp"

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
	if (p.n == 0)
		return "nessun carattere rimasto da estrarre";
	caratteri_ascii richieste[massimo_richieste], essenziale[classi_massime];
	for (int i = 0; i < r.quante_richieste; i++) {
		richieste[i] = comuni(r.richieste[i], tutti);
		if (vuoto(richieste[i]))
			return vuoto(comuni(r.richieste[i], senza_spazio))
			    ? "una classe required ha solo lo spazio"
			    : "-x o -B svuota una classe required";
	}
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
	if (p.consecutivi > 0 && (p.consecutivi << p.k) > (1 << 16))
		return "regole troppo complesse da contare";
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
			for (unsigned c = 0; c < stati; c++) {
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

} // namespace

double bit_esatti(const piano& p, std::int32_t lunghezza)
{
	conta(p, true, lunghezza, contati);
	return contati[lunghezza];
}

bool estremi(const piano& p, std::int32_t& da, std::int32_t& a)
{
	conta(p, true, p.massimo, contati);
	da = a = 0;
	for (std::int32_t l = p.minimo; l <= p.massimo; l++)
		if (contati[l] > -std::numeric_limits<double>::infinity()) {
			da = da ? da : l;
			a = l;
		}
	return da != 0;
}

namespace {

unsigned char byte()
{
	return attingi(1)[0];
}

// A byte mapped as mappa() maps it, drawn again until it gives a
// character: each of the table's characters is exactly as likely.
char da_tabella(const char (&tabella)[256])
{
	for (;;)
		if (char c = tabella[byte()])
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

void piu(grande& a, const grande& b, std::size_t w)
{
	unsigned riporto = 0;
	for (std::size_t i = 0; i < w; i++) {
		std::uint64_t s = a[i] + b[i];
		unsigned r = s < a[i];
		a[i] = s + riporto;
		riporto = r | (a[i] < s);
	}
}

void meno(grande& a, const grande& b, std::size_t w)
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
void per(grande& a, std::uint64_t k, std::size_t w)
{
	std::uint64_t riporto = 0;
	for (std::size_t i = 0; i < w; i++) {
		std::uint64_t basso = (a[i] & 0xffffffff) * k + riporto;
		std::uint64_t alto = (a[i] >> 32) * k + (basso >> 32);
		a[i] = alto << 32 | (basso & 0xffffffff);
		riporto = alto >> 32;
	}
}

// a / k, k below 2^32, which the caller knows to be whole.
void diviso(grande& a, std::uint64_t k, std::size_t w)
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

bool minore(const grande& a, const grande& b, std::size_t w)
{
	for (std::size_t i = w; i-- > 0;)
		if (a[i] != b[i])
			return a[i] < b[i];
	return false;
}

// A whole number drawn uniformly below b (at least 1): as many random bits
// as b has, drawn again while the number is not below it.
void sotto_grande(grande& x, const grande& b, std::size_t w)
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
				v = v << 8 | byte();
			x[i] = v;
		}
		x[alta - 1] &= maschera;
	} while (!minore(x, b, w));
}

// What avvia() prepared.
const piano* scelto;
std::int32_t lunghezza_scelta;
bool a_serie;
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
grande cima[16], finestra[16], totale_cima, totale, x, tiro;
// Every one of them shows something of the passwords drawn: the last
// run's length, the draw that chose it.
const bool custoditi = custodisci(cima, sizeof cima) &&
    custodisci(finestra, sizeof finestra) &&
    custodisci(totale_cima, sizeof totale_cima) &&
    custodisci(totale, sizeof totale) && custodisci(x, sizeof x) &&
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
		std::memcpy(x, totale_cima, w * sizeof x[0]);
		per(x, n1, w);
		// x is u(t); it takes the slot of u(t - m), which leaves the sum.
		grande& posto = cima[t % m];
		if (t >= m)
			meno(totale_cima, posto, w);
		piu(totale_cima, x, w);
		std::memcpy(posto, x, w * sizeof x[0]);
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
			std::memcpy(x, alto, w * sizeof x[0]);
			diviso(x, static_cast<std::uint64_t>(p.n - 1), w);
			meno(totale, alto, w);
			meno(x, totale, w);
			piu(totale, x, w);
			std::memcpy(alto, x, w * sizeof x[0]);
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

} // namespace

namespace {

// Whether the draw can go a run at a time: a limit on repeats that the
// window of counts holds, and a character to change to.
bool a_serie_possibile(const piano& p)
{
	return p.consecutivi > 0 && p.consecutivi <= 16 && p.n >= 2;
}

// The way v, or the one scegli takes, for `lunghezza`, with contati and
// senza_classi counted that far; in `tentativi`, log2 of the number of
// passwords drawn for each one kept. The draw a run at a time pays only
// where whole passwords would be thrown away more than 15 times in 16
// for their repeats: that needs a limit below 13 at these lengths, as a
// run of 13 or more has probability at most 4096 / 2^13 in a password of
// 4096 characters.
bool per_serie(const piano& p, std::int32_t lunghezza, via v, double& tentativi)
{
	double tutte = lunghezza * log2_di(p.n), valide = contati[lunghezza],
	       senza = senza_classi[lunghezza];
	bool serie = v == via::a_serie ||
	    (v == via::scegli && a_serie_possibile(p) && tutte - senza > 4);
	tentativi = (serie ? senza : tutte) - valide;
	return serie;
}

} // namespace

void tentativi(const piano& p, double* bit)
{
	conta(p, true, p.massimo, contati);
	conta(p, false, p.massimo, senza_classi);
	for (std::int32_t l = 1; l <= p.massimo; l++)
		per_serie(p, l, via::scegli, bit[l]);
}

const char* avvia(const piano& p, std::int32_t lunghezza, via v)
{
	scelto = &p;
	lunghezza_scelta = lunghezza;
	conta(p, true, lunghezza, contati);
	conta(p, false, lunghezza, senza_classi);
	double quanti;
	a_serie = per_serie(p, lunghezza, v, quanti);
	if (a_serie && !a_serie_possibile(p))
		return "nessuna serie da contare";
	if (quanti > 24)
		return "regole troppo strette: troppi tentativi per una password";
	mappa(p.alfabeto, static_cast<std::size_t>(p.n), tutto);
	mappa(indici.c, static_cast<std::size_t>(p.n), primo);
	if (p.n >= 2)
		mappa(indici.c, static_cast<std::size_t>(p.n - 1), altro);
	if (a_serie)
		prepara_serie(lunghezza);
	return nullptr;
}

void estrai(char* out)
{
	const piano& p = *scelto;
	unsigned tutte = (1u << p.k) - 1;
	for (;;) {
		if (a_serie)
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
