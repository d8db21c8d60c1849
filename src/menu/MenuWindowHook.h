// The popup menu windows of the user-interface thread: a WH_CALLWNDPROC hook catches every
// window of the class "#32768" as it is created, the tray's menu included, and subclasses it
// so that the active style paints its frame, background and shadow. Installed once at
// start-up by a static object of this unit, removed at process exit.
#pragma once

#include "framework/Afx.h"

struct MenuWindowRecord;

// Reads the environment, makes the style table and installs the hook; throws std::bad_alloc
// when the hook cannot be installed, so the program does not start without it.
void InitMenuDrawing();
void ShutdownMenuDrawing();
BOOL IsMenuHookInstalled();

LRESULT CALLBACK MenuCreationHook(int code, WPARAM wParam, LPARAM lParam);
BOOL SubclassMenuWindow(HWND hWnd, BOOL visible);
void UnsubclassMenuWindow(HWND hWnd);
LRESULT CALLBACK MenuWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

MenuWindowRecord* FindMenuWindowRecord(HWND hWnd);
int GetMenuWindowCount();

// The popup about to open; the next menu window caught takes it.
void SetPendingPopup(HMENU menu);
HMENU GetPendingPopup();
