// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Velmora: a dialogue for people, run without arguments; a command for
// scripts, run with them.

#include "comando.hpp"
#include "dialogo.hpp"
#include "piattaforma.hpp"

#ifdef _WIN32
// Windows gives the command line whole only in UTF-16: any character of a
// file's name arrives, whatever the console's code page.
int wmain(int argc, wchar_t** argv)
{
	proteggi();
	if (svuota_appunti(argc, argv))
		return 0;
	return argc > 1 ? comando(argc, in_utf8(argc, argv)) : dialogo();
}
#else
int main(int argc, char** argv)
{
	proteggi();
	return argc > 1 ? comando(argc, argv) : dialogo();
}
#endif
