#include "app/RequestWindow.h"

#include "app/RequestPayload.h"
#include "app/RunningCopy.h"
#include "commandline/CommandLineParser.h"
#include "framework/WinApp.h"
#include "resource.h"

namespace {
// Without this a copy the user started elevated would hear nothing from setup, which runs
// with the user's rights. Looked up at run time: older systems do not have the call.
void AcceptFromLowerRights(HWND window, std::initializer_list<UINT> messages) {
    using FilterFunction = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    auto filter = reinterpret_cast<FilterFunction>(
        user32 ? ::GetProcAddress(user32, "ChangeWindowMessageFilterEx") : nullptr);
    if (!filter)
        return;
    for (UINT message : messages)
        filter(window, message, MSGFLT_ALLOW, nullptr);
}

bool RegisterRequestClass() {
    WNDCLASSEXW wc{sizeof(wc)};
    if (::GetClassInfoExW(AfxGetInstanceHandle(), CRequestWindow::kClassName, &wc))
        return true;
    wc = WNDCLASSEXW{sizeof(wc)};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = CRequestWindow::kClassName;
    return ::RegisterClassExW(&wc) != 0;
}

// The running copy may be busy (a modal loop answers sent messages too, a hung one does not).
RequestAnswer SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD limitMs) {
    DWORD_PTR result = 0;
    // The running copy may come forward: this launch has the foreground to give.
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    ::AllowSetForegroundWindow(processId);
    if (!::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, limitMs, &result))
        return RequestAnswer::NoAnswer;
    switch (static_cast<RequestAnswer>(result)) {
    case RequestAnswer::Taken:
    case RequestAnswer::Unreadable:
    case RequestAnswer::NotReady:
        return static_cast<RequestAnswer>(result);
    default:
        return RequestAnswer::Refused;
    }
}

LRESULT Result(RequestAnswer answer) {
    return static_cast<LRESULT>(answer);
}
} // namespace

BOOL CRequestWindow::Create() {
    if (!RegisterRequestClass())
        return FALSE;
    // No caption yet: a second launch looks for the caption, and nothing may take its request
    // before the main window is there to do it.
    if (!CreateEx(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
        return FALSE;
    AcceptFromLowerRights(m_hWnd, {WM_CLOSE, WM_COPYDATA, WM_BRING_FORWARD});
    PostMessage(WM_MAIN_WINDOW_UP);
    return TRUE;
}

RequestAnswer CRequestWindow::SendWords(HWND window, const std::vector<std::wstring>& words,
                                        DWORD limitMs) {
    std::optional<std::vector<BYTE>> payload = EncodeRequestWords(words);
    if (!payload)
        return RequestAnswer::Unreadable;
    COPYDATASTRUCT data{kRequestCopyDataId, static_cast<DWORD>(payload->size()), payload->data()};
    return SendWithin(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), limitMs);
}

RequestAnswer CRequestWindow::SendBringForward(HWND window, DWORD limitMs) {
    return SendWithin(window, WM_BRING_FORWARD, 0, 0, limitMs);
}

BOOL CRequestWindow::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_MAIN_WINDOW_UP:
        OnMainWindowUp();
        *pResult = 0;
        return TRUE;
    case WM_CLOSE:
        OnClose();
        *pResult = 0;
        return TRUE;
    case WM_QUERYENDSESSION:
        *pResult = TRUE;
        return TRUE;
    case WM_ENDSESSION:
        OnEndSession(wParam, lParam);
        *pResult = 0;
        return TRUE;
    case WM_COPYDATA:
        *pResult = OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    case WM_BRING_FORWARD:
        *pResult = OnBringForward();
        return TRUE;
    default:
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
}

bool CRequestWindow::HasMainWindow() const {
    return m_pMainWnd && ::IsWindow(m_pMainWnd->GetSafeHwnd());
}

void CRequestWindow::OnMainWindowUp() {
    if (!HasMainWindow())
        return;
    if (m_bCloseAsked) {
        OnClose();
        return;
    }
    m_bTakesRequests = true;
    SetWindowText(CRunningCopy::Name().c_str());
}

// As the user closes it: the settings are stored. While a dialog of the program is open the
// main window cannot close now; it is asked as an exit request, which then brings that dialog
// forward and is refused, and nothing is left pending: a close that came true only when the
// dialog closed would end a countdown the user went on with. This window keeps its caption and
// its requests, and setup, which waits and never ends the program by force, asks again.
void CRequestWindow::OnClose() {
    if (!HasMainWindow() || !m_takeRequest) {
        StopTakingRequests();
        m_bCloseAsked = true;
        return;
    }
    CommandLineRequest exit;
    exit.command = RequestCommand::Exit;
    if (m_takeRequest(exit))
        StopTakingRequests();
}

// The main window is ending: a second launch no longer finds this copy.
void CRequestWindow::StopTakingRequests() {
    m_bTakesRequests = false;
    SetWindowText(L"");
}

void CRequestWindow::OnEndSession(WPARAM wParam, LPARAM lParam) {
    if (HasMainWindow())
        m_pMainWnd->SendMessage(WM_ENDSESSION, wParam, lParam);
}

// The sender parsed these words already, but the sender may be any program: they are read again
// here, times of day from this copy's own clock, and what does not parse is refused.
LRESULT CRequestWindow::OnCopyData(const COPYDATASTRUCT* data) {
    if (!data || data->dwData != kRequestCopyDataId)
        return Result(RequestAnswer::Refused);
    if (!m_bTakesRequests || !HasMainWindow() || !m_takeRequest)
        return Result(RequestAnswer::NotReady);
    std::optional<std::vector<std::wstring>> words = DecodeRequestWords(data->lpData, data->cbData);
    if (!words)
        return Result(RequestAnswer::Unreadable);
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    const CommandLineParseResult parsed = ParseCommandLine(*words, now);
    if (!parsed.ok || !parsed.request.HasWork())
        return Result(RequestAnswer::Unreadable);
    return Result(m_takeRequest(parsed.request) ? RequestAnswer::Taken : RequestAnswer::Refused);
}

// Out of the tray if it is there, restored if minimised, and in front; a modal dialog that is
// open comes in front of it, since that is what waits for the user.
LRESULT CRequestWindow::OnBringForward() {
    if (!m_bTakesRequests || !HasMainWindow())
        return Result(RequestAnswer::NotReady);
    HWND main = m_pMainWnd->GetSafeHwnd();
    if (!::IsWindowVisible(main))
        m_pMainWnd->SendMessage(WM_COMMAND, ID_TRAY_RESTORE);
    else if (::IsIconic(main))
        ::ShowWindow(main, SW_RESTORE);
    HWND popup = ::GetLastActivePopup(main);
    ::SetForegroundWindow(popup ? popup : main);
    return Result(RequestAnswer::Taken);
}
