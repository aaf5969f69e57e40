#include "uscita.hpp"

#include <cstdio>
#include <cstdlib>

#include "piattaforma.hpp"

namespace {

char buffer[1 << 16];
std::size_t pieno;

} // namespace

void svuota()
{
	std::size_t n = pieno;
	// Emptied first, so that the error path cannot try to write it again.
	pieno = 0;
	if (n > 0 && !emetti(buffer, n))
		fallisci("impossibile scrivere sullo standard output");
}

void scrivi(char c)
{
	if (pieno == sizeof buffer)
		svuota();
	buffer[pieno++] = c;
}

void scrivi(std::string_view testo)
{
	for (char c : testo)
		scrivi(c);
}

void fallisci(const char* perche)
{
	std::fprintf(stderr, "velmora: %s\n", perche);
	std::exit(1);
}
