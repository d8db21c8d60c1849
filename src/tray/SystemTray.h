// CSystemTray: one icon in the notification area of the taskbar. Its own invisible window
// receives the shell's callbacks and turns them into the popup menu that shares the icon's id
// and into commands for a target window. It puts the icon back when the taskbar is re-created
// and keeps it through changes of the work area, shows balloons and tells the target when one is
// gone (the callback message with NIN_BALLOONHIDE, NIN_BALLOONTIMEOUT or NIN_BALLOONUSERCLICK),
// and can hide any window into the tray with the caption animation and bring it back.
#pragma once

#include "framework/Wnd.h"

#include <functional>

class CMenu;

class CSystemTray : public CWnd {
public:
    // The shell and the animation go through these, since neither can be read back afterwards:
    // tests put recorders here. They are the system's calls unless replaced.
    using ShellNotifyIconFunction = BOOL(WINAPI*)(DWORD message, NOTIFYICONDATAW* data);
    using DrawAnimatedRectsFunction = BOOL(WINAPI*)(HWND hWnd, int animation, const RECT* from,
                                                    const RECT* to);
    static ShellNotifyIconFunction s_pfnShellNotifyIcon;
    static DrawAnimatedRectsFunction s_pfnDrawAnimatedRects;

    CSystemTray();
    ~CSystemTray() override;

    // The callback message must be at least WM_APP. Texts longer than the record's fields are
    // cut (tooltip 127, balloon text 255, balloon title 63 characters). The balloon icon kind
    // is 0 to 3 (none, information, warning, error), its time 10 to 30 seconds.
    BOOL Create(CWnd* pParent, UINT uCallbackMessage, const wchar_t* szTip, HICON icon, UINT uID,
                BOOL bHidden = FALSE, const wchar_t* szBalloonTip = nullptr,
                const wchar_t* szBalloonTitle = nullptr, DWORD dwBalloonIcon = NIIF_NONE,
                UINT uBalloonTimeout = 10);

    BOOL AddIcon();
    BOOL RemoveIcon();
    BOOL ShowIcon();
    BOOL SetTooltipText(const wchar_t* pszTip);
    // The icon is borrowed: it must stay valid while the record holds it, since the icon is
    // handed to the shell again whenever it is re-added.
    BOOL SetIcon(HICON icon);
    BOOL ShowBalloon(const wchar_t* szText, const wchar_t* szTitle = nullptr,
                     DWORD dwIcon = NIIF_NONE, UINT uTimeout = 10);

    BOOL SetNotifyTarget(CWnd* pTarget);
    // The stored target, or the application's main window when none is stored.
    CWnd* GetNotifyTarget() const;
    // The item of the popup menu that is bold and that a double-click runs: a command id, or
    // a position when bByPos is TRUE.
    BOOL SetDefaultMenuItem(UINT uItem, BOOL bByPos);

    // Hiding a window into the tray and back; the caption animation runs when the system has
    // it on or when forced.
    static void MinimiseToTray(CWnd* pWnd, BOOL bForceAnimation = FALSE);
    static void RestoreFromTray(CWnd* pWnd, BOOL bForceAnimation = FALSE);
    static void GetTrayAreaRect(LPRECT pRect);
    static BOOL IsWindowAnimationEnabled();
    // Gives the window the shared invisible owner as parent, so it has no taskbar button.
    static BOOL HideTaskbarButton(CWnd* pWnd);

    virtual LRESULT OnTrayNotification(WPARAM wParam, LPARAM lParam);
    // Called with the popup menu just before it is shown; by default it hands the menu to
    // m_prepareMenu.
    virtual void PrepareMenu(CMenu* pMenu);
    // What the owner puts into the popup menu just before it shows, such as items that change
    // while the program runs.
    std::function<void(CMenu&)> m_prepareMenu;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    NOTIFYICONDATAW m_nid;           // the record handed to the shell
    BOOL m_bTraySupported = FALSE;   // the system has a notification area; decided by Create
    BOOL m_bHidden = TRUE;           // the icon is not visible (hidden, or removed)
    BOOL m_bRemoved = TRUE;          // the icon is not in the tray
    BOOL m_bAddPending = FALSE;      // the icon should be (re-)added when the shell can take it
    BOOL m_bHasBalloons = FALSE;     // balloons and the hidden icon state are available
    CWnd* m_pNotifyTarget = nullptr; // gets the menu's commands; null: the main window
    UINT m_nDefaultItem = 0;         // default item of the popup menu...
    BOOL m_bDefaultByPos = TRUE;     // ...as a position (TRUE) or a command id (FALSE)
    UINT m_nCreateFlags = 0;         // the flags Create added the icon with, for re-installs
    BOOL m_bTipRefused = FALSE;      // the shell refused the last tip: send it even if unchanged
    BOOL m_bShowWanted = FALSE;      // ShowIcon was asked for: the icon belongs in the tray even
                                     // while the shell has not taken it
    BOOL m_bBalloonShown = FALSE;    // the shell took a balloon and has not said it is gone

    static int s_nMaxTipLength;             // tooltip capacity in characters, with its terminator
    static const UINT s_nTaskbarCreatedMsg; // sent by the shell when the taskbar is re-created
    static CWnd s_wndOwner;                 // the invisible parent of windows hidden in the tray

protected:
    LRESULT OnTaskbarCreated(WPARAM wParam, LPARAM lParam);
    void OnSettingChange(UINT uFlags, const wchar_t* lpszSection);
    void ReinstallIcon();
    void RefreshIcon();
    UINT ReinstallFlags() const;

    BOOL ShowPopupMenu(CWnd* pTarget);
    BOOL PostDefaultCommand(CWnd* pTarget);
    BOOL NotifyShell(DWORD message);
    void BalloonGoneWithIcon();
    void PassOnBalloonNotification(UINT notification);

    // The parts of GetTrayAreaRect: the walk below the taskbar window, and the two guesses
    // used where there is no such window.
    static BOOL CALLBACK FindTrayArea(HWND hWnd, LPARAM lParam);
    static void TrayCornerOfTaskbar(UINT edge, const RECT& taskbar, LPRECT pRect);
    static void TrayCornerOfWorkArea(LPRECT pRect);
    static BOOL CreateOwnerWindow();
    static void DestroyOwnerWindow();
};
