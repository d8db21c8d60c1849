// What the main window's seven-segment readouts show, read from the screen as a person reads
// them: green segments over dim ones.
#pragma once

#include <windows.h>

#include <string>

inline constexpr COLORREF kLitSegment = RGB(0, 255, 0);
inline constexpr COLORREF kDimSegment = RGB(0, 40, 0);

// Every cell of a readout of the window that can be read, or "<no readout>".
std::wstring ReadReadout(HWND main, int readoutId);

// The time a readout shows in its first eight cells, "HH:MM:SS". How many of the cells after it
// (a blank, then the countdown's milliseconds) show whole depends on the dialog font; those that
// do must read as a blank and digits, or the whole reading is answered, to fail the comparison.
std::wstring TimeShown(const std::wstring& reading);
