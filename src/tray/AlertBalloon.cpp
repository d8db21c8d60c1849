/*
 * Puts an alert's text up as a balloon at the tray icon, bringing a hidden icon out first.
 */
#include "tray/AlertBalloon.h"

void CAlertBalloon::Show(CSystemTray& tray, const CString& text, bool repeating, ULONGLONG now,
                         const CString& title) {
    if (tray.m_bHidden)
        tray.ShowIcon();
    const CString balloon = text.Left(kMaxChars);
    if (repeating && balloon == m_strShowing && title == m_strTitleShowing &&
        now - m_nSentAt < kSeconds * 1000ULL)
        return;
    // Cleared first: after a refused send nothing counts as showing, so the next alert goes at
    // once.
    m_strShowing.Empty();
    if (tray.ShowBalloon(balloon, title, NIIF_WARNING, kSeconds)) {
        m_strShowing = balloon;
        m_strTitleShowing = title;
        m_nSentAt = now;
    }
}
