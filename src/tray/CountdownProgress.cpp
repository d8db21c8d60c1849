/*
 * Passes each countdown state to the taskbar button's progress, then redraws the tray icon's
 * picture from the main countdown or the soonest named timer, whichever ends first.
 */
#include "tray/CountdownProgress.h"

#include "framework/Dpi.h"

HICON CCountdownProgress::LoadTrayImage(UINT iconId, HICON fallback) {
    HICON icon = fallback;
    // Loaded at the small-icon size of the system DPI; when that fails, the fallback is the plain
    // picture.
    if (m_trayImage.Load(iconId, Dpi::SmallIconSize(Dpi::ForWindow(nullptr))))
        icon = m_trayImage;
    m_trayProgress.SetPlainIcon(icon);
    return icon;
}

void CCountdownProgress::Clear(const CCountdown& countdown) {
    m_taskbar.Clear(countdown.GetRangeSeconds());
    ShowInTray(countdown);
}

void CCountdownProgress::ShowCounting(const CCountdown& countdown) {
    m_taskbar.ShowCounting(countdown.RemainingMs() / 1000);
    ShowInTray(countdown);
}

void CCountdownProgress::ShowPaused(const CCountdown& countdown) {
    m_taskbar.ShowPaused();
    ShowInTray(countdown);
}

void CCountdownProgress::ShowAlerting(const CCountdown& countdown) {
    m_taskbar.ShowAlerting();
    ShowInTray(countdown);
}

void CCountdownProgress::ShowInTray(const CCountdown& countdown) {
    const CCountdown* shown = &countdown;
    TBPFLAG state = m_taskbar.GetState();
    // A named timer takes the picture when the main countdown is not running or has more left:
    // main 90000 ms left and timer 30000 ms, the timer shows.
    if (const CCountdown* timer = m_soonestTimer ? m_soonestTimer() : nullptr;
        timer && (!countdown.IsRunning() || timer->RemainingMs() < countdown.RemainingMs())) {
        shown = timer;
        // A timer no longer counting down shows in the error state.
        state = timer->IsCountingDown() ? TBPF_NORMAL : TBPF_ERROR;
    }
    if (!m_bTrayProgress)
        state = TBPF_NOPROGRESS;
    if (HICON icon = m_trayProgress.IconFor(CTrayProgressIcon::StateFor(state), shown->PartLeft()))
        m_trayIcon.SetIcon(icon);
}

void CCountdownProgress::BringTrayIconOut(const CCountdown& countdown) {
    // Once the icon has been asked out, m_bShowWanted is set and it is not asked again.
    if (m_bTrayProgress && countdown.IsRunning() && !m_trayIcon.m_bShowWanted)
        m_trayIcon.ShowIcon();
}
