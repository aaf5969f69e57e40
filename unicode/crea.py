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


# UnicodeData.txt: the general category, the canonical combining class,
# the decomposition, the simple upper-case mapping; a range is given by its
# first and last lines.
categoria = ["Cn"] * MASSIMO
classe = [0] * MASSIMO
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
        classe[x] = int(campi[3])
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
forse_nfc = set()
escluse = set()
for campi in righe("DerivedNormalizationProps.txt"):
    if campi[1] == "NFC_QC":
        a, b = intervallo(campi[0])
        (non_nfc if campi[2] == "N" else forse_nfc).update(range(a, b + 1))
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

# For NFC: each character's canonical combining class and whether NFC
# keeps it always (0), only when it does not compose with what comes before
# it (1: the second of a composed pair) or never (2), in runs; each
# canonical decomposition of one level (Hangul's are by rule, not here);
# and, as indices into those, the pairs that composition makes one
# character again, in the order of the pair.
def forma(c):
    return 2 if c in non_nfc else 1 if c in forse_nfc else 0


classi = []
for c in range(MASSIMO):
    voce = (classe[c], forma(c))
    if not classi or classi[-1][1:] != voce:
        classi.append((c,) + voce)
scomposte = sorted(
    (c, *(int(x, 16) for x in d.split()), 0)[:3]
    for c, d in scomposta.items() if not d.startswith("<"))
composte = sorted(
    (i for i, (c, a, b) in enumerate(scomposte) if b and c not in escluse),
    key=lambda i: scomposte[i][1:])
assert len(scomposte) < 1 << 16


# A text may be normalized a piece at a time, each piece beginning where
# a character of class 0 that NFC always keeps stands: src/unicode.cpp
# relies on such a character's decomposition beginning with another.
def intera(c):
    d = scomposta.get(c, "")
    if not d or d.startswith("<"):
        return [c]
    return [y for x in d.split() for y in intera(int(x, 16))]


for c in range(MASSIMO):
    if classe[c] == 0 and forma(c) == 0:
        p = intera(c)[0]
        assert classe[p] == 0 and forma(p) == 0, hex(c)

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
    "const classe classi[] = {",
    *righe_cpp(["{0x%X, %d, %d}," % t for t in classi], 4),
    "};",
    "const std::span<const classe> tabella_classi(classi);",
    "",
    "const scomposta scomposte[] = {",
    *righe_cpp(["{0x%X, 0x%X, 0x%X}," % t for t in scomposte], 3),
    "};",
    "const std::span<const scomposta> tabella_scomposte(scomposte);",
    "",
    "const std::uint16_t composte[] = {",
    *righe_cpp(["%d," % i for i in composte], 10),
    "};",
    "const std::span<const std::uint16_t> tabella_composte(composte);",
    "",
    "} // namespace unicode",
]
sys.stdout.write("\n".join(out) + "\n")
