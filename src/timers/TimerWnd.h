// CTimerWnd: the compact window of one named timer: its name as the caption, its time left in a
// seven-segment readout, Start/Stop and Reset as link buttons, and the close box. It owns no
// countdown: its owner shows it a countdown after each step, and hears from it what the user
// asked (Start/Stop, Reset, close, minimise). It appears without taking the keyboard focus from
// the program the user is in, and minimising hides it until its owner brings it back.
#pragma once

#include "controls/HyperLinkButton.h"
#include "countdown/Countdown.h"
#include "display/VTRTimer.h"
#include "framework/Dialog.h"
#include "framework/DpiRescaler.h"

#include <vector>

class CTimerWnd : public CDialog {
public:
    // What the user asks of the timer the window shows. The window never acts on the countdown
    // itself: the owner does, then shows it the countdown again.
    struct Owner {
        virtual void OnTimerStartStop(CTimerWnd& window) = 0;
        virtual void OnTimerReset(CTimerWnd& window) = 0;
        // The close box: the user ends the timer. The owner destroys the window.
        virtual void OnTimerClose(CTimerWnd& window) = 0;
        // The window hid itself; it comes back with ShowBack.
        virtual void OnTimerMinimised(CTimerWnd& window) = 0;

    protected:
        ~Owner() = default;
    };

    explicit CTimerWnd(Owner& owner);
    ~CTimerWnd() override;
    CTimerWnd(const CTimerWnd&) = delete;
    CTimerWnd& operator=(const CTimerWnd&) = delete;

    // Makes the window, hidden, with the name as its caption. Without an owner window it has a
    // taskbar button of its own, under its name.
    BOOL Create(const CString& name, CWnd* ownerWindow = nullptr);
    void SetName(const CString& name);
    // Shows what the countdown has now: the time left (the time since zero behind a minus sign
    // while it counts on, zero while it alerts), and Start or Stop as it runs. Only a change the
    // readout shows repaints it.
    void Show(const CCountdown& countdown);
    // Puts the window at the place TimerWindowPlace gives it beside the main window, on the main
    // window's monitor, clear of the other timer windows.
    void PlaceBeside(const RECT& mainWindow, const std::vector<RECT>& otherTimerWindows);
    // Shows the window where it is without activating it: the program the user types into keeps
    // the keyboard focus.
    void ShowWithoutFocus();
    // Brings a hidden or minimised window back and forward, as the user asked for it.
    void ShowBack();
    // Above every window that is not topmost, or back among them.
    void SetTopMost(bool topMost);

    // The gap in pixels at 96 DPI between a timer window and its neighbours.
    static constexpr int kGapAt96 = 8;

    CVTRTimer m_Timer;
    CHyperLinkButton m_btnStartStop;
    CHyperLinkButton m_btnReset;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Enter and Escape end nothing here: a timer ends only by its close box.
    void OnOK() override {}
    void OnCancel() override {}

private:
    void ShowRunning(bool running);
    void ShowReadout(const CString& text, const CString& accessibleName);
    void Minimise();
    void OnDpiChanged(UINT dpi, const RECT* suggested);
    void LayoutButtonRow();

    // What Show last showed: the second (left, or since zero while counting on) and the state.
    struct Shown {
        bool countingOn = false;
        long long seconds = -1;
        bool running = false;
        bool operator==(const Shown&) const = default;
    };

    Owner& m_owner;
    CString m_strName;
    int m_nRunningShown = -1; // -1 before the first Show, else 0 or 1
    Shown m_shown;
    UINT m_nDpi = 0;
    CDpiRescaler m_dpiRescaler;
};
