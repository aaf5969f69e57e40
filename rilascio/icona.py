#!/usr/bin/python3
# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# How sharp an icon image is: of its visible pixels, the share that are
# only partly opaque (a soft edge, a shape on half a pixel).
#   icona.py PNG...              prints "SIZE SHARE" for each
#   icona.py --grande N PNG OUT  writes PNG enlarged N times, pixel by pixel,
#                                to look at
# Reads the 8-bit RGBA PNG that rsvg-convert and icotool write, with the
# standard library alone.
import struct
import sys
import zlib


def leggi(percorso):
    with open(percorso, "rb") as f:
        dati = f.read()
    if dati[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("icona.py: %s is not a PNG" % percorso)
    i, idat = 8, b""
    while i < len(dati):
        n, tipo = struct.unpack(">I4s", dati[i:i + 8])
        corpo = dati[i + 8:i + 8 + n]
        if tipo == b"IHDR":
            larga, alta, bit, colore, _, _, intreccio = struct.unpack(">IIBBBBB", corpo)
            if bit != 8 or colore != 6 or intreccio != 0:
                sys.exit("icona.py: %s is not 8-bit RGBA" % percorso)
        elif tipo == b"IDAT":
            idat += corpo
        i += 12 + n
    grezzo = zlib.decompress(idat)
    riga = larga * 4
    righe, prima = [], bytearray(riga)
    for y in range(alta):
        filtro = grezzo[y * (riga + 1)]
        r = bytearray(grezzo[y * (riga + 1) + 1:(y + 1) * (riga + 1)])
        for x in range(riga):
            a = r[x - 4] if x >= 4 else 0
            b = prima[x]
            c = prima[x - 4] if x >= 4 else 0
            if filtro == 1:
                r[x] = (r[x] + a) & 255
            elif filtro == 2:
                r[x] = (r[x] + b) & 255
            elif filtro == 3:
                r[x] = (r[x] + (a + b) // 2) & 255
            elif filtro == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                r[x] = (r[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        righe.append(bytes(r))
        prima = r
    return larga, alta, righe


def scrivi(percorso, larga, alta, righe):
    def pezzo(tipo, corpo):
        return (struct.pack(">I", len(corpo)) + tipo + corpo +
                struct.pack(">I", zlib.crc32(tipo + corpo)))
    grezzo = b"".join(b"\0" + r for r in righe)
    with open(percorso, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(pezzo(b"IHDR", struct.pack(">IIBBBBB", larga, alta, 8, 6, 0, 0, 0)))
        f.write(pezzo(b"IDAT", zlib.compress(grezzo)))
        f.write(pezzo(b"IEND", b""))


if sys.argv[1:2] == ["--grande"]:
    n = int(sys.argv[2])
    larga, alta, righe = leggi(sys.argv[3])
    grandi = []
    for r in righe:
        g = b"".join(r[x * 4:x * 4 + 4] * n for x in range(larga))
        grandi += [g] * n
    scrivi(sys.argv[4], larga * n, alta * n, grandi)
    sys.exit(0)

for percorso in sys.argv[1:]:
    larga, alta, righe = leggi(percorso)
    alfa = [r[x * 4 + 3] for r in righe for x in range(larga)]
    visibili = [a for a in alfa if a > 0]
    parziali = [a for a in visibili if a < 255]
    print(larga, "%.3f" % (len(parziali) / len(visibili) if visibili else 0))
