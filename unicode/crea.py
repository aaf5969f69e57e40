# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Writes the tables of src/unicode_dati.cpp, on standard output, from the
# Unicode Character Database that Debian's unicode-data installs: what a
# word list of one's own needs to know of each character, so that a
# passphrase reads as it looks.
import re
import sys

UCD = "/usr/share/unicode/"

# The kinds of character, in the order of the enum in src/unicode.hpp.
GENERI = ["altro", "controllo", "spazio", "invisibile", "compatibilita",
          "non_nfc", "segno", "minuscola", "maiuscola", "lettera", "cifra"]
SCRITTURE = ["altra", "latina", "greca", "cirillica"]
MASSIMO = 0x110000


def righe(nome):
    with open(UCD + nome, encoding="utf-8") as f:
        for riga in f:
            riga = riga.split("#", 1)[0].strip()
            if riga:
                yield [c.strip() for c in riga.split(";")]


def intervallo(testo):
    a, _, b = testo.partition("..")
    return int(a, 16), int(b or a, 16)


# UnicodeData.txt: the general category, the decomposition, the simple
# upper-case mapping; a range is given by its first and last lines.
categoria = ["Cn"] * MASSIMO
scomposta = {}
maiuscola = {}
minuscola = {}
inizio = None
for campi in righe("UnicodeData.txt"):
    c = int(campi[0], 16)
    if campi[1].endswith(", First>"):
        inizio = c
        continue
    da = inizio if campi[1].endswith(", Last>") else c
    inizio = None
    for x in range(da, c + 1):
        categoria[x] = campi[2]
    if campi[5]:
        scomposta[c] = campi[5]
    if campi[12]:
        maiuscola[c] = int(campi[12], 16)
    if campi[13]:
        minuscola[c] = int(campi[13], 16)


def proprieta(nome, quale):
    insieme = set()
    for campi in righe(nome):
        if campi[1] == quale:
            a, b = intervallo(campi[0])
            insieme.update(range(a, b + 1))
    return insieme


invisibili = proprieta("DerivedCoreProperties.txt",
                       "Default_Ignorable_Code_Point")
non_nfc = set()
escluse = set()
for campi in righe("DerivedNormalizationProps.txt"):
    if campi[1] == "NFC_QC" and campi[2] == "N":
        a, b = intervallo(campi[0])
        non_nfc.update(range(a, b + 1))
    if campi[1] == "Full_Composition_Exclusion":
        a, b = intervallo(campi[0])
        escluse.update(range(a, b + 1))

scrittura = [0] * MASSIMO
nomi = {"Latin": 1, "Greek": 2, "Cyrillic": 3}
for campi in righe("Scripts.txt"):
    if campi[1] in nomi:
        a, b = intervallo(campi[0])
        for x in range(a, b + 1):
            scrittura[x] = nomi[campi[1]]


def genere(c):
    cat = categoria[c]
    if cat == "Cc":
        return "controllo"
    if cat == "Zs":
        return "spazio"
    if cat in ("Cf", "Zl", "Zp") or c in invisibili:
        return "invisibile"
    if c in non_nfc:
        return "non_nfc"
    if scomposta.get(c, "").startswith("<"):
        return "compatibilita"
    if cat[0] == "M":
        return "segno"
    return {"Ll": "minuscola", "Lu": "maiuscola", "Lt": "maiuscola",
            "Lm": "lettera", "Lo": "lettera", "Nd": "cifra"}.get(cat, "altro")


# The table: where each run of characters of the same kind and script
# begins.
tratti = []
for c in range(MASSIMO):
    voce = (GENERI.index(genere(c)), scrittura[c])
    if not tratti or tratti[-1][1:] != voce:
        tratti.append((c,) + voce)

# A lower-case letter's capital; 0 for one without a single capital (ß),
# and a mark on those that share their capital with the letter it stands
# for (ς and ı, whose capitals are those of σ and i): words that differ
# only there could not be told apart in capitals.
minuscole = [c for c in range(MASSIMO) if categoria[c] == "Ll"]
capitali = [(c, maiuscola.get(c, 0),
             c in maiuscola and minuscola.get(maiuscola[c]) != c)
            for c in minuscole]

# The pairs of a letter and a mark that canonical composition makes one
# character: written apart, they are the decomposed form (NFD).
coppie = sorted(
    tuple(int(x, 16) for x in d.split())
    for c, d in scomposta.items()
    if not d.startswith("<") and len(d.split()) == 2 and c not in escluse)

versione = open(UCD + "ReadMe.txt", encoding="utf-8").read()
versione = re.search(r"Version (\d+\.\d+\.\d+)", versione).group(1)


def righe_cpp(voci, per_riga):
    for i in range(0, len(voci), per_riga):
        yield "\t" + " ".join(voci[i:i + per_riga])


out = [
    "// Made by unicode/crea from the Unicode Character Database %s, as "
    "Debian's" % versione,
    "// unicode-data installs it: do not edit.",
    "// SPDX-License-Identifier: Unicode-DFS-2016",
    "// SPDX-FileCopyrightText: 1991-2022 Unicode, Inc.",
    '#include "unicode.hpp"',
    "",
    "namespace unicode {",
    "",
    "const tratto tratti[] = {",
    *righe_cpp(["{0x%X, %d, %d}," % t for t in tratti], 4),
    "};",
    "const std::span<const tratto> tabella_tratti(tratti);",
    "",
    "const capitale capitali[] = {",
    *righe_cpp(["{0x%X, 0x%X, %d}," % (a, b, int(k)) for a, b, k in capitali],
               4),
    "};",
    "const std::span<const capitale> tabella_capitali(capitali);",
    "",
    "const coppia coppie[] = {",
    *righe_cpp(["{0x%X, 0x%X}," % p for p in coppie], 5),
    "};",
    "const std::span<const coppia> tabella_coppie(coppie);",
    "",
    "} // namespace unicode",
]
sys.stdout.write("\n".join(out) + "\n")
