// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// For the tests under Wine: writes on standard output what the Windows
// clipboard holds, as another program would read it: the text in UTF-8 on
// the first line, then each format that marks a secret with its value.
// `leggi_appunti TESTO` copies TESTO instead, as a person would;
// `leggi_appunti TESTO segreto` as a password manager would, kept out of
// clipboard history.

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <initializer_list>

#include <windows.h>

namespace {

bool copia(const wchar_t* testo, bool segreto)
{
	std::size_t n = (std::wcslen(testo) + 1) * sizeof(wchar_t);
	HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
	std::memcpy(GlobalLock(h), testo, n);
	GlobalUnlock(h);
	EmptyClipboard();
	bool bene = SetClipboardData(CF_UNICODETEXT, h) != nullptr;
	if (segreto) {
		HGLOBAL f = GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
		*static_cast<DWORD*>(GlobalLock(f)) = 0;
		GlobalUnlock(f);
		bene = bene &&
		    SetClipboardData(RegisterClipboardFormatW(L"CanIncludeInClipboardHistory"), f);
	}
	return bene;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
	if (!OpenClipboard(nullptr))
		return 1;
	if (argc > 1) {
		bool bene = copia(argv[1], argc > 2 && std::wcscmp(argv[2], L"segreto") == 0);
		CloseClipboard();
		return bene ? 0 : 1;
	}
	if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
		auto* w = static_cast<const wchar_t*>(GlobalLock(h));
		char testo[8192] = "";
		WideCharToMultiByte(CP_UTF8, 0, w, -1, testo, sizeof testo, nullptr,
		    nullptr);
		GlobalUnlock(h);
		std::printf("%s\n", testo);
	} else {
		std::printf("\n");
	}
	for (const wchar_t* nome : {L"ExcludeClipboardContentFromMonitorProcessing",
	         L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"}) {
		UINT f = RegisterClipboardFormatW(nome);
		if (HANDLE h = GetClipboardData(f)) {
			DWORD v = *static_cast<const DWORD*>(GlobalLock(h));
			GlobalUnlock(h);
			std::printf("%ls=%lu\n", nome, static_cast<unsigned long>(v));
		}
	}
	CloseClipboard();
	return 0;
}
