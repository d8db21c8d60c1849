// CenterWindow: where a window of the program opens. Over its owner; without a visible owner,
// in the middle of the work area of the monitor the window belongs to. Either way it stays
// inside that work area.
#pragma once

#include "framework/Wnd.h"

void CenterWindow(CWnd& window);
