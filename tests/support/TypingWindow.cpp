/*
 * Creates a visible top-level Edit window, makes it the foreground window with the focus, and
 * destroys it with the object.
 */
#include "support/TypingWindow.h"

#include "support/TestApp.h"

CTypingWindow::CTypingWindow()
    : m_hWnd(::CreateWindowExW(0, L"Edit", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 300,
                               200, nullptr, nullptr, nullptr, nullptr)) {
    ::SetForegroundWindow(m_hWnd);
    ::SetFocus(m_hWnd);
    // Handles the activation and focus messages before the test starts checking.
    PumpMessages();
}

CTypingWindow::~CTypingWindow() {
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}
