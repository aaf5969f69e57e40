// SPDX-License-Identifier: ISC
// SPDX-FileCopyrightText: 2026 Officina Velmora
// For the tests under Wine: writes on standard output what the Windows
// clipboard holds, as another program would read it: the text in UTF-8 on
// the first line, then each format that marks a secret with its value.

#include <cstdio>
#include <initializer_list>

#include <windows.h>

int wmain()
{
	if (!OpenClipboard(nullptr))
		return 1;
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
