#include "tray/SystemTray.h"

#include "framework/Menu.h"
#include "framework/RegisterWndClass.h"
#include "framework/WinApp.h"
#include "tray/ShellMessageFilter.h"

#include <cstdlib>
#include <cwchar>

namespace {
// The record's layout with the balloon fields and without the trailing identifier, which is
// what every shell since balloons came in understands, at this build's pointer size.
constexpr DWORD kNotifyIconDataSize = NOTIFYICONDATAW_V2_SIZE;

// What a shown icon is told again when the work area changes: everything but a balloon, which
// would take down the one showing.
constexpr UINT kRecordFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;

constexpr int kTipChars = 128;          // the tooltip field, terminator included
constexpr size_t kBalloonTextMax = 255; // characters that fit the balloon text field
constexpr size_t kBalloonTitleMax = 63; // characters that fit the balloon title field

// Stores text in a fixed field, cut to at most maxChars characters; null stores "".
template <size_t N> void StoreCut(wchar_t (&field)[N], const wchar_t* text, size_t maxChars) {
    if (maxChars > N - 1)
        maxChars = N - 1;
    size_t length = 0;
    if (text) {
        while (length < maxChars && text[length] != L'\0') {
            field[length] = text[length];
            ++length;
        }
    }
    field[length] = L'\0';
}

BOOL IsNtFiveOrLater() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!GetVersionExW(&version))
        return FALSE;
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5;
}

// The shell's word that the balloon is no longer shown: it was closed, its time ran out, or it
// was clicked away.
bool EndsBalloon(UINT event) {
    return event == NIN_BALLOONHIDE || event == NIN_BALLOONTIMEOUT || event == NIN_BALLOONUSERCLICK;
}

BOOL HasNotificationArea() {
    return LOBYTE(LOWORD(GetVersion())) >= 4;
}
} // namespace

CSystemTray::ShellNotifyIconFunction CSystemTray::s_pfnShellNotifyIcon = ::Shell_NotifyIconW;
CSystemTray::DrawAnimatedRectsFunction CSystemTray::s_pfnDrawAnimatedRects = ::DrawAnimatedRects;

int CSystemTray::s_nMaxTipLength = 64;
const UINT CSystemTray::s_nTaskbarCreatedMsg = ::RegisterWindowMessageW(L"TaskbarCreated");
CWnd CSystemTray::s_wndOwner;

CSystemTray::CSystemTray() : m_nid{}, m_bHasBalloons(IsNtFiveOrLater()) {}

CSystemTray::~CSystemTray() {
    // The target is going too: it is not told of the balloon that goes with the icon.
    m_bBalloonShown = FALSE;
    RemoveIcon();
    DestroyWindow();
}

BOOL CSystemTray::Create(CWnd* pParent, UINT uCallbackMessage, const wchar_t* szTip, HICON icon,
                         UINT uID, BOOL bHidden, const wchar_t* szBalloonTip,
                         const wchar_t* szBalloonTitle, DWORD dwBalloonIcon, UINT uBalloonTimeout) {
    ASSERT(uCallbackMessage >= WM_APP);
    ASSERT(dwBalloonIcon <= NIIF_ERROR);

    m_bTraySupported = HasNotificationArea();
    if (!m_bTraySupported)
        return FALSE;
    s_nMaxTipLength = kTipChars;

    // The icon's own window only receives the shell's callbacks; it is never shown.
    CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
    // The icon comes back after a restart of the taskbar only if its message gets here.
    CShellMessageFilter::Allow(m_hWnd, s_nTaskbarCreatedMsg);

    m_nid.cbSize = kNotifyIconDataSize;
    m_nid.hWnd = (pParent && pParent->GetSafeHwnd()) ? pParent->GetSafeHwnd() : m_hWnd;
    m_nid.uID = uID;
    m_nid.hIcon = icon;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = uCallbackMessage;
    StoreCut(m_nid.szTip, szTip, kTipChars - 1);

    const BOOL withBalloon = m_bHasBalloons && szBalloonTip;
    if (withBalloon) {
        m_nid.uFlags |= NIF_INFO;
        StoreCut(m_nid.szInfo, szBalloonTip, kBalloonTextMax);
        StoreCut(m_nid.szInfoTitle, szBalloonTitle, kBalloonTitleMax);
        m_nid.uTimeout = uBalloonTimeout * 1000;
        m_nid.dwInfoFlags = dwBalloonIcon;
    }

    m_bHidden = bHidden;
    if (m_bHasBalloons && bHidden) {
        m_nid.uFlags = NIF_STATE;
        m_nid.dwState = NIS_HIDDEN;
        m_nid.dwStateMask = NIS_HIDDEN;
    }
    m_nCreateFlags = m_nid.uFlags;

    // Older shells know no hidden state: a hidden icon is simply not added there.
    BOOL result = TRUE;
    if (!bHidden || m_bHasBalloons) {
        result = NotifyShell(NIM_ADD);
        m_bRemoved = m_bAddPending = !result;
    }

    // The balloon has been handed over; later modifications must not show it again.
    if (withBalloon)
        m_nid.szInfo[0] = L'\0';
    return result;
}

BOOL CSystemTray::AddIcon() {
    if (!m_bRemoved)
        RemoveIcon();
    if (m_bTraySupported) {
        m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        if (NotifyShell(NIM_ADD))
            m_bHidden = m_bRemoved = FALSE;
        else
            m_bAddPending = TRUE;
    }
    return !m_bRemoved;
}

BOOL CSystemTray::RemoveIcon() {
    m_bAddPending = FALSE;
    if (!m_bTraySupported || m_bRemoved)
        return TRUE;
    m_nid.uFlags = 0;
    if (NotifyShell(NIM_DELETE))
        m_bHidden = m_bRemoved = TRUE;
    return m_bRemoved;
}

BOOL CSystemTray::ShowIcon() {
    m_bShowWanted = TRUE;
    if (m_bRemoved)
        return AddIcon();
    if (!m_bHidden)
        return TRUE;
    if (m_bHasBalloons) {
        m_nid.uFlags = NIF_STATE;
        m_nid.dwState = ~static_cast<DWORD>(NIS_HIDDEN);
        m_nid.dwStateMask = NIS_HIDDEN;
        // Only a shell that took the change shows the icon; a busy one leaves it hidden.
        if (NotifyShell(NIM_MODIFY))
            m_bHidden = FALSE;
    }
    // Adding afresh makes sure the shell has the message, icon and tip, whatever the icon was
    // added with while hidden.
    AddIcon();
    return !m_bHidden;
}

BOOL CSystemTray::SetTooltipText(const wchar_t* pszTip) {
    if (!m_bTraySupported)
        return FALSE;
    m_nid.uFlags = NIF_TIP;
    wchar_t tip[kTipChars];
    StoreCut(tip, pszTip, static_cast<size_t>(s_nMaxTipLength - 1));
    const bool unchanged = std::wcscmp(tip, m_nid.szTip) == 0;
    StoreCut(m_nid.szTip, tip, static_cast<size_t>(s_nMaxTipLength - 1));
    // A hidden icon keeps the text in the record for its next add.
    if (m_bHidden)
        return TRUE;
    // The shell shows the tip it last took, so the same text again would cost a call for
    // nothing (ten a second while the countdown runs).
    if (unchanged && !m_bTipRefused)
        return TRUE;
    m_bTipRefused = !NotifyShell(NIM_MODIFY);
    return !m_bTipRefused;
}

BOOL CSystemTray::SetIcon(HICON icon) {
    if (!m_bTraySupported || !icon)
        return FALSE;
    // The shell keeps its own copy of the picture: the same handle again would cost a call
    // for nothing.
    if (icon == m_nid.hIcon)
        return TRUE;
    m_nid.hIcon = icon;
    // A hidden icon keeps the picture in the record for its next add.
    if (m_bHidden)
        return TRUE;
    m_nid.uFlags = NIF_ICON;
    return NotifyShell(NIM_MODIFY);
}

BOOL CSystemTray::ShowBalloon(const wchar_t* szText, const wchar_t* szTitle, DWORD dwIcon,
                              UINT uTimeout) {
    if (!m_bHasBalloons)
        return FALSE;
    m_nid.uFlags = NIF_INFO;
    StoreCut(m_nid.szInfo, szText, kBalloonTextMax);
    StoreCut(m_nid.szInfoTitle, szTitle, kBalloonTitleMax);
    m_nid.dwInfoFlags = dwIcon;
    m_nid.uTimeout = uTimeout * 1000;
    const BOOL result = NotifyShell(NIM_MODIFY);
    m_nid.szInfo[0] = L'\0';
    if (result)
        m_bBalloonShown = TRUE;
    return result;
}

BOOL CSystemTray::SetNotifyTarget(CWnd* pTarget) {
    m_pNotifyTarget = pTarget;
    return TRUE;
}

CWnd* CSystemTray::GetNotifyTarget() const {
    return m_pNotifyTarget ? m_pNotifyTarget : AfxGetMainWnd();
}

BOOL CSystemTray::SetDefaultMenuItem(UINT uItem, BOOL bByPos) {
    if (m_nDefaultItem == uItem && m_bDefaultByPos == bByPos)
        return TRUE;
    m_nDefaultItem = uItem;
    m_bDefaultByPos = bByPos;

    // The stored pair is what counts: every popup gets it when shown. The check here only
    // tells the caller whether there is a menu to apply it to.
    CMenu menu;
    if (!menu.LoadMenu(m_nid.uID))
        return FALSE;
    CMenu* pSubMenu = menu.GetSubMenu(0);
    if (!pSubMenu)
        return FALSE;
    pSubMenu->SetDefaultItem(m_nDefaultItem, m_bDefaultByPos);
    return TRUE;
}

LRESULT CSystemTray::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == m_nid.uCallbackMessage)
        return OnTrayNotification(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CSystemTray::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // A registered message has no constant to switch on.
    if (s_nTaskbarCreatedMsg != 0 && message == s_nTaskbarCreatedMsg) {
        *pResult = OnTaskbarCreated(wParam, lParam);
        return TRUE;
    }
    switch (message) {
    case WM_SETTINGCHANGE:
        OnSettingChange(static_cast<UINT>(wParam), reinterpret_cast<const wchar_t*>(lParam));
        *pResult = 0;
        return TRUE;
    default:
        break;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

LRESULT CSystemTray::OnTrayNotification(WPARAM wParam, LPARAM lParam) {
    if (wParam != m_nid.uID)
        return 0;
    if (EndsBalloon(LOWORD(lParam))) {
        m_bBalloonShown = FALSE;
        PassOnBalloonNotification(LOWORD(lParam));
        return 1;
    }
    CWnd* pTarget = GetNotifyTarget();
    if (!pTarget)
        return 0;
    switch (LOWORD(lParam)) {
    case WM_RBUTTONUP:
        if (!ShowPopupMenu(pTarget))
            return 0;
        break;
    case WM_LBUTTONDBLCLK:
        if (!PostDefaultCommand(pTarget))
            return 0;
        break;
    default:
        break; // other mouse traffic over the icon means nothing here
    }
    return 1;
}

void CSystemTray::PrepareMenu(CMenu* pMenu) {
    if (m_prepareMenu && pMenu)
        m_prepareMenu(*pMenu);
}

BOOL CSystemTray::ShowPopupMenu(CWnd* pTarget) {
    CMenu menu;
    if (!menu.LoadMenu(m_nid.uID))
        return FALSE;
    CMenu* pSubMenu = menu.GetSubMenu(0);
    if (!pSubMenu)
        return FALSE;
    pSubMenu->SetDefaultItem(m_nDefaultItem, m_bDefaultByPos);
    PrepareMenu(pSubMenu);

    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Without the foreground the menu would not close when the user clicks elsewhere.
    ::SetForegroundWindow(pTarget->GetSafeHwnd());
    pSubMenu->TrackPopupMenu(0, cursor.x, cursor.y, pTarget->GetSafeHwnd());
    // Lets the target's thread notice that the menu is gone, so a second click opens it again.
    pTarget->PostMessage(WM_NULL);
    return TRUE;
}

BOOL CSystemTray::PostDefaultCommand(CWnd* pTarget) {
    ::SetForegroundWindow(pTarget->GetSafeHwnd());
    UINT command = m_nDefaultItem;
    if (m_bDefaultByPos) {
        CMenu menu;
        if (!menu.LoadMenu(m_nid.uID))
            return FALSE;
        CMenu* pSubMenu = menu.GetSubMenu(0);
        if (!pSubMenu)
            return FALSE;
        command = pSubMenu->GetMenuItemID(static_cast<int>(m_nDefaultItem));
    }
    pTarget->PostMessage(WM_COMMAND, command, 0);
    return TRUE;
}

LRESULT CSystemTray::OnTaskbarCreated(WPARAM, LPARAM) {
    // The shell started again and knows none of its icons, nor their balloons.
    BalloonGoneWithIcon();
    m_bAddPending = TRUE;
    ReinstallIcon();
    return 0;
}

void CSystemTray::OnSettingChange(UINT uFlags, const wchar_t* lpszSection) {
    DefWindowProc(WM_SETTINGCHANGE, uFlags, reinterpret_cast<LPARAM>(lpszSection));
    if (uFlags != SPI_SETWORKAREA)
        return;
    if (!m_bRemoved && !m_bHidden)
        RefreshIcon();
    else
        ReinstallIcon();
}

// The shell keeps its icons through a change of the work area: adding a shown icon again would
// fail as a duplicate and leave it marked removed. It is told its record again instead, and only
// where the shell has lost it, put in afresh.
void CSystemTray::RefreshIcon() {
    m_nid.uFlags = kRecordFlags;
    if (NotifyShell(NIM_MODIFY))
        return;
    // Whatever the shell still holds of it goes first, so that the add cannot be a duplicate.
    m_nid.uFlags = 0;
    NotifyShell(NIM_DELETE);
    m_bAddPending = TRUE;
    ReinstallIcon();
}

void CSystemTray::ReinstallIcon() {
    // An icon that was asked to show but that the shell could not take is added now, or the
    // window hidden behind it could never be got back.
    if (!m_bAddPending || (m_bHidden && !m_bShowWanted))
        return;
    m_nid.uFlags = ReinstallFlags();
    const BOOL added = NotifyShell(NIM_ADD);
    // The restarted shell has the icon exactly when this add succeeded: Visible, or Removed so
    // that the next ShowIcon adds it without deleting first.
    m_bHidden = m_bAddPending = m_bRemoved = !added;
}

// Only a visible icon is re-installed, so it must come back as a visible icon does: with its
// callback message, image and tip. An icon created hidden was added with the hidden state
// alone; re-adding it with that would leave a blank slot that ignores every click, and the
// window hidden behind it could never be restored.
UINT CSystemTray::ReinstallFlags() const {
    return (m_nCreateFlags & ~static_cast<UINT>(NIF_STATE)) | NIF_MESSAGE | NIF_ICON | NIF_TIP;
}

BOOL CSystemTray::NotifyShell(DWORD message) {
    const BOOL done = s_pfnShellNotifyIcon(message, &m_nid);
    if (done && message != NIM_MODIFY)
        BalloonGoneWithIcon();
    return done;
}

// An icon added or deleted takes its balloon with it, and the shell says nothing of it: the
// target hears it as the shell's own hide notification.
void CSystemTray::BalloonGoneWithIcon() {
    if (!m_bBalloonShown)
        return;
    m_bBalloonShown = FALSE;
    PassOnBalloonNotification(NIN_BALLOONHIDE);
}

// The target learns the balloon is gone through the icon's own callback message, as the shell
// would tell it were the icon its own.
void CSystemTray::PassOnBalloonNotification(UINT notification) {
    CWnd* pTarget = GetNotifyTarget();
    if (!pTarget || !pTarget->GetSafeHwnd() || pTarget->GetSafeHwnd() == m_hWnd)
        return;
    pTarget->SendMessage(m_nid.uCallbackMessage, m_nid.uID, notification);
}

void CSystemTray::GetTrayAreaRect(LPRECT pRect) {
    if (HWND taskbar = ::FindWindowW(L"Shell_TrayWnd", nullptr)) {
        ::GetWindowRect(taskbar, pRect);
        ::EnumChildWindows(taskbar, FindTrayArea, reinterpret_cast<LPARAM>(pRect));
        return;
    }
    APPBARDATA appBar{};
    appBar.cbSize = sizeof(appBar);
    if (::SHAppBarMessage(ABM_GETTASKBARPOS, &appBar)) {
        TrayCornerOfTaskbar(appBar.uEdge, appBar.rc, pRect);
        return;
    }
    TrayCornerOfWorkArea(pRect);
}

BOOL CALLBACK CSystemTray::FindTrayArea(HWND hWnd, LPARAM lParam) {
    auto* pRect = reinterpret_cast<RECT*>(lParam);
    wchar_t className[256] = L"";
    ::GetClassNameW(hWnd, className, 255);

    if (wcscmp(className, L"TrayNotifyWnd") == 0) {
        ::GetWindowRect(hWnd, pRect);
        return TRUE;
    }
    if (wcscmp(className, L"TrayClockWClass") == 0) {
        RECT clock{};
        ::GetWindowRect(hWnd, &clock);
        // A clock that ends well above the area's bottom sits on top of a vertical taskbar's
        // icons; otherwise it is to the right of them.
        if (clock.bottom < pRect->bottom - 5)
            pRect->top = clock.bottom;
        else
            pRect->right = clock.left;
        return FALSE;
    }
    return TRUE;
}

void CSystemTray::TrayCornerOfTaskbar(UINT edge, const RECT& taskbar, LPRECT pRect) {
    switch (edge) {
    case ABE_LEFT:
    case ABE_RIGHT:
        ::SetRect(pRect, taskbar.left, taskbar.bottom - 100, taskbar.right, taskbar.bottom - 16);
        break;
    case ABE_TOP:
    case ABE_BOTTOM:
        ::SetRect(pRect, taskbar.right - 100, taskbar.top, taskbar.right - 16, taskbar.bottom);
        break;
    default:
        break;
    }
}

void CSystemTray::TrayCornerOfWorkArea(LPRECT pRect) {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, pRect, 0);
    pRect->left = pRect->right - 150;
    pRect->top = pRect->bottom - 30;
}

BOOL CSystemTray::IsWindowAnimationEnabled() {
    ANIMATIONINFO animation{};
    animation.cbSize = sizeof(animation);
    ::SystemParametersInfoW(SPI_GETANIMATION, sizeof(animation), &animation, 0);
    return animation.iMinAnimate != 0;
}

BOOL CSystemTray::HideTaskbarButton(CWnd* pWnd) {
    if (!s_wndOwner.GetSafeHwnd() && !CreateOwnerWindow())
        return FALSE;
    ::SetParent(pWnd->GetSafeHwnd(), s_wndOwner.GetSafeHwnd());
    return TRUE;
}

BOOL CSystemTray::CreateOwnerWindow() {
    if (!s_wndOwner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr))
        return FALSE;
    // Destroyed at exit while the window map still exists: a static object's own destructor
    // could run after the map is gone.
    static const int s_nAtExit = std::atexit(DestroyOwnerWindow);
    (void)s_nAtExit;
    return TRUE;
}

void CSystemTray::DestroyOwnerWindow() {
    s_wndOwner.DestroyWindow();
}

void CSystemTray::MinimiseToTray(CWnd* pWnd, BOOL bForceAnimation) {
    if (bForceAnimation || IsWindowAnimationEnabled()) {
        RECT from{};
        RECT to{};
        pWnd->GetWindowRect(&from);
        GetTrayAreaRect(&to);
        s_pfnDrawAnimatedRects(pWnd->GetSafeHwnd(), IDANI_CAPTION, &from, &to);
    }
    HideTaskbarButton(pWnd);
    pWnd->ModifyStyle(WS_VISIBLE, 0);
}

void CSystemTray::RestoreFromTray(CWnd* pWnd, BOOL bForceAnimation) {
    const HWND hWnd = pWnd->GetSafeHwnd();
    if (bForceAnimation || IsWindowAnimationEnabled()) {
        RECT from{};
        RECT to{};
        pWnd->GetWindowRect(&to);
        GetTrayAreaRect(&from);
        ::SetParent(hWnd, nullptr);
        s_pfnDrawAnimatedRects(hWnd, IDANI_CAPTION, &from, &to);
    } else {
        ::SetParent(hWnd, nullptr);
    }
    pWnd->ModifyStyle(0, WS_VISIBLE);
    ::RedrawWindow(hWnd, nullptr, nullptr,
                   RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
    if (s_wndOwner.GetSafeHwnd())
        ::SetActiveWindow(s_wndOwner.GetSafeHwnd());
    ::SetActiveWindow(hWnd);
    ::SetForegroundWindow(hWnd);
}
