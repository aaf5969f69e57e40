// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "frasi_sito.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "caso.hpp"
#include "intero.hpp"
#include "alfabeto.hpp"

namespace {

// The plan, the list and the separator that the passphrases are made of.
const piano* scelto;
elenco lista;
bool fisso;
std::string_view giunto;
char separatore[94];
int quanti_separatori;
bool permesso[256];

// The forms the rules allow: a word's index times 2, plus 1 for its
// capitals.
std::uint32_t forme[2 * massimo_parole];
std::uint32_t quante_forme;

// The forms and the separators counted by what alone matters to the count:
// their length and the required classes they hold.
struct gruppo {
	std::int32_t lunghezza;
	unsigned classi;
	double quanti;
};
gruppo di_parole[4096], di_separatori[94];
int gruppi_parole, gruppi_separatori;
std::int32_t forma_corta, forma_lunga;

// The counts, one number of words then the next: passphrases by their
// length so far and the required classes still missing.
double strato[2][(lunghezza_massima + 1) << classi_massime];
// log2 of the counts at each number of words, as far as conta() went.
double contate[lunghezza_massima + 1];
std::int32_t contate_fino;

// What avvia_frasi() chose.
std::int32_t parole_scelte;

// Where whole passphrases would mostly be too long or too short, the words'
// lengths are drawn by exact counts instead, then each word among the forms
// of its length: the forms in order of length, where each length starts,
// and for r words the count of their lengths' sums up to each t, each sum
// weighed by the forms it can be made of (cumulate[r * (alto + 1) + t]).
bool per_lunghezze;
std::uint32_t ordinate[2 * massimo_parole];
std::uint32_t inizio_di[lunghezza_massima + 2];
intero cumulate[1 << 14];
std::int32_t tetto;
intero tiro, peso, resto;
// The forms of the passphrase being drawn.
std::uint32_t scelte[lunghezza_massima];
const bool custoditi = custodisci(scelte, sizeof scelte) &&
    custodisci(&tiro, sizeof tiro) &&
    custodisci(&peso, sizeof peso) && custodisci(&resto, sizeof resto);

const double nessuna = -std::numeric_limits<double>::infinity();

// Word i, as written or in capitals, a piece at a time to scrivi().
template <class Scrivi>
void forma(std::uint32_t f, Scrivi&& scrivi)
{
	std::string_view w = lista[f / 2];
	if (f % 2)
		maiuscole(w, scrivi);
	else
		scrivi(w);
}

// What a form comes to under the rules: its length, the required classes
// it holds, whether the rules allow each of its characters and keep its
// own runs, and its first character the rules may draw as a separator.
struct misura {
	std::int32_t lunghezza = 0;
	unsigned classi = 0;
	bool permessa = true;
	char col_separatore = 0;
};

misura misura_di(std::uint32_t f)
{
	misura m;
	const piano& p = *scelto;
	std::int32_t serie = 0;
	unsigned char prima = 0;
	forma(f, [&](std::string_view pezzo) {
		for (char ch : pezzo) {
			auto c = static_cast<unsigned char>(ch);
			if (!fisso && !m.col_separatore)
				for (int i = 0; i < quanti_separatori; i++)
					if (separatore[i] == ch)
						m.col_separatore = ch;
			serie = c == prima ? serie + 1 : 1;
			prima = c;
			if (!permesso[c] ||
			    (p.consecutivi && serie > p.consecutivi) ||
			    m.lunghezza == lunghezza_massima)
				m.permessa = false;
			else
				m.classi |= p.classi[c];
			m.lunghezza++;
		}
	});
	return m;
}

void raggruppa(gruppo* g, int& n, int massimo, std::int32_t lunghezza,
    unsigned classi)
{
	for (int i = 0; i < n; i++)
		if (g[i].lunghezza == lunghezza && g[i].classi == classi) {
			g[i].quanti += 1;
			return;
		}
	if (n < massimo)
		g[n++] = {lunghezza, classi, 1};
}

// The shortest text between two words.
std::int32_t tra()
{
	return fisso ? static_cast<std::int32_t>(giunto.size())
	             : quanti_separatori > 0;
}

// The most words that any passphrase within the longest length can have.
std::int32_t piu_parole()
{
	std::int32_t m = scelto->massimo;
	if (forma_corta > m)
		return 0;
	return 1 + (m - forma_corta) / (forma_corta + tra());
}

// Counts the passphrases of 1 to `fino` words into contate[1..fino], or
// of fewer, where it stops once `basta` says so of the figures so far.
//
// Every passphrase is a sequence of pieces, word, separator, word..., and
// the rules ask of it only its length and the required classes it holds:
// the counts go a piece at a time over (length so far, classes still
// missing), each piece adding its length and taking away its classes,
// once for every form or separator alike in both. Whole counts summed,
// none taken away: each step is divided by its largest count, whose log2
// is kept apart.
template <class Basta>
void conta(std::int32_t fino, Basta&& basta)
{
	const piano& p = *scelto;
	unsigned stati = 1u << p.k, tutte = stati - 1;
	std::int32_t massimo = p.massimo;
	double *f = strato[0], *g = strato[1];
	for (std::int32_t l = 0; l <= massimo; l++)
		for (unsigned s = 0; s < stati; s++)
			f[static_cast<unsigned>(l) * stati + s] = 0;
	f[tutte] = 1;
	// The lengths that hold any passphrase so far.
	std::int32_t basso = 0, alto = 0;
	double scala = 0;
	auto passo = [&](const gruppo* gr, int n) {
		std::int32_t nuovo_basso = massimo + 1, nuovo_alto = -1;
		for (int i = 0; i < n; i++) {
			nuovo_basso = std::min(nuovo_basso, basso + gr[i].lunghezza);
			nuovo_alto = std::max(nuovo_alto, alto + gr[i].lunghezza);
		}
		nuovo_alto = std::min(nuovo_alto, massimo);
		for (std::int32_t l = nuovo_basso; l <= nuovo_alto; l++)
			for (unsigned s = 0; s < stati; s++)
				g[static_cast<unsigned>(l) * stati + s] = 0;
		double piu = 0;
		for (int i = 0; i < n; i++) {
			const gruppo& q = gr[i];
			for (std::int32_t l = basso;
			     l <= alto && l + q.lunghezza <= massimo; l++) {
				const double* da = f + static_cast<unsigned>(l) * stati;
				double* a =
				    g + static_cast<unsigned>(l + q.lunghezza) * stati;
				for (unsigned s = 0; s < stati; s++)
					if (da[s] != 0)
						a[s & ~q.classi] += da[s] * q.quanti;
			}
		}
		for (std::int32_t l = nuovo_basso; l <= nuovo_alto; l++)
			for (unsigned s = 0; s < stati; s++)
				piu = std::max(piu, g[static_cast<unsigned>(l) * stati + s]);
		if (piu > 0) {
			for (std::int32_t l = nuovo_basso; l <= nuovo_alto; l++)
				for (unsigned s = 0; s < stati; s++)
					g[static_cast<unsigned>(l) * stati + s] /= piu;
			scala += log2_di(piu);
		}
		basso = nuovo_basso;
		alto = nuovo_alto;
		std::swap(f, g);
		return basso <= alto;
	};
	gruppo fissa{static_cast<std::int32_t>(giunto.size()), 0, 1};
	if (fisso)
		for (char c : giunto)
			fissa.classi |= p.classi[static_cast<unsigned char>(c)];
	contate_fino = 0;
	for (std::int32_t k = 1; k <= fino; k++) {
		bool resta = true;
		if (k > 1 && fisso && !giunto.empty())
			resta = passo(&fissa, 1);
		else if (k > 1 && !fisso && quanti_separatori > 0)
			resta = passo(di_separatori, gruppi_separatori);
		resta = resta && passo(di_parole, gruppi_parole);
		double somma = 0;
		for (std::int32_t l = std::max(basso, p.minimo); resta && l <= alto;
		     l++)
			somma += f[static_cast<unsigned>(l) * stati];
		contate[k] = somma > 0 ? log2_di(somma) + scala : nessuna;
		contate_fino = k;
		if (!resta || basta(k))
			break;
	}
}

} // namespace

const char nessuna_frase[] = "nessuna passphrase rispetta queste regole";

const char* separa(const piano& p, std::string_view sep, bool dato,
    char& colpa)
{
	scelto = &p;
	fisso = dato;
	giunto = sep;
	quanti_separatori = 0;
	for (bool& b : permesso)
		b = false;
	for (int i = 0; i < p.n; i++) {
		char c = p.alfabeto[i];
		permesso[static_cast<unsigned char>(c)] = true;
		unsigned k = classe(c);
		if (k == cifra || k == simbolo)
			separatore[quanti_separatori++] = c;
	}
	// With nothing to draw between words, they are joined with nothing.
	if (!dato && quanti_separatori == 0) {
		fisso = true;
		giunto = {};
	}
	std::int32_t serie = 0;
	char prima = 0;
	for (char c : fisso ? giunto : std::string_view{}) {
		colpa = c;
		if (!permesso[static_cast<unsigned char>(c)])
			return "separatore che queste regole non ammettono";
		serie = c == prima ? serie + 1 : 1;
		prima = c;
		if (p.consecutivi && serie > p.consecutivi)
			return "separatore oltre max-consecutive";
	}
	colpa = 0;
	// A repeat limit across words joined by nothing would need the last
	// run of each word in the count.
	if (fisso && giunto.empty() && p.consecutivi)
		return "passphrase con max-consecutive senza separatori";
	return nullptr;
}

const char* prepara_frasi(elenco l, bool propria, parola_esclusa& esclusa)
{
	const piano& p = *scelto;
	lista = l;
	quante_forme = 0;
	gruppi_parole = gruppi_separatori = 0;
	forma_corta = lunghezza_massima + 1;
	forma_lunga = 0;
	unsigned tutte = (1u << p.k) - 1, viste = 0;
	for (std::uint32_t i = 0; i < lista.size(); i++) {
		bool una = false;
		std::string_view w = lista[i];
		// A word whose capitals are itself is one form.
		bool uguale = true;
		std::size_t at = 0;
		maiuscole(w, [&](std::string_view pezzo) {
			uguale = uguale && at + pezzo.size() <= w.size() &&
			    std::string_view(w.data() + at, pezzo.size()) == pezzo;
			at += pezzo.size();
		});
		uguale = uguale && at == w.size();
		for (std::uint32_t f = 2 * i; f < 2 * i + (uguale ? 1 : 2); f++) {
			misura m = misura_di(f);
			if (propria && m.col_separatore) {
				esclusa = {"parola con un carattere che fa da separatore",
				    i, m.col_separatore};
				return esclusa.cosa;
			}
			if (!m.permessa)
				continue;
			una = true;
			forme[quante_forme++] = f;
			viste |= m.classi;
			forma_corta = std::min(forma_corta, m.lunghezza);
			forma_lunga = std::max(forma_lunga, m.lunghezza);
			raggruppa(di_parole, gruppi_parole,
			    static_cast<int>(sizeof di_parole / sizeof di_parole[0]),
			    m.lunghezza, m.classi);
		}
		if (!una && propria) {
			esclusa = {"parola che queste regole non ammettono", i};
			return esclusa.cosa;
		}
	}
	if (gruppi_parole == static_cast<int>(sizeof di_parole / sizeof di_parole[0]))
		return "parole di troppe lunghezze diverse";
	if (quante_forme == 0)
		return nessuna_frase;
	if (fisso)
		for (char c : giunto)
			viste |= p.classi[static_cast<unsigned char>(c)];
	else
		for (int i = 0; i < quanti_separatori; i++) {
			unsigned c = p.classi[static_cast<unsigned char>(separatore[i])];
			viste |= c;
			raggruppa(di_separatori, gruppi_separatori, 94, 1, c);
		}
	if (viste != tutte)
		return fisso && !giunto.empty()
		    ? "con -S una classe required non può comparire"
		    : nessuna_frase;
	return nullptr;
}

std::string_view separatori()
{
	return fisso ? giunto
	             : std::string_view(separatore,
	                   static_cast<std::size_t>(quanti_separatori));
}

double bit_frasi(std::int32_t parole)
{
	if (parole < 1 || parole > piu_parole())
		return nessuna;
	conta(parole, [](std::int32_t) { return false; });
	return contate_fino == parole ? contate[parole] : nessuna;
}

bool estremi_frasi(double soglia, std::int32_t& da, std::int32_t& a,
    double& migliore)
{
	// Without a length of their own the rules leave 4096 characters, which
	// more words than anyone asks for fill: from the first that reach
	// the floor up.
	bool aperte = scelto->massimo >= lunghezza_massima;
	da = a = 0;
	migliore = nessuna;
	conta(piu_parole(), [&](std::int32_t k) {
		migliore = std::max(migliore, contate[k]);
		if (contate[k] >= soglia) {
			da = da ? da : k;
			a = k;
			return aperte;
		}
		// Past the range: more words fit fewer passphrases.
		return da != 0;
	});
	if (aperte && da)
		a = std::numeric_limits<std::int32_t>::max();
	return da != 0;
}

namespace {

// The text between words, in characters.
std::int32_t giunti(std::int32_t parole)
{
	return (parole - 1) * tra();
}

// The count of the sums of r words' lengths from `da` to `a`, into w.
void tra_somme(std::int32_t r, std::int32_t da, std::int32_t a, intero& w)
{
	da = da < 0 ? 0 : da;
	a = a > tetto ? tetto : a;
	w = {};
	if (a < da)
		return;
	const intero* riga = cumulate + static_cast<std::size_t>(r) *
	        static_cast<std::size_t>(tetto + 1);
	w = riga[a];
	if (da > 0)
		togli(w, riga[da - 1]);
}

// The counts of cumulate for `parole` words within the rules' lengths;
// false where they do not fit its memory or its numbers.
bool conta_lunghezze(std::int32_t parole)
{
	const piano& p = *scelto;
	tetto = p.massimo - giunti(parole);
	if (tetto < 0 || static_cast<std::size_t>(parole + 1) *
	        static_cast<std::size_t>(tetto + 1) >
	        sizeof cumulate / sizeof cumulate[0])
		return false;
	// The forms in order of length.
	for (std::int32_t l = 0; l <= lunghezza_massima + 1; l++)
		inizio_di[l] = 0;
	for (std::uint32_t i = 0; i < quante_forme; i++)
		inizio_di[misura_di(forme[i]).lunghezza + 1]++;
	for (std::int32_t l = 1; l <= lunghezza_massima + 1; l++)
		inizio_di[l] += inizio_di[l - 1];
	for (std::uint32_t i = 0; i < quante_forme; i++) {
		std::int32_t l = misura_di(forme[i]).lunghezza;
		ordinate[inizio_di[l]++] = forme[i];
	}
	for (std::int32_t l = lunghezza_massima + 1; l > 0; l--)
		inizio_di[l] = inizio_di[l - 1];
	inizio_di[0] = 0;
	auto w = static_cast<std::size_t>(tetto + 1);
	for (std::int32_t t = 0; t <= tetto; t++)
		cumulate[static_cast<std::size_t>(t)] = intero{{1}};
	for (std::int32_t r = 1; r <= parole; r++) {
		intero* riga = cumulate + static_cast<std::size_t>(r) * w;
		const intero* sopra = riga - w;
		for (std::int32_t t = 0; t <= tetto; t++) {
			// Sums of exactly t, then added to the one below.
			intero c{};
			for (std::int32_t l = forma_corta; l <= forma_lunga && l <= t;
			     l++) {
				std::uint32_t n = inizio_di[l + 1] - inizio_di[l];
				if (n == 0)
					continue;
				intero v = sopra[t - l];
				if (t - l > 0)
					togli(v, sopra[t - l - 1]);
				if (!moltiplica(v, n) || !somma(c, v))
					return false;
			}
			if (t > 0 && !somma(c, riga[t - 1]))
				return false;
			riga[t] = c;
		}
	}
	return true;
}

} // namespace

const char* avvia_frasi(std::int32_t parole)
{
	parole_scelte = parole;
	double bit = bit_frasi(parole);
	if (bit == nessuna)
		return nessuna_frase;
	// Whole passphrases are drawn until one holds to the rules: how many
	// are drawn for each one kept.
	double separati = !fisso ? (parole - 1) * log2_di(quanti_separatori) : 0;
	double tutte = parole * log2_di(quante_forme) + separati;
	per_lunghezze = false;
	if (tutte - bit <= 4)
		return nullptr;
	// Mostly of the wrong length: the lengths by their counts, and whole
	// passphrases drawn again only for a missing class.
	if (!conta_lunghezze(parole))
		return "regole troppo strette: troppi tentativi per una passphrase";
	per_lunghezze = true;
	const piano& p = *scelto;
	tra_somme(parole, p.minimo - giunti(parole), tetto, peso);
	double di_lunghezza = 0;
	for (std::size_t i = 8; i-- > 0;)
		di_lunghezza = di_lunghezza * 18446744073709551616.0 +
		    static_cast<double>(peso.w[i]);
	if (log2_di(di_lunghezza) + separati - bit > 24)
		return "regole troppo strette: troppi tentativi per una passphrase";
	return nullptr;
}

namespace {

// The forms of one passphrase, by exact counts of their lengths, into f.
void per_lunghezza(std::uint32_t* f)
{
	const piano& p = *scelto;
	std::int32_t da = p.minimo - giunti(parole_scelte), a = tetto;
	for (std::int32_t r = parole_scelte; r > 0; r--) {
		tra_somme(r, da, a, peso);
		sotto_intero(tiro, peso, byte_casuale);
		std::int32_t l = forma_corta;
		for (;; l++) {
			std::uint32_t n = inizio_di[l + 1] - inizio_di[l];
			if (n == 0)
				continue;
			tra_somme(r - 1, da - l, a - l, resto);
			// A part of peso, so it fits.
			(void)moltiplica(resto, n);
			if (minore(tiro, resto))
				break;
			togli(tiro, resto);
		}
		std::uint32_t n = inizio_di[l + 1] - inizio_di[l];
		*f++ = ordinate[inizio_di[l] + sotto(n)];
		da -= l;
		a -= l;
	}
}

} // namespace

std::size_t estrai_frase(char* out)
{
	const piano& p = *scelto;
	unsigned tutte = (1u << p.k) - 1;
	auto n_forme = quante_forme;
	auto n_sep = static_cast<std::uint32_t>(quanti_separatori);
	for (;;) {
		if (per_lunghezze)
			per_lunghezza(scelte);
		else
			for (std::int32_t j = 0; j < parole_scelte; j++)
				scelte[j] = forme[sotto(n_forme)];
		std::size_t n = 0;
		bool lunga = false;
		auto scrivi = [&](std::string_view pezzo) {
			for (char c : pezzo) {
				if (n == static_cast<std::size_t>(p.massimo))
					lunga = true;
				else
					out[n++] = c;
			}
		};
		for (std::int32_t j = 0; j < parole_scelte; j++) {
			if (j > 0) {
				if (fisso)
					scrivi(giunto);
				else
					scrivi(std::string_view(&separatore[sotto(n_sep)], 1));
			}
			forma(scelte[j], scrivi);
		}
		if (lunga || n < static_cast<std::size_t>(p.minimo))
			continue;
		unsigned viste = 0;
		for (std::size_t i = 0; i < n; i++)
			viste |= p.classi[static_cast<unsigned char>(out[i])];
		if (viste == tutte)
			return n;
	}
}
