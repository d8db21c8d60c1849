#include "acceptance/OutsideWindows.h"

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
