// The dots per inch a window is shown at, and pixel sizes scaled to it. Every size the program
// states in pixels is meant at 96 DPI and goes through Scale, so that nothing stays small or is
// cut at 120, 144 or 192 DPI.
#pragma once

#include "framework/Afx.h"

#include <optional>

namespace Dpi {

// The window's DPI: GetDpiForWindow where the system has it, else the DPI of the window's device
// context (the system DPI). A null window gives the system DPI.
UINT ForWindow(HWND hWnd);

// The DPI a window takes on this monitor: GetDpiForMonitor where the system has it (looked up
// only when asked, since the library that holds it is needed nowhere else), else the system DPI.
UINT ForMonitor(HMONITOR monitor);

// pixelsAt96 as many pixels at dpi.
int ScaleTo(UINT dpi, int pixelsAt96);
// pixelsAt96 as many pixels at the window's DPI.
int Scale(HWND hWnd, int pixelsAt96);

// The system's small-icon size at dpi: GetSystemMetricsForDpi where the system has it, else the
// system's small-icon size scaled from the system DPI.
int SmallIconSize(UINT dpi);

// What a WM_DPICHANGED says, once it is known to be a change a monitor can make: any program
// may send the message, with any numbers and any pointer. Nothing when a DPI lies outside
// 48..960, when the suggested rectangle cannot be read, is empty, or lies off every monitor.
struct Change {
    UINT dpi;
    RECT suggested;
};
std::optional<Change> ReadChange(WPARAM wParam, LPARAM lParam);

} // namespace Dpi
