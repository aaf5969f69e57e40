# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# bash completion for velmora: its options, which come before the numbers,
# and the file names after -w; other values and the numbers are the user's
# to type.

_velmora()
{
	local cur=${COMP_WORDS[COMP_CWORD]} i w lettere valore=
	COMPREPLY=()
	# bash splits --symbols=! into --symbols, = and !. Options end at the
	# first number or at --; a value follows -s -x -S -w, in their own
	# word, after =, or at the end of a cluster (-cs !).
	for ((i = 1; i < COMP_CWORD; i++)); do
		w=${COMP_WORDS[i]}
		valore=
		case $w in
		--) return ;;
		--*)
			case $w in
			--symbols | --exclude | --separator | --wordlist) valore=$w ;;
			esac
			if [[ ${COMP_WORDS[i + 1]} == = ]]; then
				((i++))
				valore=$w
			fi
			;;
		-?*)
			lettere=${w#-}
			while [[ -n $lettere ]]; do
				case ${lettere:0:1} in
				s | x | S | w)
					[[ ${#lettere} == 1 ]] && valore=${lettere:0:1}
					break
					;;
				esac
				lettere=${lettere:1}
			done
			;;
		*) return ;;
		esac
		# The value, unless it is the word being completed.
		if [[ -n $valore ]]; then
			((i + 1 < COMP_CWORD)) || break
			((i++))
			valore=
		fi
	done
	# The word being completed is a value: a file name after -w.
	if [[ -n $valore ]]; then
		if [[ $valore == w || $valore == --wordlist ]]; then
			[[ $cur == = ]] && cur=
			compopt -o filenames 2>/dev/null
			COMPREPLY=($(compgen -f -- "$cur"))
		fi
		return
	fi
	if [[ $cur == -* ]]; then
		COMPREPLY=($(compgen -W '-s --symbols -x --exclude -B
			--no-ambiguous -c --every-class -e --entropy -p --passphrase
			-S --separator -w --wordlist -k --clipboard -h --help -V
			--version' -- "$cur"))
	fi
}
complete -F _velmora velmora
