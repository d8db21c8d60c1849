// Finding and reading the windows of another process, as a tool outside the program sees
// them. Every wait is a bounded poll; none blocks on the other process.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Polls the condition every pollMs until it holds or limitMs have passed; true if it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD limitMs, DWORD pollMs = 50);

// The top-level windows of a process, visible or not.
std::vector<HWND> ProcessWindows(DWORD processId);
// A visible top-level window of the process with this class and caption (null matches any).
HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* caption);
// A descendant of the window with this control id, at any depth.
HWND FindDescendant(HWND parent, int controlId);

// The text of a window of another process, asked for with WM_GETTEXT.
std::wstring TextOf(HWND hWnd);
// The class name of a window.
std::wstring ClassOf(HWND hWnd);
// Sends a message with a time limit, so a busy or modal program cannot stop the caller;
// answers the result, or resultOnFailure when it timed out.
LRESULT SendWithin(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT resultOnFailure,
                   DWORD limitMs = 2000);
// A left click in the middle of a control, delivered as the mouse delivers it: button down
// and up at a client position. Posted, since a click may open a modal window.
void PostClick(HWND control);

// The texts of the balloons the shell shows now, in whichever process shows them: each visible
// balloon tooltip's text. The tool's text lives in the shell's memory, so it is asked for through
// a buffer made there.
std::vector<std::wstring> ShownBalloons();
// The tips of the icons in the shell's notification area, shown or not: each tool's text of the
// shell's own tooltips that are not balloons.
std::vector<std::wstring> TrayIconTips();
// The text of a cell of a list view of another process, row and column counted from 0.
std::wstring ListViewText(HWND list, int row, int column);
