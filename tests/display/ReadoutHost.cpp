/*
 * CapturedPixels copies a client-area rectangle from a window's screen DC through a CPixelSection
 * into a row-major vector of colours. CReadoutHost builds a popup parent with a STATIC child,
 * subclasses the caller's control onto that child, then shows the parent and pumps messages, so
 * the first paint has happened before a test captures anything.
 */
#include "display/ReadoutHost.h"

#include "support/PixelSection.h"
#include "support/TestApp.h"

#include <stdexcept>

CapturedPixels::CapturedPixels(HWND hWnd, const RECT& rect)
    : m_width(rect.right - rect.left), m_height(rect.bottom - rect.top) {
    HDC screen = ::GetDC(hWnd);
    CPixelSection section(m_width, m_height, screen);
    section.CopyFrom(screen, rect.left, rect.top);
    m_pixels = section.Colors();
    ::ReleaseDC(hWnd, screen);
}

COLORREF CapturedPixels::At(int x, int y) const {
    // A read outside the capture throws instead of returning a colour, so a check aimed past the
    // edge fails rather than comparing against an unrelated value.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        throw std::out_of_range("pixel outside the capture");
    // Rows are stored one after another: in a capture 196 wide, pixel (3, 2) is element 2 * 196 +
    // 3 = 395.
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

int CapturedPixels::Count(COLORREF color) const {
    int count = 0;
    for (COLORREF pixel : m_pixels)
        count += pixel == color ? 1 : 0;
    return count;
}

CReadoutHost::CReadoutHost(CWnd& control, int width, int height) : m_control(control) {
    m_parent.CreateEx(0, nullptr, L"Readout test", WS_POPUP, 0, 0, kParentWidth, kParentHeight,
                      nullptr, nullptr);
    HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT,
                                   kControlLeft, kControlTop, width, height, m_parent.m_hWnd,
                                   reinterpret_cast<HMENU>(1111), AfxGetInstanceHandle(), nullptr);
    m_control.SubclassWindow(child);
    m_parent.ShowWindow(SW_SHOWNOACTIVATE);
    m_parent.UpdateWindow();
    PumpMessages();
}

CReadoutHost::~CReadoutHost() {
    // The test may already have destroyed the control; the child goes before its parent.
    if (m_control.m_hWnd)
        m_control.DestroyWindow();
    m_parent.DestroyWindow();
}

CapturedPixels CReadoutHost::Capture() const {
    CRect client;
    m_control.GetClientRect(&client);
    return CapturedPixels(m_control.m_hWnd, client);
}

CapturedPixels CReadoutHost::CaptureParent() const {
    CRect client;
    m_parent.GetClientRect(&client);
    return CapturedPixels(m_parent.m_hWnd, client);
}

void CReadoutHost::ResizeControl(int width, int height) {
    m_control.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    m_control.UpdateWindow();
    PumpMessages();
}
