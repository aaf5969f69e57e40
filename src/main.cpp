// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Velmora: the options read and checked once, then one of two faces: a
// dialogue for people when no numbers follow them (as when run without
// arguments), a command for scripts when they do.

#include "comando.hpp"
#include "dialogo.hpp"
#include "opzioni.hpp"
#include "piattaforma.hpp"
#include "stampa.hpp"

namespace {

int svolgi(int argc, char** argv)
{
	letta l;
	if (!leggi_opzioni(argc, argv, l))
		return fatto();
	controlla(l);
	return l.resto == 0 ? dialogo(l.s) : comando(l);
}

} // namespace

#ifdef _WIN32
// Windows gives the command line whole only in UTF-16: any character of a
// file's name arrives, whatever the console's code page.
int wmain(int argc, wchar_t** argv)
{
	proteggi();
	if (svuota_appunti(argc, argv))
		return 0;
	return svolgi(argc, in_utf8(argc, argv));
}
#else
int main(int argc, char** argv)
{
	proteggi();
	return svolgi(argc, argv);
}
#endif
