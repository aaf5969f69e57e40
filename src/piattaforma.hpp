// The few services that differ from one operating system to another.
// Each system has one file that implements all of them; nothing else in
// the program includes a system header.
#pragma once

#include <cstddef>

// Fills buf with n bytes from the operating system's cryptographic random
// source. Returns false if the source cannot deliver them; the caller must
// then stop, since there is no acceptable weaker source.
bool casuali(unsigned char* buf, std::size_t n);

// Writes n bytes to standard output, all of them or none that matter.
// Returns false on a write error. A reader that has gone away is not an
// error worth reporting: the process then ends quietly, as a filter does.
bool emetti(const char* buf, std::size_t n);

// Waits for one key at the user's terminal, without echo and without Enter,
// and leaves the terminal as it found it. Returns at once when the process
// has no terminal.
void tasto();
