# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Writes src/siti_dati.cpp, on standard output, from the database of sites'
# password rules: each site's name and its rules, in the order of their
# bytes, which the program searches by halves.
import json
import sys

nome, commit, data = sys.argv[1:4]
with open(nome, encoding="utf-8") as f:
    siti = json.load(f)

# With a fourth argument, a completion script of completamenti/: written
# again with the sites between its two marks, for its shell.
if len(sys.argv) > 4:
    completamento = sys.argv[4]
    with open(completamento, encoding="utf-8") as f:
        testo = f.read()
    prima, resto = testo.split("# siti/crea: da qui\n", 1)
    _, dopo = resto.split("# siti/crea: fin qui\n", 1)
    nomi = sorted(siti, key=lambda s: s.encode())
    righe = []
    for n in nomi:
        if righe and len(righe[-1]) + 1 + len(n) <= 76:
            righe[-1] += " " + n
        else:
            righe.append(n)
    corpo = "\n".join("\t" + r for r in righe)
    if completamento.endswith(".bash"):
        blocco = "_velmora_siti='\n" + corpo + "'\n"
    elif completamento.endswith(".fish"):
        blocco = "set -g __velmora_siti \\\n" + " \\\n".join(
            "\t" + r for r in righe) + "\n"
    else:
        blocco = "local -a _velmora_siti\n_velmora_siti=(\n" + corpo + "\n)\n"
    sys.stdout.write(prima + "# siti/crea: da qui\n"
                     "# The sites of the database, written by siti/crea.\n"
                     + blocco + "# siti/crea: fin qui\n" + dopo)
    sys.exit(0)


def c(testo):
    return '"' + testo.replace("\\", "\\\\").replace('"', '\\"') + '"'


righe = []
tolti = []
for sito in sorted(siti, key=lambda s: s.encode()):
    if set(siti[sito]) != {"password-rules"}:
        sys.exit(f"siti/crea.py: {sito}: a key besides password-rules")
    if not sito.isascii() or sito != sito.lower() or not sito:
        sys.exit(f"siti/crea.py: {sito}: not a host name in small ASCII")
    regole = siti[sito]["password-rules"]
    # A password is made of printable ASCII, so a character beyond it in
    # a class (a pound sign, an accented letter) could never be drawn:
    # the rules keep the rest of the class, and the list below says
    # where this was done.
    ascii_ = "".join(x for x in regole if " " <= x <= "~")
    if ascii_ != regole:
        tolti.append(sito)
    righe.append(f"    {{{c(sito)}, {c(ascii_)}}},")

# The data's own licence and holder; the tag is split so that this script
# is not taken for them.
spdx = "SPDX-"
print(f"// {spdx}License-Identifier: MIT")
print(f"// {spdx}FileCopyrightText: 2020-2026 Apple Inc.")
print("// Made by siti/crea from siti/password-rules.json; never edited by hand.")
print("// Characters beyond printable ASCII left out of the classes of:")
for sito in tolti:
    print(f"//   {sito}")
print('#include "sito.hpp"')
print()
print("const sito siti[] = {")
print("\n".join(righe))
print("};")
print()
print("const std::size_t quanti_siti = sizeof siti / sizeof siti[0];")
print()
print("const char origine_siti[] =")
print(f'    "password-manager-resources {commit[:12]} ({data})";')
