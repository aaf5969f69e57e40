// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// What the clipboard's files on Linux share: the detached process's text
// and the text of before, its report to the caller, the end of its wait;
// and its two ways of serving, X11 (linux_appunti_x11.cpp) and Wayland
// (linux_appunti_wayland.cpp).
#pragma once

#include <cstddef>
#include <string_view>

#include "piattaforma.hpp"

namespace appunti {

// The text while it is on the clipboard: locked out of swap, wiped.
extern char segreto[massimo_appunti];
extern std::size_t lungo;

// What the clipboard held before, put back when the time is up, and
// whether its memory could be locked: where not, nothing of before is read.
extern char prima[massimo_prima];
extern std::size_t quanto_prima;
extern bool prima_bloccata;

std::string_view testo();
std::string_view di_prima();

// Milliseconds from a steady clock, for the short waits on other programs.
long adesso();

// What the detached process tells its caller, on `esito`: "+" when the
// clipboard holds the text, otherwise why not.
void riferisci(int esito, const char* cosa);

// The two ends of the wait: the time is up, on a clock that goes on while
// the machine sleeps, or a signal asks the process to end (SIGTERM at a
// logout, SIGHUP, SIGINT), which clears the clipboard first as the time
// would.
struct fine {
	int tempo = -1;
	int segnale = -1;
};
[[nodiscard]] bool attendi_fine(fine& f);
// The time starts once the text is on the clipboard.
[[nodiscard]] bool parti(fine& f, int secondi);
// Once the clipboard is cleared, a signal ends the process as it would
// any other.
void lascia_fine(fine& f);

// The detached process's work, which reports on `esito`.
void servi_x11(int esito, int secondi);
void servi_wayland(int esito, int secondi);

} // namespace appunti
