// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The clipboard on Windows: the text as CF_UNICODETEXT, with the formats
// that keep it out of clipboard history, its cloud sync and clipboard
// monitors; a detached run of the program puts back what the clipboard
// held before, or empties it, if its sequence number says nothing was
// copied meanwhile.

#include "piattaforma.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include <windows.h>

namespace {

// The text until it is on the clipboard.
char segreto[massimo_appunti];
std::size_t lungo;

// What the clipboard held before, as Windows keeps text, until it goes
// back: locked, and wiped.
wchar_t prima[massimo_prima / sizeof(wchar_t)];
std::size_t quanto_prima;

// The option that marks the detached run; never typed by a person.
const wchar_t svuota[] = L"--svuota-appunti";

// The three formats that mark a secret.
const wchar_t monitor[] = L"ExcludeClipboardContentFromMonitorProcessing";
const wchar_t cronologia[] = L"CanIncludeInClipboardHistory";
const wchar_t cloud[] = L"CanUploadToCloudClipboard";

// One more format on the open clipboard, holding a DWORD.
bool formato(const wchar_t* nome, DWORD valore)
{
	UINT f = RegisterClipboardFormatW(nome);
	HGLOBAL h = f ? GlobalAlloc(GMEM_MOVEABLE, sizeof valore) : nullptr;
	if (!h)
		return false;
	if (void* p = GlobalLock(h)) {
		std::memcpy(p, &valore, sizeof valore);
		GlobalUnlock(h);
		if (SetClipboardData(f, h))
			return true;
	}
	GlobalFree(h);
	return false;
}

bool apri()
{
	// Another program may hold the clipboard for a moment.
	for (int i = 0; i < 40; i++) {
		if (OpenClipboard(nullptr))
			return true;
		Sleep(50);
	}
	return false;
}

// A handle of n UTF-16 units of text and its end, for CF_UNICODETEXT,
// filled by `scrivi`; nullptr if memory could not be had.
template <class F>
HGLOBAL memoria(std::size_t n, F&& scrivi)
{
	HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (n + 1) * sizeof(wchar_t));
	auto* w = h ? static_cast<wchar_t*>(GlobalLock(h)) : nullptr;
	if (!w) {
		if (h)
			GlobalFree(h);
		return nullptr;
	}
	scrivi(w);
	w[n] = L'\0';
	GlobalUnlock(h);
	return h;
}

// A handle that did not reach the clipboard: wiped and freed.
void getta(HGLOBAL h)
{
	if (void* p = GlobalLock(h)) {
		SecureZeroMemory(p, GlobalSize(h));
		GlobalUnlock(h);
	}
	GlobalFree(h);
}

// True when the open clipboard's text is marked as a secret, as ours and
// password managers' are: never put back.
bool segreta()
{
	if (IsClipboardFormatAvailable(RegisterClipboardFormatW(monitor)))
		return true;
	HANDLE h = GetClipboardData(RegisterClipboardFormatW(cronologia));
	const auto* v = h ? static_cast<const DWORD*>(GlobalLock(h)) : nullptr;
	bool no = v && *v == 0;
	if (v)
		GlobalUnlock(h);
	return no;
}

// The open clipboard's text, into `prima`, unless a secret or too long.
void leggi_prima()
{
	quanto_prima = 0;
	HANDLE h = GetClipboardData(CF_UNICODETEXT);
	const auto* w = h && !segreta() ? static_cast<const wchar_t*>(GlobalLock(h)) : nullptr;
	if (!w)
		return;
	std::size_t n = wcsnlen(w, GlobalSize(h) / sizeof(wchar_t));
	if (n <= sizeof prima / sizeof *prima) {
		std::memcpy(prima, w, n * sizeof(wchar_t));
		quanto_prima = n;
	}
	GlobalUnlock(h);
}

// The clipboard holds again what it held before, or nothing.
void rimetti()
{
	if (!apri())
		return;
	EmptyClipboard();
	if (quanto_prima) {
		HGLOBAL h = memoria(quanto_prima, [](wchar_t* w) {
			std::memcpy(w, prima, quanto_prima * sizeof(wchar_t));
		});
		if (h && !SetClipboardData(CF_UNICODETEXT, h))
			getta(h);
	}
	CloseClipboard();
}

// Starts the detached run, which holds no text of ours: only the
// sequence number that tells whether the clipboard changed, the time, and
// on its standard input what the clipboard held before, its length first.
// It inherits that pipe's end alone, so a caller reading the output
// through a pipe is not held.
bool stacca(DWORD sequenza, int secondi)
{
	wchar_t programma[32768];
	DWORD k = GetModuleFileNameW(nullptr, programma, 32768);
	wchar_t riga[32768 + 64];
	std::swprintf(riga, sizeof riga / sizeof *riga, L"\"%ls\" %ls %lu %d", programma,
	    svuota, static_cast<unsigned long>(sequenza), secondi);
	SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
	HANDLE leggi, scrivi;
	if (k == 0 || k >= 32768 || !CreatePipe(&leggi, &scrivi, &sa, sizeof prima + 16))
		return false;
	SetHandleInformation(scrivi, HANDLE_FLAG_INHERIT, 0);
	alignas(16) char riserva[256];
	SIZE_T quanto = sizeof riserva;
	auto* lista = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(riserva);
	STARTUPINFOEXW si = {};
	si.StartupInfo.cb = sizeof si;
	si.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
	si.StartupInfo.hStdInput = leggi;
	si.lpAttributeList = lista;
	PROCESS_INFORMATION pi = {};
	bool pronta = InitializeProcThreadAttributeList(lista, 1, 0, &quanto);
	bool bene = pronta &&
	    UpdateProcThreadAttribute(lista, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &leggi,
	        sizeof leggi, nullptr, nullptr) &&
	    CreateProcessW(programma, riga, nullptr, nullptr, TRUE,
	        DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP | EXTENDED_STARTUPINFO_PRESENT,
	        nullptr, nullptr, &si.StartupInfo, &pi);
	if (pronta)
		DeleteProcThreadAttributeList(lista);
	CloseHandle(leggi);
	if (bene) {
		CloseHandle(pi.hThread);
		CloseHandle(pi.hProcess);
		unsigned long long n = quanto_prima * sizeof(wchar_t);
		DWORD scritti = 0, resto = 0;
		bene = WriteFile(scrivi, &n, sizeof n, &scritti, nullptr) && scritti == sizeof n &&
		    WriteFile(scrivi, prima, static_cast<DWORD>(n), &resto, nullptr) && resto == n;
	}
	CloseHandle(scrivi);
	return bene;
}

} // namespace

void per_gli_appunti(std::string_view t)
{
	VirtualLock(segreto, sizeof segreto);
	lungo = t.size() < sizeof segreto ? t.size() : sizeof segreto;
	std::memcpy(segreto, t.data(), lungo);
}

const char* negli_appunti(int secondi)
{
	// What was there before is a secret as well: only in memory that
	// could be locked, or not at all (the clipboard then ends empty).
	bool bloccata = VirtualLock(prima, sizeof prima);
	int n = MultiByteToWideChar(CP_UTF8, 0, segreto, static_cast<int>(lungo), nullptr, 0);
	HGLOBAL h = memoria(static_cast<std::size_t>(n), [n](wchar_t* w) {
		MultiByteToWideChar(CP_UTF8, 0, segreto, static_cast<int>(lungo), w, n);
	});
	SecureZeroMemory(segreto, sizeof segreto);
	lungo = 0;
	if (!h)
		return "memoria insufficiente per gli appunti";
	if (!apri()) {
		getta(h);
		return "appunti di Windows occupati da un altro programma";
	}
	if (bloccata)
		leggi_prima();
	else
		quanto_prima = 0;
	EmptyClipboard();
	bool bene = SetClipboardData(CF_UNICODETEXT, h) != nullptr;
	if (!bene)
		getta(h);
	// A secret, for Windows' history (Win+V), its cloud sync and the
	// clipboard monitors that honour it.
	bene = bene && formato(monitor, 0) && formato(cronologia, 0) && formato(cloud, 0);
	if (!bene)
		EmptyClipboard();
	CloseClipboard();
	DWORD sequenza = GetClipboardSequenceNumber();
	const char* perche = nullptr;
	if (!bene)
		perche = "appunti di Windows non disponibili";
	else if (!stacca(sequenza, secondi))
		perche = "impossibile avviare la cancellazione degli appunti";
	// Never a secret left with nobody to take it away.
	if (perche)
		rimetti();
	SecureZeroMemory(prima, sizeof prima);
	quanto_prima = 0;
	return perche;
}

bool svuota_appunti(int argc, wchar_t** argv)
{
	if (argc != 4 || std::wcscmp(argv[1], svuota) != 0)
		return false;
	DWORD sequenza = std::wcstoul(argv[2], nullptr, 10);
	long secondi = std::wcstol(argv[3], nullptr, 10);
	// What was there before, whole or not at all, and only into memory
	// that could be locked: else the clipboard ends empty.
	bool bloccata = VirtualLock(prima, sizeof prima);
	HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
	unsigned long long n = 0;
	DWORD letti = 0;
	if (bloccata && ReadFile(in, &n, sizeof n, &letti, nullptr) &&
	    letti == sizeof n && n <= sizeof prima) {
		DWORD k = 0;
		for (DWORD r; k < n && ReadFile(in, reinterpret_cast<char*>(prima) + k,
		                            static_cast<DWORD>(n) - k, &r, nullptr) && r;)
			k += r;
		quanto_prima = k == n ? k / sizeof(wchar_t) : 0;
	}
	CloseHandle(in);
	Sleep(static_cast<DWORD>(secondi > 0 ? secondi : 0) * 1000);
	// Only if nothing was copied since.
	if (GetClipboardSequenceNumber() == sequenza)
		rimetti();
	SecureZeroMemory(prima, sizeof prima);
	return true;
}
