# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# Sourced by the scripts in bench/: installs the Debian packages that the
# benchmarks use (tools/pacchetti) and the machine lacks, then builds the
# program and the benchmarks in build-bench/.
#   . bench/prepara.sh
bash tools/prepara misure

cmake -S . -B build-bench -DVELMORA_BENCH=ON -DVELMORA_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" >/dev/null
