#!/usr/bin/env python3
# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Writes the software bill of materials of a release, in CycloneDX 1.5
# JSON, to standard output:
#   distinta.py DIR VERSION COMMIT EPOCH
# the release's artefacts with their SHA-256, the parts of other projects
# that the linker puts into velmora.exe (from the Debian packages that
# built it, with their exact versions), and the libraries that the .deb
# needs at run time (its Depends).
import glob
import hashlib
import json
import os
import re
import subprocess
import sys
import uuid
from datetime import datetime, timezone

cartella, versione, commit, epoca = sys.argv[1:]


def sha256(percorso):
    h = hashlib.sha256()
    with open(percorso, "rb") as f:
        for blocco in iter(lambda: f.read(1 << 16), b""):
            h.update(blocco)
    return h.hexdigest()


def versione_debian(pacchetto):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", pacchetto],
                          check=True, capture_output=True,
                          text=True).stdout.strip()


def purl(pacchetto, versione_pacchetto, arch):
    return "pkg:deb/debian/%s@%s?arch=%s" % (
        pacchetto, versione_pacchetto.replace(":", "%3A"), arch)


velmora = "pkg:generic/velmora@%s" % versione
componenti = []
for percorso in sorted(glob.glob(os.path.join(cartella, "velmora*"))):
    nome = os.path.basename(percorso)
    if not re.search(r"\.(deb|zip|msi|tar\.gz)$", nome):
        continue
    componenti.append({
        "type": "file",
        "bom-ref": "file:" + nome,
        "name": nome,
        "version": versione,
        "hashes": [{"alg": "SHA-256", "content": sha256(percorso)}],
    })

# Linked statically into velmora.exe: package, what of it, licence.
statici = [
    ("mingw-w64-x86-64-dev", "all",
     "MinGW-w64 runtime: start-up code, C library parts (getopt, gdtoa), "
     "winpthreads",
     "ZPL-2.1 AND MIT AND BSD-3-Clause AND ISC"),
    ("g++-mingw-w64-x86-64-posix", "amd64",
     "libstdc++ and libgcc of GCC for MinGW-w64",
     "GPL-3.0-or-later WITH GCC-exception-3.1"),
    ("gcc-mingw-w64-x86-64-posix", "amd64",
     "libssp, the stack protector's runtime of GCC for MinGW-w64",
     "GPL-3.0-or-later WITH GCC-exception-3.1"),
]
for pacchetto, arch, cosa, licenza in statici:
    v = versione_debian(pacchetto)
    componenti.append({
        "type": "library",
        "bom-ref": purl(pacchetto, v, arch),
        "name": pacchetto,
        "version": v,
        "description": cosa + "; linked statically into velmora.exe",
        "scope": "required",
        "licenses": [{"expression": licenza}],
        "purl": purl(pacchetto, v, arch),
    })

# What the .deb needs at run time.
dinamici = []
for deb in sorted(glob.glob(os.path.join(cartella, "velmora_*.deb"))):
    dipende = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], check=True,
                             capture_output=True, text=True).stdout.strip()
    for voce in filter(None, (d.strip() for d in dipende.split(","))):
        m = re.match(r"([a-z0-9][a-z0-9+.-]*)\s*(?:\(([^)]*)\))?", voce)
        nome, vincolo = m.group(1), m.group(2) or ""
        rif = "pkg:deb/debian/%s?arch=amd64" % nome
        dinamici.append(rif)
        componenti.append({
            "type": "library",
            "bom-ref": rif,
            "name": nome,
            "description": "needed by the .deb at run time"
                           + (" (%s)" % vincolo if vincolo else ""),
            "scope": "required",
            "purl": rif,
        })

quando = datetime.fromtimestamp(int(epoca), timezone.utc)
distinta = {
    "bomFormat": "CycloneDX",
    "specVersion": "1.5",
    # The same release always gets the same number.
    "serialNumber": "urn:uuid:%s" % uuid.uuid5(
        uuid.NAMESPACE_URL, "velmora/%s/%s" % (versione, commit)),
    "version": 1,
    "metadata": {
        "timestamp": quando.strftime("%Y-%m-%dT%H:%M:%SZ"),
        "component": {
            "type": "application",
            "bom-ref": velmora,
            "name": "velmora",
            "version": versione,
            "description": "Generatore di password casuali",
            "supplier": {"name": "Officina Velmora"},
            "licenses": [{"license": {"id": "ISC"}}],
            "purl": velmora,
            "properties": [{"name": "velmora:commit", "value": commit}],
        },
    },
    "components": componenti,
    "dependencies": [
        {"ref": velmora,
         "dependsOn": [c["bom-ref"] for c in componenti
                       if c["type"] == "library"]},
    ],
}
json.dump(distinta, sys.stdout, indent=2, ensure_ascii=False)
sys.stdout.write("\n")
