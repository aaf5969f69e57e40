/*
 * The ceiling for this design on this machine: random bytes fetched 64 KiB
 * at a time with getrandom(2), two bytes to a 15-bit draw, kept when the
 * draw divided by 250 is in the alphabet, and written through one large
 * buffer with a line end after every password. Nothing else: no dialogue,
 * no checks beyond the bare minimum.
 *   soffitto PASSWORDS LENGTH
 */
#include <stdlib.h>
#include <sys/random.h>
#include <unistd.h>

static unsigned char caso[1 << 16];
static char uscita[1 << 16];

int main(int argc, char **argv)
{
	long quante = argc > 1 ? atol(argv[1]) : 1000000;
	long lunghezza = argc > 2 ? atol(argv[2]) : 16;
	size_t i = sizeof caso, n = 0;

	for (long p = 0; p < quante; p++) {
		for (long k = 0; k < lunghezza;) {
			if (i == sizeof caso) {
				for (size_t f = 0; f < sizeof caso;)
					f += getrandom(caso + f, sizeof caso - f, 0);
				i = 0;
			}
			int c = ((caso[i] | caso[i + 1] << 8) & 32767) / 250;
			i += 2;
			if ((c >= 97 && c <= 122) || (c >= 64 && c <= 90) ||
			    (c >= 48 && c <= 57) || (c >= 35 && c <= 38)) {
				uscita[n++] = (char)c;
				k++;
			}
			if (n == sizeof uscita) {
				write(1, uscita, n);
				n = 0;
			}
		}
		if (n + 2 > sizeof uscita) {
			write(1, uscita, n);
			n = 0;
		}
		uscita[n++] = '\n';
		uscita[n++] = '\r';
	}
	write(1, uscita, n);
	return 0;
}
