#include "genera.hpp"

#include "piattaforma.hpp"
#include "uscita.hpp"

namespace {

// Random bytes are fetched a large block at a time, so that the system is
// asked once for many thousands of characters.
unsigned char blocco[2 * estrazioni_per_blocco];
std::size_t letti = sizeof blocco;

} // namespace

int estrai()
{
	if (letti == sizeof blocco) {
		if (!casuali(blocco, sizeof blocco))
			fallisci("generatore casuale del sistema non disponibile");
		letti = 0;
	}
	// Two bytes give 16 even bits; dropping the top one leaves 15.
	int d = (blocco[letti] | blocco[letti + 1] << 8) & massimo;
	letti += 2;
	return d;
}

std::int32_t genera()
{
	return genera(estrai);
}
