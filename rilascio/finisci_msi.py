#!/usr/bin/python3
# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Finishes the installer that wixl made, with what wixl cannot write:
#   finisci_msi.py MSI VERSION PACKAGE-CODE FILE-VERSION
# - the program's folder added to the system PATH on install and taken away
#   on uninstall (wixl has no Environment element), when it is inside
#   Program Files;
# - the folder's own access list, and the folder remembered for removal and
#   upgrade;
# - the install location shown by Programs and Features set right away;
# - velmora.exe's version in the File table;
# - a short name beside each long name of a Start-menu entry;
# - the summary information in Italian, with the package code and the
#   language (wixl writes its own English title and a fresh code).
# Uses msibuild, and the Windows Installer library of msitools through
# GObject for the summary, which msibuild sets only in part.
import os
import subprocess
import sys
import tempfile

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

msi, versione, pacchetto, versione_file = sys.argv[1:]

# Name "=-*PATH": set on install, taken away on uninstall, in the system's
# environment; ";[~]" after the value puts it before what PATH holds.
# Prepended, not appended: Wine's uninstall takes an entry away with the
# ";" after it, so an appended last entry would leave its ";" behind, an
# empty entry after which Wine's cmd finds nothing.
ambiente = (
    "Environment\tName\tValue\tComponent_\n"
    "s72\tl255\tL255\ts72\n"
    "Environment\tEnvironment\n"
    "PATH\t=-*PATH\t[INSTALLDIR];[~]\tPercorso\n"
)
# The component of the PATH entry is installed only inside Program Files
# (compared without case; INSTALLDIR not yet set is the default folder).
percorso = "NOT INSTALLDIR OR INSTALLDIR ~<< ProgramFiles64Folder"

# The install folder may come first on every user's PATH, so only the
# system and administrators may write in it, wherever it is (a folder made
# at a drive's root lets any user add files): an access list of its own,
# not inherited (P), owned by Administrators, full control to SYSTEM and
# Administrators, read and run to Users. Its files inherit it.
permessi = (
    "MsiLockPermissionsEx\tLockObject\tTable\tSDDLText\tCondition\n"
    "s72\ts72\ts32\ts0\tS0\n"
    "MsiLockPermissionsEx\tMsiLockPermissionsEx\n"
    "CartellaProtetta\tINSTALLDIR\tCreateFolder\t"
    "O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)\t\n"
)

# The folder remembered at install (a registry value of the program's
# component) is read back before costing, so that a removal or an upgrade
# that names no folder acts on the one installed; a folder named on the
# command line (INSTALLDIR set before costing) wins. Type 2 + 16: the raw
# value, from the 64-bit registry.
ricerca = {
    "AppSearch": (
        "Property\tSignature_\n"
        "s72\ts72\n"
        "AppSearch\tProperty\tSignature_\n"
        "CARTELLA_RICORDATA\tCartellaRicordata\n"
    ),
    "RegLocator": (
        "Signature_\tRoot\tKey\tName\tType\n"
        "s72\ti2\ts255\tS255\tI2\n"
        "RegLocator\tSignature_\n"
        "CartellaRicordata\t2\tSoftware\\Officina Velmora\\Velmora\t"
        "InstallDir\t18\n"
    ),
}

# The tables go in through msibuild: Windows Installer (Wine's, at least)
# does not find a table that this library's own import added.
with tempfile.TemporaryDirectory() as cartella:
    for nome, testo in [("Environment", ambiente),
                        ("MsiLockPermissionsEx", permessi),
                        *ricerca.items()]:
        idt = os.path.join(cartella, nome + ".idt")
        with open(idt, "w", encoding="ascii", newline="") as f:
            f.write(testo)
        subprocess.run(["msibuild", msi, "-i", idt], check=True)
subprocess.run([
    "msibuild", msi,
    # The standard places of the two actions that the Environment table
    # needs.
    "-q", "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) "
          "VALUES ('RemoveEnvironmentStrings', 3300)",
    "-q", "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) "
          "VALUES ('WriteEnvironmentStrings', 5200)",
    # wixl marks every custom action deferred; the one that tells
    # Programs and Features where the program is sets a property, which
    # works only right away, in the sequence.
    "-q", "UPDATE `CustomAction` SET `Type` = 51 "
          "WHERE `Action` = 'PosizioneInstallata'",
    # The remembered folder, searched for and taken when none was named.
    "-q", "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) "
          "VALUES ('AppSearch', 50)",
    "-q", "INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) "
          "VALUES ('RicordaCartella', 51, 'INSTALLDIR', '[CARTELLA_RICORDATA]')",
    "-q", "INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) "
          "VALUES ('RicordaCartella', 'CARTELLA_RICORDATA AND NOT INSTALLDIR', 60)",
    "-q", "UPDATE `Component` SET `Condition` = '%s' "
          "WHERE `Component` = 'Percorso'" % percorso,
    # A versioned file: a repair or an upgrade compares versions, not
    # times.
    "-q", "UPDATE `File` SET `Version` = '%s' WHERE `File` = 'velmora.exe'"
          % versione_file,
], check=True)

# A Start-menu entry's name is a file name, which Windows Installer wants
# as "SHORT|Long name" when it is no 8.3 name; wixl writes the long one
# alone.
with tempfile.TemporaryDirectory() as cartella:
    righe = subprocess.run(["msiinfo", "export", os.path.abspath(msi),
                            "Shortcut"], check=True, cwd=cartella,
                           capture_output=True).stdout.decode("cp1252")
    righe = righe.split("\r\n")[3:]
for i, riga in enumerate(r for r in righe if r):
    chiave, nome = riga.split("\t")[0], riga.split("\t")[2]
    if "|" in nome or (len(nome) <= 8 and nome.isalnum()):
        continue
    breve = "".join(c for c in nome.upper() if c.isalnum())[:6] + "~%d" % (i + 1)
    subprocess.run(["msibuild", msi, "-q",
                    "UPDATE `Shortcut` SET `Name` = '%s|%s' WHERE `Shortcut` = '%s'"
                    % (breve, nome, chiave)], check=True)

db = Libmsi.Database.new(msi, Libmsi.DbFlags.TRANSACT, None)
info = Libmsi.SummaryInfo.new(db, 20)
P = Libmsi.Property
for prop, valore in [
    (P.TITLE, "Pacchetto di installazione"),
    (P.SUBJECT, "Velmora %s - Generatore di password casuali" % versione),
    (P.AUTHOR, "Officina Velmora"),
    (P.KEYWORDS, "Installazione, Velmora, password"),
    (P.COMMENTS, "Questo pacchetto installa Velmora, generatore casuale "
                 "di password, e aggiunge al PATH la sua cartella, se "
                 "in Programmi."),
    (P.TEMPLATE, "x64;1040"),
    (P.UUID, "{%s}" % pacchetto),
]:
    info.set_string(prop, valore)
if not info.persist():
    sys.exit("finisci_msi: the summary information was not written")
db.commit()
