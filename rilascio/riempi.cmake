# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Fills a template's @NAME@ from the variables given with -D, as the build
# does, for a file made outside a build: rilascio/pacchetto's later installer.
#   cmake -DENTRATA=TEMPLATE -DUSCITA=FILE -DNAME=VALUE... -P rilascio/riempi.cmake
configure_file(${ENTRATA} ${USCITA} @ONLY)
