# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# fish completion for velmora: its options, which come before the numbers;
# file names only after -w.

complete -c velmora -f
complete -c velmora -s s -l symbols -x -d 'Simboli al posto di #$%&@'
complete -c velmora -s x -l exclude -x -d 'Caratteri da non estrarre mai'
complete -c velmora -s B -l no-ambiguous -d 'Niente 0 O o 1 l I'
complete -c velmora -s c -l every-class -d 'Ogni classe in ogni password'
complete -c velmora -s e -l entropy -d 'Alfabeto ed entropia sullo standard error'
complete -c velmora -s p -l passphrase -d 'Passphrase al posto delle password'
complete -c velmora -s S -l separator -x -d 'Testo fra le parole'
complete -c velmora -s w -l wordlist -r -F -d 'Lista di parole propria'
complete -c velmora -s k -l clipboard -d 'Negli appunti, cancellata dopo 45 secondi'
complete -c velmora -s h -l help -d "Mostra l'aiuto ed esce"
complete -c velmora -s V -l version -d 'Mostra la versione ed esce'
