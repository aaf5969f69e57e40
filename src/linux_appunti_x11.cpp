// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The clipboard on X11: the CLIPBOARD selection owned by the detached
// process, through libxcb loaded only now.

#include "linux_appunti.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include <dlfcn.h>
#include <poll.h>
#include <xcb/xcb.h>

namespace appunti {

namespace {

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

} // namespace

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


} // namespace appunti
