#include "display/ReadoutHost.h"

#include "support/TestApp.h"

#include <stdexcept>

CapturedPixels::CapturedPixels(HWND hWnd, const RECT& rect)
    : m_width(rect.right - rect.left), m_height(rect.bottom - rect.top),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = -m_height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(hWnd);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP section = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, section);
    ::BitBlt(memory, 0, 0, m_width, m_height, screen, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        DWORD bgra = pixels[i];
        m_pixels[i] = RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
    }
    ::SelectObject(memory, old);
    ::DeleteObject(section);
    ::DeleteDC(memory);
    ::ReleaseDC(hWnd, screen);
}

COLORREF CapturedPixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        throw std::out_of_range("pixel outside the capture");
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
