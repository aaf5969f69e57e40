// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The few services that differ from one operating system to another.
// Each system has its own files that implement them (src/linux*.cpp,
// src/windows*.cpp); nothing else in the program includes a system header
// but src/opzioni.cpp, which reads the command line with getopt_long
// (<getopt.h>, which glibc and MinGW-w64 both have). They stand on the
// ground floor: each reports a failure to its caller, which decides what
// to say and whether to end, and none calls anything above it.
#pragma once

#include <cstddef>
#include <string_view>

// Fills buf with n bytes from the operating system's cryptographic random
// source. Returns false if the source cannot deliver them; the caller must
// then stop, since there is no acceptable weaker source.
[[nodiscard]] bool casuali(unsigned char* buf, std::size_t n);

// Reads up to n bytes of standard input into buf, waiting for them as long
// as it takes, also on a descriptor left non-blocking, and stores in
// `letti` how many were read: 0 only at the real end of input. Returns
// false on a read error, with errno naming its cause.
[[nodiscard]] bool ricevi(char* buf, std::size_t n, std::size_t& letti);

// True when `nome` (UTF-8) names a folder, which some systems open as a
// file.
bool cartella(const char* nome);

// Reads the file `nome` (UTF-8; by its whole name also where the system's
// own names are not UTF-8) into buf, at most n bytes, with the system's
// own calls, so that nothing is allocated, and stores in `letti` how many
// it read: fewer than n only at the file's end. Returns false, with errno
// naming the cause, if it cannot open or read it.
[[nodiscard]]
bool leggi_file(const char* nome, char* buf, std::size_t n, std::size_t& letti);

#ifdef _WIN32
// The command line that Windows gives in UTF-16, in UTF-8, in memory that
// stays for the whole run.
[[nodiscard]] char** in_utf8(int argc, wchar_t** argv);

// The detached run that clears the clipboard when its time is up, if this
// run is one (its command line is the one negli_appunti() gives it, what
// the clipboard held before on its standard input): then it does its work
// and returns true.
[[nodiscard]] bool svuota_appunti(int argc, wchar_t** argv);
#endif

// The most that the clipboard takes from the program, in bytes.
inline constexpr std::size_t massimo_appunti = 4096;

// The most of the text the clipboard held before that is put back when the
// time is up, in bytes (UTF-8, or on Windows UTF-16); a longer one is not.
inline constexpr std::size_t massimo_prima = 65536;

// Copies `testo` (at most massimo_appunti bytes) into memory of the
// clipboard's own, locked, so that the caller can wipe its own copies
// before negli_appunti() starts another process.
void per_gli_appunti(std::string_view testo);

// Puts the text given to per_gli_appunti() on the system clipboard, marked
// as a secret where the system has a way (clipboard managers and
// histories then leave it out), and leaves a detached process, which holds
// none of the caller's streams, to clear the clipboard after `secondi`
// seconds (or sooner, when asked to end) if it still holds the text: the
// text it held before goes back, unless that was marked as a secret too,
// or else nothing. Wipes the copies. Returns nullptr when the text is
// there, or why it is not, in Italian words for the user.
[[nodiscard]] const char* negli_appunti(int secondi);

// Writes a line of text (UTF-8, without its line end) on standard error,
// so that it shows as written: on a Windows console, where bytes would be
// read in the console's code page, as the characters they encode.
void segnala(std::string_view riga);

// Writes n bytes to standard output, all of them or none that matter,
// waiting for a slow reader; text that is not ASCII goes to a Windows
// console as the characters it encodes, and anywhere else as its bytes.
// Returns false on a write error, with errno naming its cause. A reader that has gone away is not an error worth
// reporting: the process then ends quietly, as a filter does.
[[nodiscard]] bool emetti(const char* buf, std::size_t n);

// Waits for one key at the user's terminal, without echo and without Enter,
// and leaves the terminal as it found it. The wait is there so that the
// user can read the passwords on the screen: it is skipped when standard
// output is not that screen (a file, a pipe), when there is no terminal,
// and when the program is not in the terminal's foreground.
void tasto();

// Holds a console window that is the program's own (it closes when the
// program ends, as one opened by the Run box or a shortcut does) until a
// key is pressed, after writing `invito` on standard error, so that what
// the program wrote there can be read. Does nothing where the window is
// shared with a shell, which stays, where standard output is not the
// console, and on systems that do not close it.
void trattieni(const char* invito);

// Overwrites n bytes at p with zeros, in a way that the optimiser cannot
// drop even though the memory is never read again.
void cancella(void* p, std::size_t n);

// Closes the process's memory to other processes of the same user (reading
// it, attaching a debugger) and keeps it out of core files. Failure is not
// fatal: the program is still correct, only less guarded.
void proteggi();
