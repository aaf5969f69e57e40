// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Preloaded into the program by a test: every allocation from the heap,
// the program's own or the C library's on its behalf (fopen's buffer, for
// one), writes "[allocazione]" on standard error and is served from a
// fixed block here, so that the run goes on and the test sees them all.
// It says "[allocazioni]" once as it is loaded.

#include <cstddef>
#include <cstring>

#include <unistd.h>

namespace {

alignas(64) unsigned char blocco[1 << 20];
std::size_t usato;

// Only from when the library is ready: the loader allocates for it
// before.
bool pronta;

void* prendi(std::size_t n, std::size_t allineamento = 64)
{
	static const char detto[] = "[allocazione]\n";
	if (pronta) {
		ssize_t r = write(2, detto, sizeof detto - 1);
		(void)r;
	}
	if (allineamento < 64)
		allineamento = 64;
	// Room before the block for its size, which realloc needs.
	std::size_t inizio = (usato + 64 + allineamento - 1) / allineamento * allineamento;
	if (inizio + n > sizeof blocco)
		return nullptr;
	usato = inizio + n;
	std::memcpy(blocco + inizio - sizeof n, &n, sizeof n);
	return blocco + inizio;
}

// Says once that it is there, so that a run without a word from it is
// known to have been watched.
__attribute__((constructor)) void presente()
{
	static const char detto[] = "[allocazioni]\n";
	ssize_t r = write(2, detto, sizeof detto - 1);
	(void)r;
	pronta = true;
}

} // namespace

extern "C" {

void* malloc(std::size_t n) noexcept
{
	return prendi(n);
}

void* calloc(std::size_t k, std::size_t n) noexcept
{
	// The block is never given twice: it is still zero.
	return n && k > sizeof blocco / n ? nullptr : prendi(k * n);
}

void* realloc(void* p, std::size_t n) noexcept
{
	void* q = prendi(n);
	if (p && q) {
		std::size_t prima;
		std::memcpy(&prima, static_cast<unsigned char*>(p) - sizeof prima, sizeof prima);
		std::memcpy(q, p, prima < n ? prima : n);
	}
	return q;
}

void free(void*) noexcept {}

void* aligned_alloc(std::size_t a, std::size_t n) noexcept
{
	return prendi(n, a);
}

void* memalign(std::size_t a, std::size_t n) noexcept
{
	return prendi(n, a);
}

int posix_memalign(void** p, std::size_t a, std::size_t n) noexcept
{
	*p = prendi(n, a);
	return *p ? 0 : 12;
}

void* valloc(std::size_t n) noexcept
{
	return prendi(n, 4096);
}

void* pvalloc(std::size_t n) noexcept
{
	return prendi((n + 4095) / 4096 * 4096, 4096);
}

} // extern "C"
