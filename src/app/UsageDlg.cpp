#include "app/UsageDlg.h"

#include "framework/CenterWindow.h"
#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/SelectObject.h"
#include "resource.h"

#include <algorithm>

namespace {
constexpr int kPointSize = 9;
constexpr int kMarginAt96 = 10; // around the text and between the text and the button

// An edit control breaks lines only at "\r\n".
std::wstring WithCrLf(const std::wstring& text) {
    std::wstring lines;
    for (wchar_t c : text) {
        if (c == L'\n')
            lines += L'\r';
        lines += c;
    }
    return lines;
}

CRect RectOf(HWND child, HWND parent) {
    CRect rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
} // namespace

CUsageDlg::CUsageDlg(std::wstring text) : CDialog(IDD_USAGE, nullptr), m_strText(std::move(text)) {}

BOOL CUsageDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetFixedWidthFont();
    ::SetDlgItemTextW(m_hWnd, IDC_USAGE_TEXT, WithCrLf(m_strText).c_str());
    FitToText();
    CenterWindow(*this);
    // The button has the focus, so that Enter closes the box and no caret blinks in the text.
    ::SetFocus(::GetDlgItem(m_hWnd, IDOK));
    return FALSE;
}

// Courier New comes with the system, Courier with older ones (and with Wine, where the font
// mapper may answer Courier New with a face of varying widths): the first of one width is taken.
void CUsageDlg::SetFixedWidthFont() {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(kPointSize, static_cast<int>(Dpi::ForWindow(m_hWnd)), 72);
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    for (const wchar_t* face : {L"Courier New", L"Courier"}) {
        lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&font);
        if (HasOneWidth())
            break;
    }
    ::SendDlgItemMessageW(m_hWnd, IDC_USAGE_TEXT, WM_SETFONT,
                          reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE);
}

bool CUsageDlg::HasOneWidth() {
    CClientDC dc(this);
    CSelectObject font(dc.GetSafeHdc(), m_font.GetSafeHandle());
    TEXTMETRICW metrics{};
    // The flag set means a font of varying widths.
    return ::GetTextMetricsW(dc.GetSafeHdc(), &metrics) &&
           !(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);
}

// The widest line and the height of all of them, in the text's font.
SIZE CUsageDlg::TextSize() {
    CClientDC dc(this);
    CSelectObject font(dc.GetSafeHdc(), m_font.GetSafeHandle());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.GetSafeHdc(), &metrics);
    SIZE size{0, 0};
    for (size_t start = 0; start < m_strText.size();) {
        size_t end = m_strText.find(L'\n', start);
        if (end == std::wstring::npos)
            end = m_strText.size();
        SIZE line{};
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), m_strText.c_str() + start,
                                static_cast<int>(end - start), &line);
        size.cx = std::max(size.cx, line.cx);
        size.cy += metrics.tmHeight;
        start = end + 1;
    }
    return size;
}

// The text box takes the text's size with its margins and border, the button goes below it at
// the right, and the box closes round both; never beyond the work area.
void CUsageDlg::FitToText() {
    HWND edit = ::GetDlgItem(m_hWnd, IDC_USAGE_TEXT);
    HWND ok = ::GetDlgItem(m_hWnd, IDOK);
    const int margin = Dpi::Scale(m_hWnd, kMarginAt96);
    const SIZE text = TextSize();
    const DWORD editMargins = static_cast<DWORD>(::SendMessageW(edit, EM_GETMARGINS, 0, 0));
    CRect editRect(0, 0, text.cx + LOWORD(editMargins) + HIWORD(editMargins) + 2, text.cy + 2);
    ::AdjustWindowRectEx(&editRect, static_cast<DWORD>(::GetWindowLongPtrW(edit, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(edit, GWL_EXSTYLE)));
    MONITORINFO monitor{sizeof(monitor)};
    ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const CRect work(monitor.rcWork);
    const CRect button = RectOf(ok, m_hWnd);
    CRect frame(0, 0, 0, 0);
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(GetStyle()), FALSE,
                         static_cast<DWORD>(GetExStyle()));
    const int editWidth = std::min(editRect.Width(), work.Width() - frame.Width() - 2 * margin);
    const int editHeight =
        std::min(editRect.Height(), work.Height() - frame.Height() - button.Height() - 3 * margin);
    ::MoveWindow(edit, margin, margin, editWidth, editHeight, FALSE);
    const int clientWidth = editWidth + 2 * margin;
    const int buttonTop = margin + editHeight + margin;
    ::MoveWindow(ok, clientWidth - margin - button.Width(), buttonTop, button.Width(),
                 button.Height(), FALSE);
    SetWindowPos(nullptr, 0, 0, clientWidth + frame.Width(),
                 buttonTop + button.Height() + margin + frame.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
