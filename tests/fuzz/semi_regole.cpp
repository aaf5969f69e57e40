// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Writes the rules of every site of the database into the folder named by
// its argument, a file each (and each site's name, to be looked up), as
// the seeds of regole_fuzz: the corpus follows the database, never copied
// by hand.

#include <cstdio>
#include <string>

#include "sito.hpp"

int main(int argc, char** argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "uso: semi_regole CARTELLA\n");
		return 2;
	}
	for (std::size_t i = 0; i < quanti_siti; i++)
		for (int nome = 0; nome < 2; nome++) {
			std::string file = std::string(argv[1]) + "/" +
			    (nome ? "sito-" : "regole-") + std::to_string(i);
			std::FILE* f = std::fopen(file.c_str(), "wb");
			const char* t = nome ? siti[i].nome : siti[i].regole;
			if (!f || std::fputs(t, f) < 0 || std::fclose(f) != 0) {
				std::perror(file.c_str());
				return 1;
			}
		}
	return 0;
}
