// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// The clipboard on Windows: the text as CF_UNICODETEXT, with the formats
// that keep it out of clipboard history, its cloud sync and clipboard
// monitors; a detached run of the program empties it later if its
// sequence number says nothing was copied meanwhile.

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

// The option that marks the detached run; never typed by a person.
const wchar_t svuota[] = L"--svuota-appunti";

// One more format on the open clipboard, holding a DWORD.
bool formato(const wchar_t* nome, DWORD valore)
{
	UINT f = RegisterClipboardFormatW(nome);
	HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof valore);
	if (!f || !h)
		return false;
	*static_cast<DWORD*>(GlobalLock(h)) = valore;
	GlobalUnlock(h);
	if (SetClipboardData(f, h))
		return true;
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

} // namespace

void per_gli_appunti(std::string_view t)
{
	VirtualLock(segreto, sizeof segreto);
	lungo = t.size() < sizeof segreto ? t.size() : sizeof segreto;
	std::memcpy(segreto, t.data(), lungo);
}

const char* negli_appunti(int secondi)
{
	std::string_view testo(segreto, lungo);
	int n = MultiByteToWideChar(CP_UTF8, 0, testo.data(),
	    static_cast<int>(testo.size()), nullptr, 0);
	HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE,
	    (static_cast<std::size_t>(n) + 1) * sizeof(wchar_t));
	if (!h)
		return "memoria insufficiente per gli appunti";
	auto* w = static_cast<wchar_t*>(GlobalLock(h));
	MultiByteToWideChar(CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()),
	    w, n);
	w[n] = L'\0';
	GlobalUnlock(h);
	SecureZeroMemory(segreto, sizeof segreto);
	lungo = 0;
	if (!apri()) {
		SecureZeroMemory(GlobalLock(h), GlobalSize(h));
		GlobalUnlock(h);
		GlobalFree(h);
		return "appunti di Windows occupati da un altro programma";
	}
	EmptyClipboard();
	bool bene = SetClipboardData(CF_UNICODETEXT, h) != nullptr;
	if (!bene) {
		SecureZeroMemory(GlobalLock(h), GlobalSize(h));
		GlobalUnlock(h);
		GlobalFree(h);
	}
	// A secret, for Windows' history (Win+V), its cloud sync and the
	// clipboard monitors that honour it.
	bene = bene && formato(L"ExcludeClipboardContentFromMonitorProcessing", 0) &&
	    formato(L"CanIncludeInClipboardHistory", 0) &&
	    formato(L"CanUploadToCloudClipboard", 0);
	if (!bene)
		EmptyClipboard();
	CloseClipboard();
	if (!bene)
		return "appunti di Windows non disponibili";
	DWORD numero = GetClipboardSequenceNumber();

	// The detached run holds no text: only the sequence number that tells
	// whether the clipboard changed, and the time. It inherits no handle,
	// so a caller reading the output through a pipe is not held.
	wchar_t programma[32768];
	DWORD k = GetModuleFileNameW(nullptr, programma, 32768);
	wchar_t riga[32768 + 64];
	std::swprintf(riga, sizeof riga / sizeof *riga, L"\"%ls\" %ls %lu %d",
	    programma, svuota, static_cast<unsigned long>(numero), secondi);
	STARTUPINFOW si = {};
	si.cb = sizeof si;
	PROCESS_INFORMATION pi = {};
	if (k == 0 || k >= 32768 ||
	    !CreateProcessW(programma, riga, nullptr, nullptr, FALSE,
	        DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &si,
	        &pi)) {
		// Never a secret left with nobody to take it away.
		if (apri()) {
			EmptyClipboard();
			CloseClipboard();
		}
		return "impossibile avviare la cancellazione degli appunti";
	}
	CloseHandle(pi.hThread);
	CloseHandle(pi.hProcess);
	return nullptr;
}

bool svuota_appunti(int argc, wchar_t** argv)
{
	if (argc != 4 || std::wcscmp(argv[1], svuota) != 0)
		return false;
	DWORD numero = std::wcstoul(argv[2], nullptr, 10);
	long secondi = std::wcstol(argv[3], nullptr, 10);
	Sleep(static_cast<DWORD>(secondi > 0 ? secondi : 0) * 1000);
	// Emptied only if nothing was copied since.
	if (GetClipboardSequenceNumber() == numero && apri()) {
		EmptyClipboard();
		CloseClipboard();
	}
	return true;
}
