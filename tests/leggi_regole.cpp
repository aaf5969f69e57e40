// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
#include "leggi_regole.hpp"

#include <bit>
#include <cmath>
#include <regex>
#include <stdexcept>

namespace {

// The union of a comma-separated list of classes, space and all.
std::string classi(std::string v)
{
	static const std::regex scritta(R"(^\s*\[(-?)([^\]\-]*)(\]?)\]\s*,?)");
	static const std::regex nome(R"(^\s*([a-z-]+)\s*,?)");
	std::string s;
	std::smatch m;
	while (!v.empty() && v.find_first_not_of(' ') != std::string::npos) {
		if (std::regex_search(v, m, scritta))
			s += m[1].str() + m[2].str() + m[3].str();
		else if (std::regex_search(v, m, nome))
			s += nominata(m[1]);
		else
			throw std::invalid_argument("classe illeggibile: " + v);
		v = m.suffix();
	}
	return s;
}

// How many strings of `lunghezza` characters of an alphabet of n have no
// run longer than m (0: no limit), by the run each one ends in.
long double senza_serie_lunghe(std::size_t n, int lunghezza, int m)
{
	if (n == 0)
		return 0;
	if (m == 0 || m >= lunghezza)
		return std::pow(static_cast<long double>(n), lunghezza);
	std::vector<long double> fine(static_cast<std::size_t>(m) + 1);
	fine[1] = static_cast<long double>(n);
	for (int i = 1; i < lunghezza; i++) {
		long double tutte = 0;
		for (long double v : fine)
			tutte += v;
		for (int r = m; r > 1; r--)
			fine[static_cast<std::size_t>(r)] = fine[static_cast<std::size_t>(r) - 1];
		fine[1] = tutte * static_cast<long double>(n - 1);
	}
	long double tutte = 0;
	for (long double v : fine)
		tutte += v;
	return tutte;
}

} // namespace

std::string nominata(const std::string& nome)
{
	std::string s;
	for (char c = ' '; c <= '~'; c++) {
		bool maiuscola = c >= 'A' && c <= 'Z', minuscola = c >= 'a' && c <= 'z',
		     cifra = c >= '0' && c <= '9';
		if ((nome == "upper" && maiuscola) || (nome == "lower" && minuscola) ||
		    (nome == "digit" && cifra) ||
		    (nome == "special" && !maiuscola && !minuscola && !cifra) ||
		    nome == "ascii-printable" || nome == "unicode")
			s += c;
	}
	return s;
}

attese leggi(const std::string& regole)
{
	attese a;
	std::vector<std::string> parti(1);
	int aperte = 0;
	for (std::size_t i = 0; i < regole.size(); i++) {
		char c = regole[i];
		if (c == '[' && !aperte)
			aperte = 1;
		else if (c == ']' && aperte && (i + 1 == regole.size() || regole[i + 1] != ']'))
			aperte = 0;
		if (c == ';' && !aperte)
			parti.emplace_back();
		else
			parti.back() += c;
	}
	std::string permessi;
	bool detti = false;
	for (const std::string& p : parti) {
		auto due = p.find(':');
		if (due == std::string::npos)
			continue;
		std::string nome = std::regex_replace(p.substr(0, due), std::regex(R"(\s)"), "");
		std::string v = p.substr(due + 1);
		if (nome == "required")
			a.richieste.push_back(classi(v));
		else if (nome == "allowed")
			permessi += classi(v), detti = true;
		else if (nome == "max-consecutive")
			a.consecutivi = std::stoi(v);
		else if (nome == "minlength")
			a.minimo = std::stoi(v);
		else if (nome == "maxlength")
			a.massimo = std::stoi(v);
	}
	for (const std::string& r : a.richieste)
		permessi += r;
	if (!detti && a.richieste.empty())
		permessi = nominata("ascii-printable");
	for (char c = '!'; c <= '~'; c++)
		if (permessi.find(c) != std::string::npos)
			a.ammessi += c;
	return a;
}

// Whether a password keeps the rules: length, characters, classes, runs.
std::string difetto(const std::string& pw, const attese& a)
{
	if (pw.size() < static_cast<std::size_t>(a.minimo) ||
	    (a.massimo && pw.size() > static_cast<std::size_t>(a.massimo)))
		return "lunghezza";
	for (char c : pw)
		if (a.ammessi.find(c) == std::string::npos)
			return std::string("carattere ") + c;
	for (const std::string& r : a.richieste)
		if (pw.find_first_of(r) == std::string::npos)
			return "manca " + r;
	for (std::size_t i = 0, serie = 0; i < pw.size(); i++) {
		serie = i && pw[i] == pw[i - 1] ? serie + 1 : 1;
		if (a.consecutivi && serie > static_cast<std::size_t>(a.consecutivi))
			return "ripetuto " + pw.substr(i, 1);
	}
	return "";
}

// log2 of the number of passwords, by inclusion and exclusion over the
// required classes: the strings that miss every class of a set T are those
// of the characters outside T's union.
double conta_altrimenti(const attese& a, int lunghezza)
{
	std::size_t k = a.richieste.size();
	long double n = 0;
	for (std::size_t t = 0; t < (std::size_t{1} << k); t++) {
		std::string fuori;
		for (char c : a.ammessi) {
			bool in = false;
			for (std::size_t i = 0; i < k; i++)
				in |= (t >> i & 1) && a.richieste[i].find(c) != std::string::npos;
			if (!in)
				fuori += c;
		}
		long double r = senza_serie_lunghe(fuori.size(), lunghezza, a.consecutivi);
		n += std::popcount(t) % 2 ? -r : r;
	}
	return n > 0.5L ? static_cast<double>(std::log2(n)) : -INFINITY;
}
