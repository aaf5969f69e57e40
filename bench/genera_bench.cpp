// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// How fast characters come out of the draw, with the real random source.

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "genera.hpp"
#include "piattaforma.hpp"

namespace {

// The whole path of one character: random bytes, filter, next character.
void genera_sorgente_vera(benchmark::State& s)
{
	for (auto _ : s)
		benchmark::DoNotOptimize(genera());
	s.counters["caratteri/s"] = benchmark::Counter(
	    static_cast<double>(s.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(genera_sorgente_vera);

// The random source alone, in the blocks the program asks for, counted in
// draws (two bytes each).
void estrazioni_sorgente_vera(benchmark::State& s)
{
	std::vector<unsigned char> caso(1 << 16);
	for (auto _ : s) {
		if (!casuali(caso.data(), caso.size())) {
			s.SkipWithError("la sorgente casuale non risponde");
			break;
		}
		benchmark::DoNotOptimize(caso.data());
	}
	auto byte = static_cast<std::size_t>(s.iterations()) * caso.size();
	s.counters["estrazioni/s"] = benchmark::Counter(
	    static_cast<double>(byte / 2), benchmark::Counter::kIsRate);
	s.SetBytesProcessed(static_cast<std::int64_t>(byte));
}
BENCHMARK(estrazioni_sorgente_vera);

// The filter alone, on a block already in memory.
void filtra_in_memoria(benchmark::State& s)
{
	std::vector<unsigned char> caso(1 << 16);
	if (!casuali(caso.data(), caso.size())) {
		s.SkipWithError("la sorgente casuale non risponde");
		return;
	}
	std::vector<char> out(caso.size() / 2);
	std::size_t caratteri = 0;
	for (auto _ : s) {
		caratteri += filtra(caso.data(), out.size(), out.data());
		benchmark::DoNotOptimize(out.data());
	}
	s.counters["caratteri/s"] = benchmark::Counter(
	    static_cast<double>(caratteri), benchmark::Counter::kIsRate);
}
BENCHMARK(filtra_in_memoria);

} // namespace

BENCHMARK_MAIN();
