// CenterWindow: where a dialog of the program opens. Over its owner, or over another window
// given instead; without a visible one, in the middle of the work area of the monitor the
// window belongs to. Either way it stays inside that work area.
#pragma once

#include "framework/Wnd.h"

void CenterWindow(CWnd& window, CWnd* alternateOwner = nullptr);
