// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "lista.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "piattaforma.hpp"
#include "regole.hpp"

namespace {

// The file, one byte more than allowed so that a larger one is told apart,
// and its words. Used only with -w: until then these pages are never
// touched and cost nothing.
char testo_lista[massimo_byte + 1];
std::string_view voci[massimo_parole];
std::uint32_t righe[massimo_parole];
// The words' indices in the order of their bytes, for the checks.
std::uint32_t ordine[massimo_parole];

// The length of the UTF-8 character at the start of s, or 0 if it is not
// one: no overlong form, no surrogate, nothing above U+10FFFF.
std::size_t carattere_utf8(std::string_view s)
{
	auto b = [&](std::size_t i) {
		return static_cast<unsigned char>(s[i]);
	};
	unsigned char c = b(0);
	std::size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2
	    : c >= 0xE0 && c <= 0xEF                         ? 3
	    : c >= 0xF0 && c <= 0xF4                         ? 4
	                                                     : 0;
	if (n == 0 || s.size() < n)
		return 0;
	for (std::size_t i = 1; i < n; i++)
		if ((b(i) & 0xC0) != 0x80)
			return 0;
	if ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) > 0x9F) ||
	    (c == 0xF0 && b(1) < 0x90) || (c == 0xF4 && b(1) > 0x8F))
		return 0;
	return n;
}

// The C1 controls, U+0080 to U+009F: C2 80 to C2 9F.
bool controllo(std::string_view s, std::size_t i, std::size_t n)
{
	auto c = static_cast<unsigned char>(s[i]);
	if (n == 1)
		return c < ' ' || c == 0x7F;
	return n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0;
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
	std::FILE* f = std::fopen(nome, "rb");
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
	while (!testo.empty()) {
		riga++;
		std::size_t fine = testo.find('\n');
		std::string_view linea = testo.substr(0, fine);
		testo.remove_prefix(fine == testo.npos ? testo.size() : fine + 1);
		if (linea.ends_with('\r'))
			linea.remove_suffix(1);
		if (linea.empty())
			continue;
		for (std::size_t i = 0; i < linea.size();) {
			std::size_t n = carattere_utf8(linea.substr(i));
			if (n == 0)
				return {"byte non UTF-8", riga};
			if (linea[i] == ' ')
				return {"parola con uno spazio", riga};
			if (controllo(linea, i, n))
				return {"parola con un carattere di controllo", riga};
			i += n;
		}
		if (quante == massimo_parole)
			return {"troppe parole: al massimo 65536", riga};
		voci[quante] = linea;
		righe[quante++] = static_cast<std::uint32_t>(riga);
	}
	if (quante < 2)
		return {"servono almeno 2 parole"};
	// In the order of their bytes, a repeated word stands next to itself.
	for (std::uint32_t i = 0; i < quante; i++)
		ordine[i] = i;
	std::sort(ordine, ordine + quante, [](std::uint32_t a, std::uint32_t b) {
		return voci[a] < voci[b] || (voci[a] == voci[b] && a < b);
	});
	for (std::size_t i = 1; i < quante; i++)
		if (voci[ordine[i]] == voci[ordine[i - 1]])
			return {"parola ripetuta, come alla riga", righe[ordine[i]],
			    righe[ordine[i - 1]]};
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
		unsigned viste = 0;
		for (char c : lista[i]) {
			if (nel_separatore[static_cast<unsigned char>(c)])
				return {"parola col separatore", riga(i), 0, c};
			viste |= classe(c);
		}
		if (ogni_classe &&
		    ((viste & (maiuscola | cifra)) != 0 || (viste & minuscola) == 0))
			return {"con -c ogni parola vuole a-z, non A-Z o 0-9", riga(i)};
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
