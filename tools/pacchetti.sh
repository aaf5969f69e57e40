# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Sourced: pacchetti USE prints, one a line, the packages of tools/pacchetti
# marked USE (installa, rapidi, registra or misure), with @GCC@ made the installed
# g++'s major version.
pacchetti() {
	local gcc=
	if command -v g++ >/dev/null; then
		gcc=$(g++ -dumpversion | cut -d. -f1)
	fi
	awk -v uso="$1" -v gcc="$gcc" '
		/^#/ || NF == 0 { next }
		{
			for (i = 2; i <= NF; i++)
				if ($i == uso) {
					sub(/@GCC@/, gcc, $1)
					print $1
				}
		}' "$(dirname "${BASH_SOURCE[0]}")/pacchetti"
}
