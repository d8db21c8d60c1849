// The window of another program the user types into: shown, active, in front and holding the
// keyboard focus, so that a test can tell whether a window of the program took the focus from it.
// Gone with the object.
#pragma once

#include <windows.h>

class CTypingWindow {
public:
    CTypingWindow();
    ~CTypingWindow();
    CTypingWindow(const CTypingWindow&) = delete;
    CTypingWindow& operator=(const CTypingWindow&) = delete;

    HWND Handle() const { return m_hWnd; }

private:
    HWND m_hWnd;
};
