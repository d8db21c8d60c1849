#include "MessageBoxCloser.h"

#include "framework/Wnd.h"
#include "support/ModalDriver.h"

#include <algorithm>

namespace {
CMessageBoxCloser* s_pCloser = nullptr; // one at a time; the timer callback finds it here

// A message box: a dialog of this thread that the program made no object for, with the
// message text control.
bool IsMessageBox(HWND hWnd) {
    wchar_t className[32] = L"";
    GetClassNameW(hWnd, className, 32);
    return wcscmp(className, L"#32770") == 0 && IsWindowVisible(hWnd) &&
           !CWnd::FromHandlePermanent(hWnd) && GetDlgItem(hWnd, 0xFFFF) != nullptr;
}
} // namespace

CMessageBoxCloser::CMessageBoxCloser() {
    s_pCloser = this;
    m_timer = SetTimer(nullptr, 0, 15, OnTick);
}

CMessageBoxCloser::~CMessageBoxCloser() {
    KillTimer(nullptr, m_timer);
    s_pCloser = nullptr;
}

void CALLBACK CMessageBoxCloser::OnTick(HWND, UINT, UINT_PTR, DWORD) {
    if (s_pCloser)
        EnumThreadWindows(GetCurrentThreadId(), CloseIfMessageBox,
                          reinterpret_cast<LPARAM>(s_pCloser));
}

BOOL CALLBACK CMessageBoxCloser::CloseIfMessageBox(HWND hWnd, LPARAM lParam) {
    auto* self = reinterpret_cast<CMessageBoxCloser*>(lParam);
    if (!IsMessageBox(hWnd))
        return TRUE;
    // A box is read once; its OK may take a moment to arrive.
    self->m_closing.erase(std::remove_if(self->m_closing.begin(), self->m_closing.end(),
                                         [](HWND h) { return !IsWindow(h); }),
                          self->m_closing.end());
    if (std::find(self->m_closing.begin(), self->m_closing.end(), hWnd) != self->m_closing.end())
        return TRUE;
    self->m_closing.push_back(hWnd);
    self->m_seen.push_back({MessageBoxText(hWnd), WindowText(hWnd), GetWindow(hWnd, GW_OWNER)});
    PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDOK)));
    return TRUE;
}
