// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// Running the built program, as a user or a script would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>
#include <termios.h>

// The command that starts the program: the VELMORA environment variable
// if set (words separated by |, since a path may hold a space), else the
// program just built.
std::vector<std::string> comando();

// True when the program under test is a Windows build (the command ends in
// a .exe), run under Wine.
bool windows();

// A text as the program's output carries it: Windows' text mode writes
// every line feed as carriage return and line feed.
std::string testo(const std::string& s);

// The lines of the output, without their line ends (LF, or CR LF on
// Windows); the test fails if the output does not end with a line end.
std::vector<std::string> righe(const std::string& out);

struct corsa {
	std::string out, err;
	int stato;    // exit status, or -1 when ended by a signal
	int segnale;  // the signal that ended it, or 0
};

struct opzioni {
	std::vector<std::string> argomenti;
	// Standard input comes from this file, and standard output goes to
	// this one, instead of pipes.
	const char* file_in = nullptr;
	const char* file_out = nullptr;
	// Standard input, standard output is non-blocking, as another program
	// may leave it.
	bool non_bloccante_in = false, non_bloccante_out = false;
	// Read the output slowly, a few KiB at a time with pauses, so that a
	// writer finds the pipe full.
	bool lento = false;
	// Close standard output after reading this many bytes of it, as
	// `head -c` would.
	std::size_t leggi_al_massimo = std::string::npos;
	// Start the program with SIGPIPE ignored, as systemd does.
	bool ignora_sigpipe = false;
	// Send the input a line at a time, each only once the output so far
	// ends in a question (": "), as a person at the keyboard would. A
	// question not yet written when its answer is awaited stalls the run.
	bool a_turno = false;
	// Start the program with getrandom(2) failing with this errno, as on
	// a kernel that lacks it (ENOSYS) or under a sandbox that forbids it
	// (EPERM); 0 makes it answer with no bytes, as a sandbox that fakes
	// success does. Negative: the real getrandom(2).
	int getrandom_fallisce = -1;
	// The folder the program runs in, if not the test's.
	const char* cartella = nullptr;
};

// Starts `parole` (the program's command and its arguments) in a child,
// with every signal at its default and then `prepara` run there, before
// the program replaces it: the one way the tests start the program.
// Returns the child's pid, or -1.
pid_t lancia(std::vector<std::string> parole,
    const std::function<void()>& prepara);

// Starts the program in a session of its own (so it has no terminal), feeds
// it input on standard input and collects everything it writes. A run that
// takes more than a minute is killed and counts as a failure.
corsa esegui(const std::string& input, const opzioni& o = {});

// In a child just forked: puts every signal at its default, whatever the
// test runner was started with (a shell's background job ignores SIGINT
// and SIGQUIT), as an interactive shell starts its commands.
void segnali_di_default();

// In a child just forked: makes the slave side of a pseudo-terminal its
// controlling terminal and its standard input, output and error, closes
// both sides' descriptors, and puts every signal at its default.
void figlio_del_terminale(int master, int slave);

// The temporary folder: TMPDIR, or /tmp.
std::string cartella_temporanea();

// A new empty file in the temporary folder, with a name no other test run
// can have; it goes away when the returned object does.
struct file_temporaneo {
	std::string nome;
	file_temporaneo();
	~file_temporaneo();
	file_temporaneo(const file_temporaneo&) = delete;
	file_temporaneo& operator=(const file_temporaneo&) = delete;
};

// True when two terminal settings are the same in every flag and control
// character.
bool stesse_impostazioni(const termios& a, const termios& b);

// A readable piece of another process's memory, as /proc shows it.
struct zona {
	std::string dati;
	bool scrivibile;
	std::string nome;
};

// The memory of `pid` that can be read, piece by piece; empty when it
// cannot be read (another user's, or a process that is not dumpable, for
// anyone but root). Leaves out the sanitizers' shadow and Wine's reserve.
std::vector<zona> memoria(pid_t pid);

// The alphabet's characters in `out` at the places where `atteso` has '*'
// become '*', so that a run can be compared byte for byte with a pattern.
std::string maschera(const std::string& out, const std::string& atteso);
