// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// libFuzzer target for a site's rules and the site lookup. Arbitrary bytes
// are read as rules: a refused text names a place within it, and the
// character there; an accepted one, if it has passwords, gets a few drawn
// at its shortest length, one a little longer and its longest (where
// short), each checked
// against the rules as written: its length, every character allowed and
// never the space, every required class present, no run beyond
// max-consecutive. The same bytes are looked up as a site: a site found is
// named in them, and its rules are read whole.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

#include "caso.hpp"
#include "regole_sito.hpp"
#include "sito.hpp"

namespace {

void controlla(bool vero)
{
	if (!vero)
		std::abort();
}

// The characters a rule allows, as written: allowed and every required
// class, or all printable ASCII where it names neither; never the space.
caratteri_ascii ammessi(const regola& r)
{
	caratteri_ascii s = r.permessi;
	for (int i = 0; i < r.quante_richieste; i++)
		s = {{s.b[0] | r.richieste[i].b[0], s.b[1] | r.richieste[i].b[1]}};
	if (!r.ha_permessi && r.quante_richieste == 0)
		for (unsigned char c = ' '; c <= '~'; c++)
			metti(s, c);
	return s;
}

void password_valida(const regola& r, const char* w, std::int32_t n)
{
	controlla(n >= 1 && n <= lunghezza_massima);
	controlla(r.minimo == 0 || n >= r.minimo);
	controlla(r.massimo == 0 || n <= r.massimo);
	caratteri_ascii s = ammessi(r);
	std::int32_t serie = 0;
	for (std::int32_t i = 0; i < n; i++) {
		auto c = static_cast<unsigned char>(w[i]);
		controlla(c != ' ' && ha(s, c));
		serie = i > 0 && w[i] == w[i - 1] ? serie + 1 : 1;
		controlla(r.consecutivi == 0 || serie <= r.consecutivi);
	}
	for (int k = 0; k < r.quante_richieste; k++) {
		bool c_e = false;
		for (std::int32_t i = 0; i < n && !c_e; i++)
			c_e = ha(r.richieste[k], static_cast<unsigned char>(w[i]));
		controlla(c_e);
	}
}

void regole(const std::string& testo)
{
	regola r;
	errore_regola e = leggi_regola(testo.c_str(), r);
	if (e.cosa) {
		controlla(e.dove <= testo.size());
		char nome[32];
		nomina(testo.c_str(), e.dove, nome);
		controlla(std::memchr(nome, '\0', sizeof nome) != nullptr && nome[0]);
		for (char* c = nome; *c; c++)
			controlla(*c >= ' ' && *c <= '~');
		return;
	}
	piano p;
	if (prepara(r, "", p))
		return;
	std::int32_t da, a;
	if (!estremi(p, da, a))
		return;
	controlla(da >= 1 && da <= a && a <= p.massimo);
	static char w[lunghezza_massima];
	// The longest where it is short; else a little above the shortest,
	// so that the fuzzer keeps its pace.
	for (std::int32_t n : {da, std::min(a, da + 1 + (da + a) % 32), a <= 128 ? a : da}) {
		controlla(bit_esatti(p, n) >= 0);
		// Rules too tight to draw from in reasonable time say so.
		if (avvia(p, n))
			continue;
		for (int volte = 0; volte < 2; volte++) {
			estrai(w);
			password_valida(r, w, n);
		}
	}
	dimentica_tutto();
}

// The host of an address, read plainly: a scheme only at the start, the
// host up to '/', '?' or '#', after the last '@' and before a ':', without
// a trailing dot, in small letters.
std::string host(std::string t)
{
	for (char& c : t)
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
	std::size_t s = t.find("://");
	bool schema = s != std::string::npos && s > 0 && t[0] >= 'a' && t[0] <= 'z';
	for (std::size_t i = 0; schema && i < s; i++)
		schema = (t[i] >= 'a' && t[i] <= 'z') || (t[i] >= '0' && t[i] <= '9') ||
		    t[i] == '+' || t[i] == '-' || t[i] == '.';
	if (schema)
		t.erase(0, s + 3);
	t.resize(std::min(t.find_first_of("/?#"), t.size()));
	if (std::size_t u = t.rfind('@'); u != std::string::npos)
		t.erase(0, u + 1);
	t.resize(std::min(t.find(':'), t.size()));
	if (!t.empty() && t.back() == '.')
		t.pop_back();
	return t;
}

void sito_trovato(const std::string& testo)
{
	const sito* s = trova_sito(testo.c_str());
	if (!s)
		return;
	// The site is the host, or what the host ends with after a dot.
	std::string h = host(testo), nome = s->nome;
	controlla(h == nome ||
	    (h.size() > nome.size() && h.ends_with(nome) &&
	        h[h.size() - nome.size() - 1] == '.'));
	regola r;
	controlla(leggi_regola(s->regole, r).cosa == nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
	// A text as the command line gives it: up to its first NUL.
	std::string testo(reinterpret_cast<const char*>(dati), n);
	testo.resize(std::strlen(testo.c_str()));
	regole(testo);
	sito_trovato(testo);
	return 0;
}
