// CAlertBalloon: an alert's balloon at the tray icon. A balloon sent again while it shows is
// taken down and put up anew after the shell's delay, so repeated every second it would never be
// seen while the alerts repeat. While they repeat, the same text is sent again only when its
// time has run out or the shell has taken it down; a new text goes at once, and so does every
// alert that comes once.
#pragma once

#include "tray/SystemTray.h"

class CAlertBalloon {
public:
    // The balloon holds at most this many characters of the text.
    static constexpr int kMaxChars = 255;
    static constexpr UINT kSeconds = 30;

    // Shows the text at the icon under the title ("Vantora" for the main countdown, a named
    // timer's name for its own), bringing the icon out first (it stays out afterwards). now is a
    // clock in milliseconds; repeating, whether the alerts repeat every second.
    void Show(CSystemTray& tray, const CString& text, bool repeating, ULONGLONG now,
              const CString& title = L"Vantora");
    // The shell has taken the balloon down, or the alerts have ended: the next one goes at once.
    void Forget() { m_strShowing.Empty(); }

private:
    CString m_strShowing; // the text the shell was last given, while it may still show
    CString m_strTitleShowing;
    ULONGLONG m_nSentAt = 0;
};
