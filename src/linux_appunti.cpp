// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The clipboard on Linux: the X11 CLIPBOARD selection owned by a detached
// process of ours, through libxcb loaded only now; on Wayland without X11,
// wl-clipboard's wl-copy.

#include "piattaforma.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

// The text while it is on the clipboard: locked out of swap, wiped.
alignas(4096) char segreto[massimo_appunti];
std::size_t lungo;

std::string_view testo()
{
	return std::string_view(segreto, lungo);
}

// What the detached process tells its caller: "+" when the clipboard holds
// the text, otherwise why not.
void riferisci(int esito, const char* cosa)
{
	ssize_t r = write(esito, cosa, std::strlen(cosa));
	(void)r;
	close(esito);
}

// Seconds from a steady clock.
double adesso()
{
	timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs `lavoro` in a process of its own: a child of a child, in a session
// of its own, with none of the caller's descriptors, so that a caller
// reading the standard output (x=$(velmora -k 1 16)) is not held. Returns
// what it reports, nullptr for "+".
template <class F>
const char* distacca(F&& lavoro)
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
		int nulla = open("/dev/null", O_RDWR);
		if (nulla < 0 || dup2(p[1], 3) < 0 || dup2(nulla, 0) < 0 ||
		    dup2(nulla, 1) < 0 || dup2(nulla, 2) < 0)
			_exit(1);
		close_range(4, ~0U, 0);
		// Not passed on to wl-copy, whose own background process would
		// hold the caller's wait for the report.
		fcntl(3, F_SETFD, FD_CLOEXEC);
		if (chdir("/") != 0)
			_exit(1);
		// A lock is not inherited across fork.
		mlock(segreto, sizeof segreto);
		lavoro(3);
		cancella(segreto, sizeof segreto);
		_exit(0);
	}
	close(p[1]);
	waitpid(figlio, nullptr, 0);
	std::size_t n = 0;
	for (ssize_t r; n + 1 < sizeof risposta &&
	     (r = read(p[0], risposta + n, sizeof risposta - 1 - n)) > 0;)
		n += static_cast<std::size_t>(r);
	close(p[0]);
	risposta[n] = '\0';
	if (n == 0)
		return "il processo degli appunti non ha risposto";
	return std::strcmp(risposta, "+") == 0 ? nullptr : risposta;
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
	decltype(&xcb_change_property) change_property;
	decltype(&xcb_send_event) send_event;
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
	prendi(x.change_property, "xcb_change_property");
	prendi(x.send_event, "xcb_send_event");
	prendi(x.flush, "xcb_flush");
	prendi(x.get_file_descriptor, "xcb_get_file_descriptor");
	prendi(x.poll_for_event, "xcb_poll_for_event");
	prendi(x.disconnect, "xcb_disconnect");
	return tutte;
}

// The CLIPBOARD selection, owned until the time is up or another client
// takes it: the text to whoever asks, as UTF-8 text, with the hint that
// password managers set so that clipboard managers keep no copy.
void servi_x11(int esito, int secondi)
{
	libreria x;
	if (!carica(x))
		return riferisci(esito, "appunti X11 non disponibili: manca libxcb");
	int schermo = 0;
	xcb_connection_t* c = x.connect(nullptr, &schermo);
	if (x.has_error(c))
		return riferisci(esito, "appunti X11 non disponibili: display irraggiungibile");
	xcb_screen_iterator_t s = x.roots_iterator(x.get_setup(c));
	for (int i = 0; i < schermo && s.rem; i++)
		x.screen_next(&s);
	xcb_window_t finestra = x.generate_id(c);
	x.create_window(c, XCB_COPY_FROM_PARENT, finestra, s.data->root, 0, 0, 1,
	    1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, s.data->root_visual, 0, nullptr);
	// STRING is Latin-1: offered only for ASCII text, which it holds as
	// it is (xclip asks for it by default).
	bool ascii = true;
	for (std::size_t i = 0; i < lungo; i++)
		ascii = ascii && static_cast<unsigned char>(segreto[i]) < 0x80;
	const char* nomi[] = {"CLIPBOARD", "TARGETS", "UTF8_STRING",
	    "text/plain;charset=utf-8", "x-kde-passwordManagerHint", "STRING"};
	xcb_atom_t atomi[6] = {};
	for (int i = 0; i < 6; i++) {
		xcb_intern_atom_reply_t* r = x.intern_atom_reply(c,
		    x.intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nomi[i])),
		        nomi[i]),
		    nullptr);
		if (r)
			atomi[i] = r->atom;
		std::free(r);
	}
	xcb_atom_t appunti = atomi[0], bersagli = atomi[1];
	x.set_selection_owner(c, finestra, appunti, XCB_CURRENT_TIME);
	xcb_get_selection_owner_reply_t* o = x.get_selection_owner_reply(c,
	    x.get_selection_owner(c, appunti), nullptr);
	bool nostro = o && o->owner == finestra;
	std::free(o);
	if (!nostro) {
		x.disconnect(c);
		return riferisci(esito, "appunti X11 non ottenuti");
	}
	riferisci(esito, "+");

	double fine = adesso() + secondi;
	pollfd p = {x.get_file_descriptor(c), POLLIN, 0};
	// Events that came with the replies above wait in libxcb's queue, not
	// on the socket: the queue is emptied before each wait.
	for (bool primo = true; nostro && !x.has_error(c); primo = false) {
		double resta = fine - adesso();
		if (resta <= 0)
			break;
		if (!primo)
			poll(&p, 1, static_cast<int>(resta * 1000) + 1);
		while (xcb_generic_event_t* e = x.poll_for_event(c)) {
			std::uint8_t tipo = e->response_type & 0x7F;
			if (tipo == XCB_SELECTION_CLEAR) {
				// Another client copied: what it copied stays.
				nostro = false;
			} else if (tipo == XCB_SELECTION_REQUEST) {
				auto* r = reinterpret_cast<xcb_selection_request_event_t*>(e);
				xcb_atom_t dove = r->property ? r->property : r->target;
				bool dato = true;
				if (r->target == bersagli)
					x.change_property(c, XCB_PROP_MODE_REPLACE, r->requestor,
					    dove, XCB_ATOM_ATOM, 32, ascii ? 5 : 4, atomi + 1);
				else if (r->target == atomi[2] || r->target == atomi[3] ||
				    (ascii && r->target == atomi[5]))
					x.change_property(c, XCB_PROP_MODE_REPLACE, r->requestor,
					    dove, r->target, 8, static_cast<std::uint32_t>(lungo),
					    segreto);
				else if (r->target == atomi[4])
					x.change_property(c, XCB_PROP_MODE_REPLACE, r->requestor,
					    dove, r->target, 8, 6, "secret");
				else
					dato = false;
				// An event is sent as 32 bytes.
				xcb_selection_notify_event_t n = {};
				n.response_type = XCB_SELECTION_NOTIFY;
				n.time = r->time;
				n.requestor = r->requestor;
				n.selection = r->selection;
				n.target = r->target;
				n.property = dato ? dove : XCB_NONE;
				char evento[32] = {};
				std::memcpy(evento, &n, sizeof n);
				x.send_event(c, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT, evento);
				x.flush(c);
				// libxcb keeps what it sent in its queue, where the next
				// request lands: the same request, of zeros, on our own
				// window, takes the text's place.
				static const char zeri[sizeof segreto] = {};
				if (dato && r->target != bersagli) {
					x.change_property(c, XCB_PROP_MODE_REPLACE, finestra,
					    atomi[3], r->target, 8,
					    static_cast<std::uint32_t>(lungo), zeri);
					x.flush(c);
				}
			}
			std::free(e);
		}
	}
	// Still ours when the time is up: the clipboard is emptied.
	if (nostro) {
		x.set_selection_owner(c, XCB_NONE, appunti, XCB_CURRENT_TIME);
		x.flush(c);
	}
	x.disconnect(c);
}

// Runs a program of wl-clipboard found on PATH, its standard input from
// `dentro` (or nothing), its standard output into `fuori` (at most n bytes)
// or, without `fuori`, on /dev/null: wl-copy's background process must
// hold no pipe of ours. Returns its exit status, or -1 if it could not
// run.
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
	pid_t pid;
	int e = posix_spawnp(&pid, argomenti[0], &a, nullptr,
	    const_cast<char* const*>(argomenti), environ);
	posix_spawn_file_actions_destroy(&a);
	close(in[0]);
	close(out[1]);
	if (e != 0) {
		close(in[1]);
		close(out[0]);
		return -1;
	}
	for (std::size_t k = 0; k < dentro.size();) {
		ssize_t r = write(in[1], dentro.data() + k, dentro.size() - k);
		if (r <= 0)
			break;
		k += static_cast<std::size_t>(r);
	}
	close(in[1]);
	std::size_t letti = 0;
	char scarto[256];
	for (ssize_t r; (r = read(out[0], fuori && letti < n ? fuori + letti : scarto,
	                     fuori && letti < n ? n - letti : sizeof scarto)) > 0;)
		if (fuori && letti < n)
			letti += static_cast<std::size_t>(r);
	close(out[0]);
	n = letti;
	int st = 0;
	if (waitpid(pid, &st, 0) < 0)
		return -1;
	return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Wayland without X11: wl-copy holds the text; when the time is up,
// wl-paste says whether it still does, and wl-copy --clear empties it.
// wl-copy offers one type: the hint cannot go with it.
void servi_wayland(int esito, int secondi)
{
	static const char tipo[] = "text/plain;charset=utf-8";
	const char* const copia[] = {"wl-copy", "--type", tipo, nullptr};
	std::size_t nessuno = 0;
	int st = esegui(copia, testo(), nullptr, nessuno);
	if (st < 0)
		return riferisci(esito, "appunti Wayland non disponibili: manca wl-copy");
	if (st != 0)
		return riferisci(esito, "appunti Wayland non disponibili: wl-copy non riuscito");
	riferisci(esito, "+");
	for (double fine = adesso() + secondi; adesso() < fine;)
		usleep(100000);
	const char* const leggi[] = {"wl-paste", "--no-newline", "--type", tipo, nullptr};
	alignas(4096) static char letto[sizeof segreto + 1];
	mlock(letto, sizeof letto);
	std::size_t n = sizeof letto;
	if (esegui(leggi, {}, letto, n) == 0 && std::string_view(letto, n) == testo()) {
		const char* const svuota[] = {"wl-copy", "--clear", nullptr};
		esegui(svuota, {}, nullptr, nessuno);
	}
	cancella(letto, sizeof letto);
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
		perche = distacca([&](int esito) { servi_x11(esito, secondi); });
	else if (wayland && *wayland)
		perche = distacca([&](int esito) { servi_wayland(esito, secondi); });
	cancella(segreto, sizeof segreto);
	lungo = 0;
	return perche;
}
