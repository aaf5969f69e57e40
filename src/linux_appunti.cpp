// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The clipboard on Linux: the X11 CLIPBOARD selection owned by a detached
// process of ours, through libxcb loaded only now; on Wayland without X11,
// wl-clipboard's wl-copy. When the time is up the clipboard holds again
// what it held before, or nothing.

#include "piattaforma.hpp"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/signalfd.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

// The text while it is on the clipboard: locked out of swap, wiped.
alignas(4096) char segreto[massimo_appunti];
std::size_t lungo;

// What the clipboard held before, put back when the time is up: kept like
// the text, and only in memory that could be locked: where it cannot
// (a small `ulimit -l`), nothing of before is read, and the clipboard ends
// empty.
alignas(4096) char prima[massimo_prima];
std::size_t quanto_prima;
bool prima_bloccata;

// The most that the detached process waits on the display before it
// reports, in seconds; the caller waits a little longer for the report.
// A display that accepts and never answers (a frozen or forwarded X
// server) holds neither for ever: the process, with no caller left, ends.
constexpr unsigned attesa_massima = 20;
constexpr int attesa_chiamante = 30;

// Why the process ended at that bound, said to the caller from the
// signal's handler, which may only write.
const char* perche_tardi = "";

void tardi(int)
{
	ssize_t r = write(3, perche_tardi, std::strlen(perche_tardi));
	(void)r;
	_exit(1);
}

std::string_view testo()
{
	return std::string_view(segreto, lungo);
}

std::string_view di_prima()
{
	return std::string_view(prima, quanto_prima);
}

// Milliseconds from a steady clock, for the short waits on other programs.
long adesso()
{
	timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return t.tv_sec * 1000L + t.tv_nsec / 1000000;
}

// What the detached process tells its caller: "+" when the clipboard holds
// the text, otherwise why not. From then on no bound: the time is the
// user's.
void riferisci(int esito, const char* cosa)
{
	alarm(0);
	ssize_t r = write(esito, cosa, std::strlen(cosa));
	(void)r;
	close(esito);
}

// Runs `lavoro` in a process of its own: a child of a child, in a session
// of its own, its standard streams on /dev/null and none of the caller's
// descriptors, so that a caller reading the standard output (x=$(velmora
// -k 1 16)) is not held. Returns what it reports, nullptr for "+".
template <class F>
const char* distacca(F&& lavoro, const char* lento)
{
	static char risposta[200];
	int p[2];
	if (pipe2(p, O_CLOEXEC) != 0)
		return "impossibile avviare il processo degli appunti";
	pid_t figlio = fork();
	if (figlio < 0) {
		close(p[0]);
		close(p[1]);
		return "impossibile avviare il processo degli appunti";
	}
	if (figlio == 0) {
		setsid();
		pid_t nipote = fork();
		if (nipote != 0)
			_exit(nipote < 0 ? 1 : 0);
		// A caller with its standard streams closed gave the pipe some
		// of 0-2: the report's end is moved above them first, so that
		// /dev/null, and nothing of the caller's, goes on 0-2.
		int esito = fcntl(p[1], F_DUPFD_CLOEXEC, 4);
		int nulla = open("/dev/null", O_RDWR);
		if (esito < 0 || nulla < 0 || dup2(nulla, 0) < 0 || dup2(nulla, 1) < 0 ||
		    dup2(nulla, 2) < 0 || dup3(esito, 3, O_CLOEXEC) < 0)
			_exit(1);
		// The report's descriptor is not passed on to wl-copy, whose own
		// background process would hold the caller's wait for it.
		close_range(4, ~0U, 0);
		if (chdir("/") != 0)
			_exit(1);
		perche_tardi = lento;
		std::signal(SIGALRM, tardi);
		alarm(attesa_massima);
		// A lock is not inherited across fork. The text is a secret: no
		// lock, no copy.
		if (mlock(segreto, sizeof segreto) != 0) {
			cancella(segreto, sizeof segreto);
			riferisci(3, "impossibile bloccare in memoria il testo degli appunti "
			             "(ulimit -l)");
			_exit(1);
		}
		prima_bloccata = mlock(prima, sizeof prima) == 0;
		lavoro(3);
		cancella(segreto, sizeof segreto);
		cancella(prima, sizeof prima);
		_exit(0);
	}
	close(p[1]);
	waitpid(figlio, nullptr, 0);
	std::size_t n = 0;
	pollfd q = {p[0], POLLIN, 0};
	bool scaduto = false;
	for (long fine = adesso() + attesa_chiamante * 1000L; n + 1 < sizeof risposta;) {
		long resta = fine - adesso();
		int k = resta > 0 ? poll(&q, 1, static_cast<int>(resta)) : 0;
		if (k < 0 && errno == EINTR)
			continue;
		if (k <= 0) {
			scaduto = k == 0;
			break;
		}
		ssize_t r = read(p[0], risposta + n, sizeof risposta - 1 - n);
		if (r < 0 && errno == EINTR)
			continue;
		if (r <= 0)
			break;
		n += static_cast<std::size_t>(r);
	}
	close(p[0]);
	risposta[n] = '\0';
	if (scaduto && n == 0)
		return "il display non risponde: appunti non usati";
	if (n == 0)
		return "il processo degli appunti non ha risposto";
	return std::strcmp(risposta, "+") == 0 ? nullptr : risposta;
}

// The two ends of the wait: the time is up, on a clock that goes on while
// the machine sleeps, or a signal asks the process to end (SIGTERM at a
// logout, SIGHUP, SIGINT), which clears the clipboard first as the time
// would.
struct fine {
	int tempo = -1;
	int segnale = -1;
};

const int segnali_di_fine[] = {SIGTERM, SIGHUP, SIGINT};

bool attendi_fine(fine& f)
{
	sigset_t s;
	sigemptyset(&s);
	for (int n : segnali_di_fine)
		sigaddset(&s, n);
	sigprocmask(SIG_BLOCK, &s, nullptr);
	f.segnale = signalfd(-1, &s, SFD_CLOEXEC | SFD_NONBLOCK);
	f.tempo = timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC);
	return f.segnale >= 0 && f.tempo >= 0;
}

// The time starts once the text is on the clipboard.
bool parti(fine& f, int secondi)
{
	itimerspec t = {};
	t.it_value.tv_sec = secondi;
	return timerfd_settime(f.tempo, 0, &t, nullptr) == 0;
}

// Once the clipboard is cleared, a signal ends the process as it would
// any other; the one that asked for the clearing has been answered.
void lascia_fine(fine& f)
{
	signalfd_siginfo i;
	while (read(f.segnale, &i, sizeof i) == sizeof i) {}
	close(f.tempo);
	close(f.segnale);
	sigset_t s;
	sigemptyset(&s);
	for (int n : segnali_di_fine)
		sigaddset(&s, n);
	sigprocmask(SIG_UNBLOCK, &s, nullptr);
}

// libxcb's functions, looked up when the clipboard is asked for: the
// program starts without the library.
struct libreria {
	decltype(&xcb_connect) connect;
	decltype(&xcb_connection_has_error) has_error;
	decltype(&xcb_get_setup) get_setup;
	decltype(&xcb_setup_roots_iterator) roots_iterator;
	decltype(&xcb_screen_next) screen_next;
	decltype(&xcb_generate_id) generate_id;
	decltype(&xcb_create_window) create_window;
	decltype(&xcb_intern_atom) intern_atom;
	decltype(&xcb_intern_atom_reply) intern_atom_reply;
	decltype(&xcb_set_selection_owner) set_selection_owner;
	decltype(&xcb_get_selection_owner) get_selection_owner;
	decltype(&xcb_get_selection_owner_reply) get_selection_owner_reply;
	decltype(&xcb_convert_selection) convert_selection;
	decltype(&xcb_change_property) change_property;
	decltype(&xcb_get_property) get_property;
	decltype(&xcb_get_property_reply) get_property_reply;
	decltype(&xcb_get_property_value) get_property_value;
	decltype(&xcb_get_property_value_length) get_property_value_length;
	decltype(&xcb_send_event) send_event;
	decltype(&xcb_grab_server) grab_server;
	decltype(&xcb_ungrab_server) ungrab_server;
	decltype(&xcb_flush) flush;
	decltype(&xcb_get_file_descriptor) get_file_descriptor;
	decltype(&xcb_poll_for_event) poll_for_event;
	decltype(&xcb_disconnect) disconnect;
};

bool carica(libreria& x)
{
	void* l = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
	if (!l)
		return false;
	bool tutte = true;
	auto prendi = [&](auto& f, const char* nome) {
		f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(l, nome));
		tutte = tutte && f;
	};
	prendi(x.connect, "xcb_connect");
	prendi(x.has_error, "xcb_connection_has_error");
	prendi(x.get_setup, "xcb_get_setup");
	prendi(x.roots_iterator, "xcb_setup_roots_iterator");
	prendi(x.screen_next, "xcb_screen_next");
	prendi(x.generate_id, "xcb_generate_id");
	prendi(x.create_window, "xcb_create_window");
	prendi(x.intern_atom, "xcb_intern_atom");
	prendi(x.intern_atom_reply, "xcb_intern_atom_reply");
	prendi(x.set_selection_owner, "xcb_set_selection_owner");
	prendi(x.get_selection_owner, "xcb_get_selection_owner");
	prendi(x.get_selection_owner_reply, "xcb_get_selection_owner_reply");
	prendi(x.convert_selection, "xcb_convert_selection");
	prendi(x.change_property, "xcb_change_property");
	prendi(x.get_property, "xcb_get_property");
	prendi(x.get_property_reply, "xcb_get_property_reply");
	prendi(x.get_property_value, "xcb_get_property_value");
	prendi(x.get_property_value_length, "xcb_get_property_value_length");
	prendi(x.send_event, "xcb_send_event");
	prendi(x.grab_server, "xcb_grab_server");
	prendi(x.ungrab_server, "xcb_ungrab_server");
	prendi(x.flush, "xcb_flush");
	prendi(x.get_file_descriptor, "xcb_get_file_descriptor");
	prendi(x.poll_for_event, "xcb_poll_for_event");
	prendi(x.disconnect, "xcb_disconnect");
	return tutte;
}

// The atoms the process uses, by name, in this order. VELMORA is the
// property on its own window where the text that was there before
// arrives.
enum atomo { appunti, bersagli, utf8, testo_utf8, segno, stringa, ora_presa,
	multipli, coppia, incr, nostra, atomi };
const char* const nomi[atomi] = {"CLIPBOARD", "TARGETS", "UTF8_STRING",
    "text/plain;charset=utf-8", "x-kde-passwordManagerHint", "STRING",
    "TIMESTAMP", "MULTIPLE", "ATOM_PAIR", "INCR", "VELMORA"};

// The process's connection and what it serves: the password with the
// hint that marks a secret, then, when the time is up, what was there
// before, or the empty text.
struct x11 {
	libreria x;
	xcb_connection_t* c = nullptr;
	xcb_window_t finestra = 0;
	xcb_atom_t a[atomi] = {};
	xcb_timestamp_t presa = XCB_CURRENT_TIME;
	std::string_view dato;
	bool segreto = true;
	bool perso = false;
};

void rispondi(x11& s, const xcb_selection_request_event_t* r);

// Takes the events that are there (another client's copy ends the
// ownership; requests are answered at once) until one of type `tipo`
// comes, which it returns (the caller frees it), or `ms` milliseconds
// have passed. With `tipo` 0, empties the queue and returns nullptr.
xcb_generic_event_t* evento(x11& s, std::uint8_t tipo, int ms)
{
	long fine = adesso() + ms;
	pollfd p = {s.x.get_file_descriptor(s.c), POLLIN, 0};
	for (;;) {
		while (xcb_generic_event_t* e = s.x.poll_for_event(s.c)) {
			std::uint8_t t = e->response_type & 0x7F;
			if (tipo && t == tipo)
				return e;
			if (t == XCB_SELECTION_CLEAR)
				s.perso = true;
			else if (t == XCB_SELECTION_REQUEST)
				rispondi(s, reinterpret_cast<xcb_selection_request_event_t*>(e));
			std::free(e);
		}
		long resta = fine - adesso();
		if (!tipo || resta <= 0 || s.x.has_error(s.c) ||
		    poll(&p, 1, static_cast<int>(resta)) <= 0)
			return nullptr;
	}
}

// The server's time, which ICCCM asks for instead of CurrentTime: that
// of an empty change to a property of our own window that nothing else
// touches (TIMESTAMP names it).
xcb_timestamp_t ora(x11& s)
{
	s.x.change_property(s.c, XCB_PROP_MODE_APPEND, s.finestra, s.a[ora_presa],
	    XCB_ATOM_STRING, 8, 0, "");
	s.x.flush(s.c);
	for (int i = 0; i < 100; i++) {
		xcb_generic_event_t* e = evento(s, XCB_PROPERTY_NOTIFY, 2000);
		if (!e)
			break;
		auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
		xcb_timestamp_t t = p->time;
		bool nostro = p->atom == s.a[ora_presa];
		std::free(e);
		if (nostro)
			return t;
	}
	return XCB_CURRENT_TIME;
}

// The clipboard's text as `tipo` (or its list of targets), asked of its
// owner before the selection is ours, into buf: its length, or -1 if the
// owner gives none in a second, or more than n bytes (or in pieces, INCR).
long chiedi(x11& s, xcb_atom_t tipo, char* buf, std::size_t n)
{
	s.x.convert_selection(s.c, s.finestra, s.a[appunti], tipo, s.a[nostra], s.presa);
	s.x.flush(s.c);
	xcb_generic_event_t* e = evento(s, XCB_SELECTION_NOTIFY, 1000);
	bool dato = e &&
	    reinterpret_cast<xcb_selection_notify_event_t*>(e)->property != XCB_NONE;
	std::free(e);
	if (!dato)
		return -1;
	xcb_get_property_reply_t* r = s.x.get_property_reply(s.c,
	    s.x.get_property(s.c, 1, s.finestra, s.a[nostra], XCB_GET_PROPERTY_TYPE_ANY, 0,
	        static_cast<std::uint32_t>(n / 4 + 1)),
	    nullptr);
	long letti = -1;
	if (r && r->type != s.a[incr] && r->bytes_after == 0) {
		auto m = static_cast<std::size_t>(s.x.get_property_value_length(r));
		if (m <= n) {
			std::memcpy(buf, s.x.get_property_value(r), m);
			letti = static_cast<long>(m);
		}
		cancella(s.x.get_property_value(r), m);
	}
	std::free(r);
	return letti;
}

// What the clipboard holds before the password goes there, as UTF-8 text,
// unless it is marked as a secret (another password is never put back).
void leggi_prima(x11& s)
{
	quanto_prima = 0;
	if (!prima_bloccata)
		return;
	xcb_atom_t tipi[256];
	long n = chiedi(s, s.a[bersagli], reinterpret_cast<char*>(tipi), sizeof tipi);
	xcb_atom_t tipo = XCB_NONE;
	for (long i = 0; i < n / 4; i++) {
		if (tipi[i] == s.a[segno])
			return;
		if (tipi[i] == s.a[utf8] || (tipi[i] == s.a[testo_utf8] && !tipo))
			tipo = tipi[i];
	}
	long m = tipo ? chiedi(s, tipo, prima, sizeof prima) : -1;
	quanto_prima = m > 0 ? static_cast<std::size_t>(m) : 0;
}

// Puts `target` of what is served in `dove` on the requestor's window;
// false for a target it does not have.
bool converti(x11& s, xcb_window_t chi, xcb_atom_t target, xcb_atom_t dove)
{
	bool ascii = true;
	for (char c : s.dato)
		ascii = ascii && static_cast<unsigned char>(c) < 0x80;
	auto metti = [&](xcb_atom_t tipo, std::uint8_t bit, std::size_t n, const void* d) {
		s.x.change_property(s.c, XCB_PROP_MODE_REPLACE, chi, dove, tipo, bit,
		    static_cast<std::uint32_t>(n), d);
	};
	if (target == s.a[bersagli]) {
		// STRING is Latin-1: offered only for ASCII text, which it
		// holds as it is (xclip asks for it by default).
		xcb_atom_t t[7] = {s.a[bersagli], s.a[ora_presa], s.a[multipli], s.a[utf8],
		    s.a[testo_utf8]};
		std::size_t n = 5;
		if (s.segreto)
			t[n++] = s.a[segno];
		if (ascii)
			t[n++] = s.a[stringa];
		metti(XCB_ATOM_ATOM, 32, n, t);
	} else if (target == s.a[ora_presa]) {
		metti(XCB_ATOM_INTEGER, 32, 1, &s.presa);
	} else if (target == s.a[utf8] || target == s.a[testo_utf8] ||
	    (ascii && target == s.a[stringa])) {
		metti(target, 8, s.dato.size(), s.dato.data());
		s.x.flush(s.c);
		// libxcb keeps what it sent in its queue, where the next request
		// lands: the same request, of zeros, on our own window, takes
		// the text's place.
		static const char zeri[massimo_prima] = {};
		s.x.change_property(s.c, XCB_PROP_MODE_REPLACE, s.finestra, s.a[nostra],
		    target, 8, static_cast<std::uint32_t>(s.dato.size()), zeri);
		s.x.flush(s.c);
	} else if (target == s.a[segno] && s.segreto) {
		metti(target, 8, 6, "secret");
	} else {
		return false;
	}
	return true;
}

// MULTIPLE: the requestor's property holds pairs of a target and the
// property for it; each is converted, and a pair refused gets None.
bool molti(x11& s, xcb_window_t chi, xcb_atom_t dove)
{
	xcb_get_property_reply_t* r = s.x.get_property_reply(s.c,
	    s.x.get_property(s.c, 0, chi, dove, XCB_GET_PROPERTY_TYPE_ANY, 0, 128), nullptr);
	xcb_atom_t coppie[128];
	std::size_t n = 0;
	xcb_atom_t tipo = XCB_NONE;
	if (r && r->format == 32) {
		n = static_cast<std::size_t>(s.x.get_property_value_length(r)) / 4 / 2 * 2;
		std::memcpy(coppie, s.x.get_property_value(r), n * 4);
		tipo = r->type;
	}
	std::free(r);
	if (tipo == XCB_NONE)
		return false;
	for (std::size_t i = 0; i < n; i += 2)
		if (coppie[i] == s.a[multipli] || coppie[i + 1] == XCB_NONE ||
		    !converti(s, chi, coppie[i], coppie[i + 1]))
			coppie[i + 1] = XCB_NONE;
	s.x.change_property(s.c, XCB_PROP_MODE_REPLACE, chi, dove, tipo, 32,
	    static_cast<std::uint32_t>(n), coppie);
	return true;
}

void rispondi(x11& s, const xcb_selection_request_event_t* r)
{
	// A client of before ICCCM gives no property: the target names it.
	xcb_atom_t dove = r->property ? r->property : r->target;
	bool dato = r->target == s.a[multipli] ? r->property && molti(s, r->requestor, dove)
	                                      : converti(s, r->requestor, r->target, dove);
	// An event is sent as 32 bytes.
	xcb_selection_notify_event_t n = {};
	n.response_type = XCB_SELECTION_NOTIFY;
	n.time = r->time;
	n.requestor = r->requestor;
	n.selection = r->selection;
	n.target = r->target;
	n.property = dato ? dove : XCB_NONE;
	char e[32] = {};
	std::memcpy(e, &n, sizeof n);
	s.x.send_event(s.c, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT, e);
	s.x.flush(s.c);
}

// The selection taken at the server's time, or taken again if still ours:
// with the server held meanwhile, a copy of another client's is never
// taken away. Clipboard managers see a new owner and read again.
bool prendi(x11& s, bool di_nuovo)
{
	xcb_timestamp_t t = ora(s);
	if (s.perso)
		return false;
	s.x.grab_server(s.c);
	xcb_get_selection_owner_reply_t* o = s.x.get_selection_owner_reply(s.c,
	    s.x.get_selection_owner(s.c, s.a[appunti]), nullptr);
	bool nostro = o && o->owner == s.finestra;
	std::free(o);
	if (!di_nuovo || nostro) {
		s.x.set_selection_owner(s.c, s.finestra, s.a[appunti], t);
		o = s.x.get_selection_owner_reply(s.c, s.x.get_selection_owner(s.c, s.a[appunti]),
		    nullptr);
		nostro = o && o->owner == s.finestra;
		std::free(o);
		s.presa = nostro ? t : s.presa;
	}
	s.x.ungrab_server(s.c);
	s.x.flush(s.c);
	return nostro;
}

// Connects and makes the window and the atoms; nullptr, or why not.
const char* connetti(x11& s)
{
	if (!carica(s.x))
		return "appunti X11 non disponibili: manca libxcb";
	int schermo = 0;
	s.c = s.x.connect(nullptr, &schermo);
	if (s.x.has_error(s.c))
		return "appunti X11 non disponibili: display irraggiungibile";
	xcb_screen_iterator_t i = s.x.roots_iterator(s.x.get_setup(s.c));
	for (int k = 0; k < schermo && i.rem; k++)
		s.x.screen_next(&i);
	s.finestra = s.x.generate_id(s.c);
	// Changes to its properties give the server's time.
	std::uint32_t eventi = XCB_EVENT_MASK_PROPERTY_CHANGE;
	s.x.create_window(s.c, XCB_COPY_FROM_PARENT, s.finestra, i.data->root, 0, 0, 1, 1,
	    0, XCB_WINDOW_CLASS_INPUT_ONLY, i.data->root_visual, XCB_CW_EVENT_MASK, &eventi);
	for (int k = 0; k < atomi; k++) {
		xcb_intern_atom_reply_t* r = s.x.intern_atom_reply(s.c,
		    s.x.intern_atom(s.c, 0, static_cast<std::uint16_t>(std::strlen(nomi[k])),
		        nomi[k]),
		    nullptr);
		s.a[k] = r ? r->atom : XCB_NONE;
		std::free(r);
	}
	return nullptr;
}

// The CLIPBOARD selection, owned until the time is up or another client
// takes it: the text to whoever asks, as UTF-8 text, with the hint that
// password managers set so that clipboard managers keep no copy. When the
// time is up and the selection is still ours, it serves what was there
// before, or the empty text, and the password is wiped: it stays the
// owner, since clipboard managers that ignore the hint put the last text
// they saw back on a clipboard with no owner. It ends when another client
// copies or the X server ends.
void servi_x11(int esito, int secondi)
{
	fine f;
	if (!attendi_fine(f))
		return riferisci(esito, "impossibile misurare il tempo degli appunti");
	x11 s;
	if (const char* perche = connetti(s))
		return riferisci(esito, perche);
	s.presa = ora(s);
	leggi_prima(s);
	s.dato = testo();
	if (!prendi(s, false)) {
		s.x.disconnect(s.c);
		return riferisci(esito, "appunti X11 non ottenuti");
	}
	// Without a time, no password: the process ends, and its selection.
	if (!parti(f, secondi))
		return riferisci(esito, "impossibile misurare il tempo degli appunti");
	riferisci(esito, "+");
	pollfd p[3] = {{s.x.get_file_descriptor(s.c), POLLIN, 0}, {f.tempo, POLLIN, 0},
	    {f.segnale, POLLIN, 0}};
	for (bool finito = false; !s.perso && !s.x.has_error(s.c);) {
		evento(s, 0, 0);
		if (s.perso || s.x.has_error(s.c))
			break;
		poll(p, finito ? 1 : 3, -1);
		if (!finito && (p[1].revents || p[2].revents)) {
			finito = true;
			s.dato = di_prima();
			s.segreto = false;
			cancella(segreto, sizeof segreto);
			lungo = 0;
			prendi(s, true);
			lascia_fine(f);
		}
	}
	s.x.disconnect(s.c);
}

// Runs a program of wl-clipboard found on PATH, with the signals at their
// defaults, its standard input from `dentro` (or nothing), its standard
// output into `fuori` (at most n bytes) or, without `fuori`, on /dev/null:
// wl-copy's background process must hold no pipe of ours. Stores in n how
// many bytes it wrote, more than were kept if it wrote more. Returns its
// exit status (255 if it did not take `dentro` whole, did not end its
// output within two seconds, or was killed), or -1 if it could not run.
int esegui(const char* const argomenti[], std::string_view dentro, char* fuori,
    std::size_t& n)
{
	int in[2], out[2];
	if (pipe2(in, O_CLOEXEC) != 0)
		return -1;
	if (pipe2(out, O_CLOEXEC) != 0) {
		close(in[0]);
		close(in[1]);
		return -1;
	}
	posix_spawn_file_actions_t a;
	posix_spawn_file_actions_init(&a);
	posix_spawn_file_actions_adddup2(&a, in[0], 0);
	if (fuori)
		posix_spawn_file_actions_adddup2(&a, out[1], 1);
	else
		posix_spawn_file_actions_addopen(&a, 1, "/dev/null", O_WRONLY, 0);
	posix_spawnattr_t at;
	posix_spawnattr_init(&at);
	sigset_t vuoto, tutti;
	sigemptyset(&vuoto);
	sigfillset(&tutti);
	posix_spawnattr_setsigmask(&at, &vuoto);
	posix_spawnattr_setsigdefault(&at, &tutti);
	posix_spawnattr_setflags(&at, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
	pid_t pid;
	int e = posix_spawnp(&pid, argomenti[0], &a, &at,
	    const_cast<char* const*>(argomenti), environ);
	posix_spawn_file_actions_destroy(&a);
	posix_spawnattr_destroy(&at);
	close(in[0]);
	close(out[1]);
	if (e != 0) {
		close(in[1]);
		close(out[0]);
		return -1;
	}
	// SIGPIPE is ignored: a program that stops reading is a short write.
	std::size_t k = 0;
	for (ssize_t r; k < dentro.size() &&
	     (r = write(in[1], dentro.data() + k, dentro.size() - k)) > 0;)
		k += static_cast<std::size_t>(r);
	close(in[1]);
	// A client that offers the clipboard and does not hand it over would
	// hold wl-paste, and the caller waiting for the report: two seconds.
	std::size_t letti = 0;
	char scarto[256];
	pollfd p = {out[0], POLLIN, 0};
	bool tardi = false;
	for (long fine = adesso() + 2000;;) {
		long resta = fine - adesso();
		if (resta <= 0 || poll(&p, 1, static_cast<int>(resta)) <= 0) {
			tardi = true;
			break;
		}
		ssize_t r = read(out[0], fuori && letti < n ? fuori + letti : scarto,
		    fuori && letti < n ? n - letti : sizeof scarto);
		if (r <= 0)
			break;
		letti += static_cast<std::size_t>(r);
	}
	close(out[0]);
	n = letti;
	if (tardi)
		kill(pid, SIGKILL);
	int st = 0;
	if (waitpid(pid, &st, 0) < 0 || k < dentro.size() || tardi || !WIFEXITED(st))
		return 255;
	return WEXITSTATUS(st);
}

// Wayland without X11: wl-copy holds the text; when the time is up, or a
// signal asks the process to end, wl-paste says whether it still does,
// and wl-copy puts back what was there before, or --clear empties it.
// wl-copy offers one type: the hint cannot go with it.
void servi_wayland(int esito, int secondi)
{
	fine f;
	if (!attendi_fine(f))
		return riferisci(esito, "impossibile misurare il tempo degli appunti");
	std::signal(SIGPIPE, SIG_IGN);
	static const char tipo[] = "text/plain;charset=utf-8";
	// What was there before, unless a secret of another password manager.
	const char* const tipi[] = {"wl-paste", "--list-types", nullptr};
	const char* const incolla[] = {"wl-paste", "--no-newline", "--type", tipo, nullptr};
	char elenco[4096];
	std::size_t n = sizeof elenco - 1;
	quanto_prima = 0;
	// The compare needs the text read back, in memory locked like it.
	alignas(4096) static char letto[sizeof segreto + 1];
	if (mlock(letto, sizeof letto) != 0)
		return riferisci(esito, "impossibile bloccare in memoria il testo degli "
		                        "appunti (ulimit -l)");
	if (prima_bloccata && esegui(tipi, {}, elenco + 1, n) == 0 &&
	    n < sizeof elenco - 1) {
		elenco[0] = '\n';
		elenco[n + 1] = '\0';
		std::size_t m = sizeof prima;
		if (!std::strstr(elenco, "\nx-kde-passwordManagerHint\n") &&
		    esegui(incolla, {}, prima, m) == 0 && m <= sizeof prima)
			quanto_prima = m;
	}
	const char* const copia[] = {"wl-copy", "--type", tipo, nullptr};
	std::size_t nessuno = 0;
	int st = esegui(copia, testo(), nullptr, nessuno);
	if (st < 0)
		return riferisci(esito, "appunti Wayland non disponibili: manca wl-copy");
	if (st != 0)
		return riferisci(esito, "appunti Wayland non disponibili: wl-copy non riuscito");
	if (!parti(f, secondi)) {
		const char* const svuota[] = {"wl-copy", "--clear", nullptr};
		esegui(svuota, {}, nullptr, nessuno);
		return riferisci(esito, "impossibile misurare il tempo degli appunti");
	}
	riferisci(esito, "+");
	pollfd p[2] = {{f.tempo, POLLIN, 0}, {f.segnale, POLLIN, 0}};
	poll(p, 2, -1);
	n = sizeof letto;
	if (esegui(incolla, {}, letto, n) == 0 && std::string_view(letto, n) == testo()) {
		const char* const svuota[] = {"wl-copy", "--clear", nullptr};
		esegui(quanto_prima ? copia : svuota, di_prima(), nullptr, nessuno);
	}
	cancella(letto, sizeof letto);
	lascia_fine(f);
}

} // namespace

void per_gli_appunti(std::string_view t)
{
	mlock(segreto, sizeof segreto);
	lungo = t.size() < sizeof segreto ? t.size() : sizeof segreto;
	std::memcpy(segreto, t.data(), lungo);
}

const char* negli_appunti(int secondi)
{
	const char* display = std::getenv("DISPLAY");
	const char* wayland = std::getenv("WAYLAND_DISPLAY");
	const char* perche = "nessun display X11 o Wayland per gli appunti";
	if (display && *display)
		perche = distacca([&](int esito) { servi_x11(esito, secondi); },
		    "il display X11 non risponde: appunti non usati");
	else if (wayland && *wayland)
		perche = distacca([&](int esito) { servi_wayland(esito, secondi); },
		    "wl-copy o wl-paste non rispondono: appunti non usati");
	cancella(segreto, sizeof segreto);
	lungo = 0;
	return perche;
}
