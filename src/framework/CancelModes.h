// AfxCancelModes: before a window starts a mode of its own (a menu opening), a combo box that
// holds the focus elsewhere closes its drop-down list, so two popups never show at once.
#pragma once

#include "framework/Afx.h"

void AfxCancelModes(HWND receiver);
