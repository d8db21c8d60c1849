// Where a new timer window goes: below the main window, else beside it (right, then left), in
// columns further out after that; always inside the work area of the main window's monitor and
// never over the main window or another timer's window. Pure geometry, so that every crowded
// screen can be tried without a window.
#pragma once

#include <windows.h>

#include <vector>

namespace TimerWindowPlace {

// The top-left corner of a window of `size` placed `gap` pixels away from the main window and
// the other timer windows. When no free spot is left in the work area, the first spot below the
// main window, moved inside the work area: covered, but never off the screen.
POINT Place(const RECT& mainWindow, const RECT& workArea, const std::vector<RECT>& others,
            SIZE size, int gap);

} // namespace TimerWindowPlace
