# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Sourced by the scripts in bench/: installs the Debian packages that the
# benchmarks use (tools/pacchetti) and the machine lacks, then builds the
# program and the benchmarks in build-bench/.
#   . bench/prepara.sh
. tools/pacchetti.sh
mancanti=()
for p in $(pacchetti misure); do
	dpkg -s "$p" >/dev/null 2>&1 || mancanti+=("$p")
done
if [ ${#mancanti[@]} -gt 0 ]; then
	apt-get install -y -o DPkg::Lock::Timeout=600 --no-install-recommends "${mancanti[@]}"
fi

cmake -S . -B build-bench -DVELMORA_BENCH=ON -DVELMORA_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" >/dev/null
