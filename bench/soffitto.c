// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
/*
 * The ceiling for this design on this machine: random bytes fetched 64 KiB
 * at a time with getrandom(2), two bytes to a 15-bit draw, a whole block of
 * draws filtered at once by the same divide-by-250 acceptance, and the
 * characters written through one 64 KiB buffer with "\n\r" after every
 * password. No dialogue and no error handling: nothing but the work.
 *   soffitto PASSWORDS LENGTH
 */
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <unistd.h>

static unsigned char caso[1 << 16];
static char pronti[1 << 15];
static char uscita[1 << 16];
static unsigned char ok[132];

int main(int argc, char **argv)
{
	long quante = argc > 1 ? atol(argv[1]) : 1000000;
	long lunghezza = argc > 2 ? atol(argv[2]) : 16;
	size_t quanti = 0, dati = 0, n = 0;

	for (int c = 0; c < 132; c++)
		ok[c] = (c >= 97 && c <= 122) || (c >= 64 && c <= 90) ||
		    (c >= 48 && c <= 57) || (c >= 35 && c <= 38);

	for (long p = 0; p < quante; p++) {
		for (long k = 0; k < lunghezza; k++) {
			while (dati == quanti) {
				for (size_t f = 0; f < sizeof caso;) {
					ssize_t r = getrandom(caso + f, sizeof caso - f, 0);
					if (r < 0)
						return 1;
					f += (size_t)r;
				}
				quanti = dati = 0;
				for (size_t i = 0; i < sizeof pronti; i++) {
					int c = ((caso[2 * i] | caso[2 * i + 1] << 8) &
					    32767) / 250;
					pronti[quanti] = (char)c;
					quanti += ok[c];
				}
			}
			if (n == sizeof uscita) {
				write(1, uscita, n);
				n = 0;
			}
			uscita[n++] = pronti[dati++];
		}
		if (n + 2 > sizeof uscita) {
			write(1, uscita, n);
			n = 0;
		}
		memcpy(uscita + n, "\n\r", 2);
		n += 2;
	}
	write(1, uscita, n);
	return 0;
}
