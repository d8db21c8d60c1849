/*
 * Builds a popup at the given screen rectangle, left hidden since WS_POPUP is given without
 * WS_VISIBLE, puts static children on it through Add, each subclassed onto a caller's window
 * object, and maps it with Show; the destructor destroys the popup only when it was made.
 */
#include "kit/BenchHostWindow.h"

#include "framework/WinApp.h"
#include "support/TestApp.h"

CBenchHostWindow::CBenchHostWindow(const CRect& screenRect) {
    m_host.CreateEx(0, nullptr, L"Vantora benchmark", WS_POPUP, screenRect.left, screenRect.top,
                    screenRect.Width(), screenRect.Height(), nullptr, nullptr);
}

CBenchHostWindow::~CBenchHostWindow() {
    if (m_host.m_hWnd)
        m_host.DestroyWindow();
}

bool CBenchHostWindow::Add(CWnd& control, const CRect& rect, UINT id) {
    // The readout's own template style: a plain left-aligned static without SS_NOTIFY.
    HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT,
                                   rect.left, rect.top, rect.Width(), rect.Height(), m_host.m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                   AfxGetInstanceHandle(), nullptr);
    // Short-circuits to false when the static was not made; a failed subclass also answers false.
    return child && control.SubclassWindow(child);
}

void CBenchHostWindow::Show() {
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    m_host.UpdateWindow();
    PumpMessages();
}
