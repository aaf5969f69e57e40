# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# bash completion for velmora: its options, which come before QUANTE and
# CARATTERI; the values and the numbers are the user's to type.

_velmora()
{
	local cur=${COMP_WORDS[COMP_CWORD]} i w
	COMPREPLY=()
	# Options end at the first number or at --; the word after -s or -x
	# is a value.
	for ((i = 1; i < COMP_CWORD; i++)); do
		w=${COMP_WORDS[i]}
		case $w in
		-s | -x | --symbols | --exclude) ((i++)) ;;
		--) return ;;
		-?*) ;;
		*) return ;;
		esac
	done
	case ${COMP_WORDS[COMP_CWORD - 1]} in
	-s | -x | --symbols | --exclude) return ;;
	esac
	if [[ $cur == -* ]]; then
		COMPREPLY=($(compgen -W '-s --symbols -x --exclude -B
			--no-ambiguous -c --every-class -e --entropy -h --help
			-V --version' -- "$cur"))
	fi
}
complete -F _velmora velmora
