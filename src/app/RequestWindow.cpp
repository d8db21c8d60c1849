#include "app/RequestWindow.h"

#include "app/RequestPayload.h"
#include "app/RunningCopy.h"
#include "commandline/CommandLineParser.h"
#include "framework/WinApp.h"
#include "resource.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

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
    case RequestAnswer::NoSuchTimer:
        return static_cast<RequestAnswer>(result);
    default:
        return RequestAnswer::Refused;
    }
}

LRESULT Result(RequestAnswer answer) {
    return static_cast<LRESULT>(answer);
}

RequestAnswer SendPayload(HWND window, const std::vector<std::wstring>& words, HWND replyWindow,
                          DWORD limitMs) {
    std::optional<std::vector<BYTE>> payload = EncodeRequestWords(words);
    if (!payload)
        return RequestAnswer::Unreadable;
    COPYDATASTRUCT data{kRequestCopyDataId, static_cast<DWORD>(payload->size()), payload->data()};
    return SendWithin(window, WM_COPYDATA, reinterpret_cast<WPARAM>(replyWindow),
                      reinterpret_cast<LPARAM>(&data), limitMs);
}

// The second launch's window for the running copy's text: message-only, alive for one request.
// The running copy sends the text while this launch waits for its answer, and a thread waiting
// in SendMessage takes the messages sent to it, so the text is here by the time the answer is.
class ReplyWindow {
public:
    ReplyWindow() {
        WNDCLASSEXW wc{sizeof(wc)};
        if (!::GetClassInfoExW(AfxGetInstanceHandle(), CRequestWindow::kReplyClassName, &wc)) {
            wc = WNDCLASSEXW{sizeof(wc)};
            wc.lpfnWndProc = Procedure;
            wc.hInstance = AfxGetInstanceHandle();
            wc.lpszClassName = CRequestWindow::kReplyClassName;
            ::RegisterClassExW(&wc);
        }
        m_hWnd = ::CreateWindowExW(0, CRequestWindow::kReplyClassName, L"", 0, 0, 0, 0, 0,
                                   HWND_MESSAGE, nullptr, AfxGetInstanceHandle(), nullptr);
        if (m_hWnd)
            ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ReplyWindow() {
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
    }
    ReplyWindow(const ReplyWindow&) = delete;
    ReplyWindow& operator=(const ReplyWindow&) = delete;

    HWND Handle() const { return m_hWnd; }
    const std::optional<std::wstring>& Text() const { return m_text; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<ReplyWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_COPYDATA && self)
            return self->Take(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    // Only the first whole text counts; anything else sent here is not ours.
    LRESULT Take(const COPYDATASTRUCT* data) {
        if (m_text || !data || data->dwData != kListReplyCopyDataId ||
            data->cbData % sizeof(wchar_t) != 0 ||
            data->cbData / sizeof(wchar_t) > kListReplyMaxChars || (data->cbData && !data->lpData))
            return FALSE;
        std::wstring text(data->cbData / sizeof(wchar_t), L'\0');
        if (data->cbData)
            std::memcpy(text.data(), data->lpData, data->cbData);
        m_text = std::move(text);
        return TRUE;
    }

    HWND m_hWnd = nullptr;
    std::optional<std::wstring> m_text;
};

bool IsReplyWindow(HWND window) {
    wchar_t className[64] = L"";
    return window && ::IsWindow(window) && ::GetClassNameW(window, className, 64) &&
           std::wcscmp(className, CRequestWindow::kReplyClassName) == 0;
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
    return SendPayload(window, words, nullptr, limitMs);
}

RequestAnswer CRequestWindow::SendWordsForText(HWND window, const std::vector<std::wstring>& words,
                                               DWORD limitMs, std::wstring& text) {
    ReplyWindow reply;
    if (!reply.Handle())
        return RequestAnswer::NoAnswer;
    const RequestAnswer answer = SendPayload(window, words, reply.Handle(), limitMs);
    if (answer != RequestAnswer::Taken)
        return answer;
    if (!reply.Text())
        return RequestAnswer::Unreadable;
    text = *reply.Text();
    return answer;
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
        *pResult = OnCopyData(reinterpret_cast<HWND>(wParam),
                              reinterpret_cast<const COPYDATASTRUCT*>(lParam));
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
LRESULT CRequestWindow::OnCopyData(HWND sender, const COPYDATASTRUCT* data) {
    if (!data || data->dwData != kRequestCopyDataId)
        return Result(RequestAnswer::Refused);
    if (!m_bTakesRequests || !HasMainWindow() || !m_takeRequest)
        return Result(RequestAnswer::NotReady);
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    const std::optional<CommandLineRequest> request =
        DecodeRequest(data->lpData, data->cbData, now);
    if (!request)
        return Result(RequestAnswer::Unreadable);
    if (request->command == RequestCommand::List)
        return ReplyWithList(sender);
    if (NamesNoTimer(*request))
        return Result(RequestAnswer::NoSuchTimer);
    return Result(m_takeRequest(*request) ? RequestAnswer::Taken : RequestAnswer::Refused);
}

// The text goes only to a reply window of this program: the handle came with the request, from
// any program that sent it.
LRESULT CRequestWindow::ReplyWithList(HWND replyWindow) const {
    if (!m_listText || !IsReplyWindow(replyWindow))
        return Result(RequestAnswer::Refused);
    std::wstring text = m_listText();
    text.resize(std::min(text.size(), kListReplyMaxChars));
    COPYDATASTRUCT data{kListReplyCopyDataId, static_cast<DWORD>(text.size() * sizeof(wchar_t)),
                        text.data()};
    constexpr DWORD kReplyLimitMs = 5000;
    DWORD_PTR taken = FALSE;
    if (!::SendMessageTimeoutW(replyWindow, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd),
                               reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, kReplyLimitMs,
                               &taken) ||
        !taken)
        return Result(RequestAnswer::Refused);
    return Result(RequestAnswer::Taken);
}

// A named timer's command without a time to start it with acts on a timer that exists, or on
// none: it never makes one.
bool CRequestWindow::NamesNoTimer(const CommandLineRequest& request) const {
    if (request.name.empty() || !request.times.empty() || request.command == RequestCommand::None)
        return false;
    return !m_hasTimer || !m_hasTimer(request.name);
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
