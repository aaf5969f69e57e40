#!/usr/bin/python3
# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Finishes the installer that wixl made, with what wixl cannot write:
#   finisci_msi.py MSI VERSION PACKAGE-CODE FILE-VERSION
# - the program's folder added to the system PATH on install and taken away
#   on uninstall (wixl has no Environment element);
# - the install location shown by Programs and Features set right away;
# - velmora.exe's version in the File table;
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
    "PATH\t=-*PATH\t[INSTALLDIR];[~]\tProgramma\n"
)

# The tables go in through msibuild: Windows Installer (Wine's, at least)
# does not find a table that this library's own import added.
with tempfile.TemporaryDirectory() as cartella:
    idt = os.path.join(cartella, "Environment.idt")
    with open(idt, "w", encoding="ascii", newline="") as f:
        f.write(ambiente)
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
    # A versioned file: a repair or an upgrade compares versions, not
    # times.
    "-q", "UPDATE `File` SET `Version` = '%s' WHERE `File` = 'velmora.exe'"
          % versione_file,
], check=True)

db = Libmsi.Database.new(msi, Libmsi.DbFlags.TRANSACT, None)
info = Libmsi.SummaryInfo.new(db, 20)
P = Libmsi.Property
for prop, valore in [
    (P.TITLE, "Pacchetto di installazione"),
    (P.SUBJECT, "Velmora %s - Generatore di password casuali" % versione),
    (P.AUTHOR, "Officina Velmora"),
    (P.KEYWORDS, "Installazione, Velmora, password"),
    (P.COMMENTS, "Questo pacchetto installa Velmora, generatore casuale "
                 "di password, e aggiunge la sua cartella al PATH."),
    (P.TEMPLATE, "x64;1040"),
    (P.UUID, "{%s}" % pacchetto),
]:
    info.set_string(prop, valore)
if not info.persist():
    sys.exit("finisci_msi: the summary information was not written")
db.commit()
