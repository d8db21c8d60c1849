#include "acceptance/OutsideWindows.h"

#include <commctrl.h>

#include <memory>

namespace {
struct WindowsOfProcess {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectProcessWindow(HWND hWnd, LPARAM lParam) {
    auto* request = reinterpret_cast<WindowsOfProcess*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hWnd, &owner);
    if (owner == request->processId)
        request->found.push_back(hWnd);
    return TRUE;
}

struct DescendantRequest {
    int controlId;
    HWND found;
};

BOOL CALLBACK MatchDescendant(HWND hWnd, LPARAM lParam) {
    auto* request = reinterpret_cast<DescendantRequest*>(lParam);
    if (GetDlgCtrlID(hWnd) != request->controlId)
        return TRUE;
    request->found = hWnd;
    return FALSE;
}
} // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD limitMs, DWORD pollMs) {
    const ULONGLONG deadline = GetTickCount64() + limitMs;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(pollMs);
    }
}

std::vector<HWND> ProcessWindows(DWORD processId) {
    WindowsOfProcess request{processId, {}};
    EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&request));
    return request.found;
}

HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* caption) {
    for (HWND hWnd : ProcessWindows(processId)) {
        if (!IsWindowVisible(hWnd))
            continue;
        if (className && ClassOf(hWnd) != className)
            continue;
        if (caption && TextOf(hWnd) != caption)
            continue;
        return hWnd;
    }
    return nullptr;
}

HWND FindDescendant(HWND parent, int controlId) {
    DescendantRequest request{controlId, nullptr};
    EnumChildWindows(parent, MatchDescendant, reinterpret_cast<LPARAM>(&request));
    return request.found;
}

std::wstring TextOf(HWND hWnd) {
    wchar_t buffer[512] = L"";
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(hWnd, WM_GETTEXT, sizeof(buffer) / sizeof(buffer[0]),
                             reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, &copied))
        return L"<no answer>";
    return std::wstring(buffer, copied);
}

std::wstring ClassOf(HWND hWnd) {
    wchar_t buffer[256] = L"";
    GetClassNameW(hWnd, buffer, 256);
    return buffer;
}

LRESULT SendWithin(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT resultOnFailure,
                   DWORD limitMs) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(hWnd, message, wParam, lParam, SMTO_ABORTIFHUNG, limitMs, &result))
        return resultOnFailure;
    return static_cast<LRESULT>(result);
}

void PostClick(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    const LPARAM at =
        MAKELPARAM((client.right - client.left) / 2, (client.bottom - client.top) / 2);
    PostMessageW(control, WM_MOUSEMOVE, 0, at);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(control, WM_LBUTTONUP, 0, at);
}

namespace {
// Memory in another process, freed with it.
class RemoteBuffer {
public:
    RemoteBuffer(HANDLE process, size_t size)
        : m_process(process),
          m_address(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
    ~RemoteBuffer() {
        if (m_address)
            ::VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    void* Address() const { return m_address; }
    bool Write(size_t offset, const void* data, size_t size) const {
        return ::WriteProcessMemory(m_process, static_cast<char*>(m_address) + offset, data, size,
                                    nullptr) != FALSE;
    }
    bool Read(size_t offset, void* data, size_t size) const {
        return ::ReadProcessMemory(m_process, static_cast<char*>(m_address) + offset, data, size,
                                   nullptr) != FALSE;
    }

private:
    HANDLE m_process;
    void* m_address;
};

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};

constexpr size_t kTextChars = 512;
constexpr size_t kTitleChars = 128;

// The title and the text of the first tool of a balloon tooltip of another process.
ShownBalloon BalloonOf(HWND tip) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(tip, &processId);
    std::unique_ptr<void, HandleCloser> process(
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (!process)
        return {L"", L"<cannot open the shell's process>"};
    // The tool's record, its text, the title's record, then the title.
    const size_t textAt = sizeof(TTTOOLINFOW);
    const size_t titleRecordAt = textAt + kTextChars * sizeof(wchar_t);
    const size_t titleAt = titleRecordAt + sizeof(TTGETTITLE);
    RemoteBuffer remote(process.get(), titleAt + kTitleChars * sizeof(wchar_t));
    if (!remote.Address())
        return {L"", L"<no memory in the shell's process>"};
    char* const base = static_cast<char*>(remote.Address());
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    remote.Write(0, &tool, sizeof(tool));
    const LPARAM remoteTool = reinterpret_cast<LPARAM>(remote.Address());
    if (!SendWithin(tip, TTM_ENUMTOOLSW, 0, remoteTool, 0))
        return {};
    remote.Read(0, &tool, sizeof(tool));
    tool.lpszText = reinterpret_cast<wchar_t*>(base + textAt);
    const wchar_t empty = 0;
    remote.Write(textAt, &empty, sizeof(empty));
    remote.Write(0, &tool, sizeof(tool));
    SendWithin(tip, TTM_GETTEXTW, kTextChars, remoteTool, 0);
    TTGETTITLE title{};
    title.dwSize = sizeof(title);
    title.cch = kTitleChars;
    title.pszTitle = reinterpret_cast<wchar_t*>(base + titleAt);
    remote.Write(titleAt, &empty, sizeof(empty));
    remote.Write(titleRecordAt, &title, sizeof(title));
    SendWithin(tip, TTM_GETTITLE, 0, reinterpret_cast<LPARAM>(base + titleRecordAt), 0);
    std::vector<wchar_t> text(kTextChars + 1, 0);
    remote.Read(textAt, text.data(), kTextChars * sizeof(wchar_t));
    std::vector<wchar_t> titleText(kTitleChars + 1, 0);
    remote.Read(titleAt, titleText.data(), kTitleChars * sizeof(wchar_t));
    return {titleText.data(), text.data()};
}
} // namespace

std::vector<ShownBalloon> ShownBalloonsWithTitles() {
    std::vector<HWND> tips;
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            if (::IsWindowVisible(hWnd) && ClassOf(hWnd) == TOOLTIPS_CLASSW &&
                (::GetWindowLongW(hWnd, GWL_STYLE) & TTS_BALLOON))
                reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tips));
    std::vector<ShownBalloon> balloons;
    for (HWND tip : tips)
        balloons.push_back(BalloonOf(tip));
    return balloons;
}

std::vector<std::wstring> ShownBalloons() {
    std::vector<std::wstring> texts;
    for (const ShownBalloon& balloon : ShownBalloonsWithTitles())
        texts.push_back(balloon.text);
    return texts;
}
