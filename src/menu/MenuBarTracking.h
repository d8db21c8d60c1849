// Drawing a menu bar item hot by hand, for systems (and remote sessions) where the system does
// not light the item under the mouse itself.
#pragma once

#include "framework/Afx.h"

// Sends the window a WM_DRAWITEM for the owner-drawn bar item at the position, in the state;
// FALSE for position -1, an item without rectangle, or one that is not owner-drawn.
BOOL RedrawMenuBarItem(HWND hWnd, HMENU menu, int position, UINT state);
// Starts a timer with the first free id from 31 to 99; 0 when none could be started.
UINT_PTR StartPollTimer(HWND hWnd, UINT interval);
