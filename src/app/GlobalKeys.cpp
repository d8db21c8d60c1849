/*
 * Registers the Keys page's keys for the window through CHotkeys and starts the retry timer when
 * some are refused. Retry stops that timer once nothing is refused. TellRefused shows one warning
 * box for the refusals the user has not yet heard of.
 */
#include "app/GlobalKeys.h"

#include "framework/Wnd.h"

void CGlobalKeys::Register(CWnd& window, const CTimerSettingsKeysPropertyPage& keys,
                           bool tellRefused) {
    if (!::IsWindow(window.m_hWnd))
        return;
    m_hotkeys.Register(window.m_hWnd, keys);
    if (m_hotkeys.HasRefused())
        window.SetTimer(IDT_RETRY, kRetryMs);
    if (tellRefused)
        TellRefused(window, keys);
}

void CGlobalKeys::Retry(CWnd& window) {
    if (!m_hotkeys.RetryRefused())
        window.KillTimer(IDT_RETRY);
}

void CGlobalKeys::TellRefused(CWnd& window, const CTimerSettingsKeysPropertyPage& keys) {
    const std::vector<int> untold = m_hotkeys.TakeUntoldRefusals();
    if (untold.empty())
        return;
    // The text blames another copy of the program when a request window from another thread
    // exists.
    const CString text = CHotkeys::DescribeRefused(keys, untold, CHotkeys::AnotherCopyRuns());
    ::MessageBoxW(window.m_hWnd, text, CTimerSettingsKeysPropertyPage::kMessageCaption,
                  MB_OK | MB_ICONWARNING);
}
