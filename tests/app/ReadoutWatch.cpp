/*
 * Watches a window from outside: CMessageCount subclasses a window to count one message. The free
 * functions compare a seven-segment readout's pixels on screen with a fresh paint of the same text
 * and look, or ask whether paint is pending.
 */
#include "app/ReadoutWatch.h"

#include "display/SevenSegmentLayout.h"
#include "display/SevenSegmentPainter.h"
#include "framework/DC.h"
#include "support/PixelSection.h"

#include <vector>

namespace {
// The window property that hands the count object to the shared static procedure; one name for all
// windows is why a window can carry only one count at a time.
const wchar_t kCountProperty[] = L"VantoraTestMessageCount";

// The colours of a DC's rectangle from (0, 0).
std::vector<COLORREF> PixelsOf(HDC source, int width, int height) {
    CPixelSection section(width, height, source);
    section.CopyFrom(source, 0, 0);
    return section.Colors();
}
} // namespace

CMessageCount::CMessageCount(HWND window, UINT message) : m_window(window), m_message(message) {
    ::SetPropW(window, kCountProperty, this);
    m_next = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
}

CMessageCount::~CMessageCount() {
    ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_next));
    ::RemovePropW(m_window, kCountProperty);
}

LRESULT CALLBACK CMessageCount::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<CMessageCount*>(::GetPropW(window, kCountProperty));
    // Every message, counted or not, goes on to the procedure that was there before.
    if (message == self->m_message)
        ++self->m_count;
    return ::CallWindowProcW(self->m_next, window, message, wParam, lParam);
}

int PixelsUnlikeAFreshPaint(CSevenSegmentDisplay& readout, int gapFactor) {
    CRect client;
    readout.GetClientRect(&client);
    HDC window = ::GetDC(readout.m_hWnd);
    const std::vector<COLORREF> shown = PixelsOf(window, client.Width(), client.Height());

    CDC target;
    target.CreateCompatibleDC(nullptr);
    CBitmap picture;
    picture.CreateCompatibleBitmap(window, client.Width(), client.Height());
    // The fresh picture is drawn into a memory bitmap of the readout's client size, compatible
    // with the window's DC.
    HGDIOBJ old = target.SelectObject(picture);
    CSevenSegmentPainter fresh(CSevenSegmentPainter::Objects::PerPass);
    fresh.Paint(&target, client, readout.m_text,
                SevenSegmentLook{{readout.m_thickness, readout.m_segLength},
                                 readout.m_penWidth,
                                 gapFactor,
                                 readout.m_showUnlit,
                                 readout.m_bkColor,
                                 readout.m_litColor,
                                 SevenSegment::UnlitColor(readout.m_litColor, readout.m_customUnlit,
                                                          readout.m_unlitColor)});
    const std::vector<COLORREF> expected = PixelsOf(target.m_hDC, client.Width(), client.Height());
    // Selecting the old object back takes the bitmap out of the DC before both are destroyed.
    target.SelectObject(old);
    ::ReleaseDC(readout.m_hWnd, window);

    int different = 0;
    // Both vectors hold width times height colours; each position that differs counts once.
    for (size_t i = 0; i < shown.size(); ++i)
        different += shown[i] != expected[i] ? 1 : 0;
    return different;
}

bool HasPendingPaint(HWND window) {
    // A null rectangle only asks whether the update region is non-empty; FALSE leaves the
    // background unerased.
    return ::GetUpdateRect(window, nullptr, FALSE) != FALSE;
}
