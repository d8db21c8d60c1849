/*
 * Finds another process's windows by enumerating windows and filtering them by owning process,
 * visibility, class, caption or control id, then reads or drives them with messages that carry a
 * time limit or are posted. Enumeration callbacks get their request struct through lParam and fill
 * it in place. Text that a control keeps in its own process, such as tooltip tool texts and list
 * view cells, is fetched through a RemoteBuffer allocated in that process. A record is written at
 * the buffer's start with the text area after it, the message is sent with the remote address, and
 * both parts are read back.
 */
#include "acceptance/OutsideWindows.h"

#include <commctrl.h>

#include <memory>

namespace {
// Both the input and the output of CollectProcessWindow; it lives on the caller's stack for the
// length of EnumWindows.
struct WindowsOfProcess {
    DWORD processId;
    std::vector<HWND> found;
};

// Returns TRUE for every window, so enumeration never stops early and all matching windows are
// collected.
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

// Returning FALSE stops the enumeration at the first descendant whose id matches; windows that do
// not match keep it going.
BOOL CALLBACK MatchDescendant(HWND hWnd, LPARAM lParam) {
    auto* request = reinterpret_cast<DescendantRequest*>(lParam);
    if (GetDlgCtrlID(hWnd) != request->controlId)
        return TRUE;
    request->found = hWnd;
    return FALSE;
}
} // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD limitMs, DWORD pollMs) {
    // The condition is checked before the deadline, so a condition already true returns true even
    // with a limit of 0, and each sleep is followed by one more check. With limitMs 100 and pollMs
    // 50 it checks at about 0, 50 and 100 ms, then returns false.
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
    // Returns the first window in enumeration order that passes every filter; hidden windows are
    // skipped even when their class and caption match.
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
    // The buffer holds 512 characters including the terminator; copied receives the count that
    // WM_GETTEXT reports, and the string is built from that count.
    if (!SendMessageTimeoutW(hWnd, WM_GETTEXT, sizeof(buffer) / sizeof(buffer[0]),
                             reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, &copied))
        return L"<no answer>";
    return std::wstring(buffer, copied);
}

std::wstring ClassOf(HWND hWnd) {
    wchar_t buffer[256] = L"";
    // On failure the buffer keeps the empty string it was initialised with.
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
    // The centre of the client area, e.g. a control of 80 by 24 pixels gives 40, 12; posted
    // messages keep their order, so the control sees the move, the press and the release in turn.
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
    // When the allocation fails, m_address is null; callers check Address() before they use Read
    // or Write.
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

using ProcessHandle = std::unique_ptr<void, HandleCloser>;

// Characters of text room after each remote record; each local copy gets one more character,
// always zero, as a terminator.
constexpr size_t kTextChars = 512;

// The process of a window, opened to read and write its memory.
ProcessHandle OpenProcessOf(HWND hWnd) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(hWnd, &processId);
    return ProcessHandle(
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
}

// The text of every tool of a tooltip of another process.
std::vector<std::wstring> ToolTexts(HWND tip) {
    const ProcessHandle process = OpenProcessOf(tip);
    if (!process)
        return {L"<cannot open the shell's process>"};
    // The tool's record, then its text.
    const size_t textAt = sizeof(TTTOOLINFOW);
    // One allocation holds the record at offset 0 and kTextChars wide characters at textAt, e.g.
    // 1024 bytes of text after the record.
    RemoteBuffer remote(process.get(), textAt + kTextChars * sizeof(wchar_t));
    if (!remote.Address())
        return {L"<no memory in the shell's process>"};
    const LPARAM remoteTool = reinterpret_cast<LPARAM>(remote.Address());
    std::vector<std::wstring> texts;
    for (WPARAM index = 0;; ++index) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        remote.Write(0, &tool, sizeof(tool));
        // A result of zero ends the loop both when the index is past the last tool and when the
        // shell does not answer in time.
        if (!SendWithin(tip, TTM_ENUMTOOLSW, index, remoteTool, 0))
            break;
        remote.Read(0, &tool, sizeof(tool));
        // The record as the shell filled it is reused, with its text pointer redirected to the
        // remote text area, since a pointer into this process means nothing there.
        tool.lpszText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote.Address()) + textAt);
        const wchar_t empty = 0;
        // An empty string is written first, so a tool without text, or a send that fails, reads
        // back as empty rather than as the previous tool's text.
        remote.Write(textAt, &empty, sizeof(empty));
        remote.Write(0, &tool, sizeof(tool));
        SendWithin(tip, TTM_GETTEXTW, kTextChars, remoteTool, 0);
        // Only kTextChars characters are read, so the last element stays zero and ends the string
        // even when the remote text fills the whole area.
        std::vector<wchar_t> text(kTextChars + 1, 0);
        remote.Read(textAt, text.data(), kTextChars * sizeof(wchar_t));
        texts.emplace_back(text.data());
    }
    return texts;
}

// The tooltip windows of a process, or of every process when processId is 0, of either kind.
std::vector<HWND> Tooltips(DWORD processId, bool balloons, bool visibleOnly) {
    struct Request {
        DWORD processId;
        bool balloons;
        bool visibleOnly;
        std::vector<HWND> found;
    } request{processId, balloons, visibleOnly, {}};
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* request = reinterpret_cast<Request*>(lParam);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(hWnd, &owner);
            const bool isBalloon = (::GetWindowLongW(hWnd, GWL_STYLE) & TTS_BALLOON) != 0;
            // A processId of 0 accepts every owner; visibility is tested only when visibleOnly is
            // set, and the balloon style must match the requested kind.
            if ((!request->processId || owner == request->processId) &&
                (!request->visibleOnly || ::IsWindowVisible(hWnd)) &&
                ClassOf(hWnd) == TOOLTIPS_CLASSW && isBalloon == request->balloons)
                request->found.push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&request));
    return request.found;
}
} // namespace

std::vector<std::wstring> ShownBalloons() {
    std::vector<std::wstring> texts;
    for (HWND tip : Tooltips(0, true, true))
        for (const std::wstring& text : ToolTexts(tip))
            texts.push_back(text);
    return texts;
}

std::vector<std::wstring> TrayIconTips() {
    // The shell's process is taken from its taskbar window; without that window or its owner, no
    // tips are looked for.
    HWND tray = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    DWORD shell = 0;
    if (!tray || !::GetWindowThreadProcessId(tray, &shell))
        return {};
    std::vector<std::wstring> texts;
    for (HWND tip : Tooltips(shell, false, false))
        for (const std::wstring& text : ToolTexts(tip))
            texts.push_back(text);
    return texts;
}

// The item's record, then its text, both in the list's process.
std::wstring ListViewText(HWND list, int row, int column) {
    const ProcessHandle process = OpenProcessOf(list);
    if (!process)
        return L"<cannot open the list's process>";
    const size_t textAt = sizeof(LVITEMW);
    RemoteBuffer remote(process.get(), textAt + kTextChars * sizeof(wchar_t));
    if (!remote.Address())
        return L"<no memory in the list's process>";
    LVITEMW item{};
    item.iSubItem = column;
    // pszText is an address in the list's process, inside the same buffer right after the record.
    item.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote.Address()) + textAt);
    item.cchTextMax = static_cast<int>(kTextChars);
    const wchar_t empty = 0;
    remote.Write(textAt, &empty, sizeof(empty));
    remote.Write(0, &item, sizeof(item));
    // The failure result -1 cannot be a text length, so a negative length means the list did not
    // answer in time.
    const LRESULT length = SendWithin(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                      reinterpret_cast<LPARAM>(remote.Address()), -1);
    if (length < 0)
        return L"<no answer>";
    std::vector<wchar_t> text(kTextChars + 1, 0);
    remote.Read(textAt, text.data(), kTextChars * sizeof(wchar_t));
    return text.data();
}
