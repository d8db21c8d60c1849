// What every test of the DPI suite needs of its run: the DPI its prefix shows windows at, the
// stand-ins for the sound and the tray while a main window is up, and a repaint that lets the
// link buttons settle.
#pragma once

#include <windows.h>

#include <shellapi.h>

// The DPI this run's prefix was made with; the plain test prefix is at 96.
UINT RunDpi();

BOOL WINAPI NoSound(const wchar_t*, HMODULE, DWORD);
BOOL WINAPI NoTray(DWORD, NOTIFYICONDATAW*);

// Paints the window and its controls now, twice: the link buttons settle at their first paint
// and are painted again where they settled.
void Repaint(HWND window);
