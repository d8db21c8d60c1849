// Where the main window opens: where it was when it last closed, when that place still lies on
// a monitor's work area at the DPI the window takes there; otherwise in the middle of the work
// area, as at a first start. The place is kept in the profile beside the settings.
#pragma once

#include "framework/Wnd.h"

inline constexpr wchar_t kWindowPlaceSection[] = L"Window";

// Keeps where the window is now: for a minimised window, where it comes back to.
void KeepWindowPlace(HWND window);
// Moves the window to its kept place, or centres it when none is kept or the place lies off
// every work area. True when it went to the kept place.
bool OpenAtKeptPlace(CWnd& window);
