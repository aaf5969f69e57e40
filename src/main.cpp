// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Velmora: a dialogue for people, run without arguments; a command for
// scripts, run with them.

#include "comando.hpp"
#include "dialogo.hpp"
#include "piattaforma.hpp"

int main(int argc, char** argv)
{
	proteggi();
	return argc > 1 ? comando(argc, argv) : dialogo();
}
