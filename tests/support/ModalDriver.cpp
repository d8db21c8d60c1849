#include "support/ModalDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {
std::unordered_map<UINT_PTR, CModalDriver*>& Drivers() {
    static std::unordered_map<UINT_PTR, CModalDriver*> drivers;
    return drivers;
}

struct FindRequest {
    const wchar_t* className;
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hWnd, LPARAM lParam) {
    auto* request = reinterpret_cast<FindRequest*>(lParam);
    if (!IsWindowVisible(hWnd))
        return TRUE;
    wchar_t buffer[256];
    if (request->className) {
        GetClassNameW(hWnd, buffer, 256);
        if (wcscmp(buffer, request->className) != 0)
            return TRUE;
    }
    if (request->caption) {
        GetWindowTextW(hWnd, buffer, 256);
        if (wcscmp(buffer, request->caption) != 0)
            return TRUE;
    }
    request->found = hWnd;
    return FALSE;
}
} // namespace

CModalDriver::CModalDriver(DWORD limitMs) : m_deadline(GetTickCount64() + limitMs) {
    m_timer = SetTimer(nullptr, 0, 20, OnTick);
    Drivers()[m_timer] = this;
}

CModalDriver::~CModalDriver() {
    KillTimer(nullptr, m_timer);
    Drivers().erase(m_timer);
}

CModalDriver& CModalDriver::Then(Step step) {
    m_steps.push_back(std::move(step));
    return *this;
}

void CALLBACK CModalDriver::OnTick(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = Drivers().find(id);
    if (it != Drivers().end())
        it->second->Tick();
}

void CModalDriver::Tick() {
    // Checked first: a step may be waiting in a message box that nobody will close.
    if (GetTickCount64() > m_deadline) {
        Overdue();
        return;
    }
    if (m_inStep || Finished())
        return;
    if (HWND modal = FindInnermostModal())
        m_hWatched = modal;
    m_inStep = true; // a step may itself run a modal loop that dispatches this timer
    bool done = m_steps[m_next]();
    m_inStep = false;
    if (done)
        ++m_next;
}

// Past its time the driver fails the test, once, and then at every tick while it lives cancels
// the innermost modal window of the thread until the loop it waits in ends: a step that failed
// half-way, or a box that a fault raised after the last step over the window the steps worked
// on, then ends the test in seconds rather than hanging the whole suite.
void CModalDriver::Overdue() {
    HWND modal = FindInnermostModal();
    if (!modal && StillOpen(m_hWatched) && IsWindowEnabled(m_hWatched))
        modal = m_hWatched; // a watched dialog without an owner, left open by a failed step
    const bool first = !m_timedOut;
    if (first) {
        if (Finished() && !m_inStep && !StillOpen(m_hWatched))
            return; // done, and the window the steps worked on is gone
        m_timedOut = true;
        m_next = m_steps.size();
        testing::Message message;
        message << "modal driver timed out";
        if (modal)
            message << "; still open: \"" << std::wstring(WindowText(modal).GetString()) << "\" \""
                    << std::wstring(MessageBoxText(modal).GetString()) << "\"";
        ADD_FAILURE() << message;
    }
    if (modal || first)
        EndMenu();
    if (modal) {
        // A message box has only OK to press; every other dialog is cancelled.
        const bool messageBox = GetDlgItem(modal, 0xFFFF) && GetDlgItem(modal, IDOK);
        PostMessageW(modal, WM_COMMAND, messageBox ? IDOK : IDCANCEL, 0);
    } else if (first) {
        if (HWND active = GetActiveWindow())
            PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
    }
}

bool CModalDriver::StillOpen(HWND hWnd) {
    return hWnd && IsWindow(hWnd) && IsWindowVisible(hWnd);
}

// A dialog of this thread that waits for the user: shown and enabled while the window that owns
// it is disabled. The innermost one is the only one still enabled.
HWND CModalDriver::FindInnermostModal() {
    struct Search {
        HWND found;
    } search{nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            wchar_t className[16] = L"";
            GetClassNameW(hWnd, className, 16);
            HWND owner = GetWindow(hWnd, GW_OWNER);
            if (wcscmp(className, L"#32770") != 0 || !IsWindowVisible(hWnd) ||
                !IsWindowEnabled(hWnd) || !owner || IsWindowEnabled(owner))
                return TRUE;
            reinterpret_cast<Search*>(lParam)->found = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindThreadWindow(const wchar_t* className, const wchar_t* caption) {
    FindRequest request{className, caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchWindow, reinterpret_cast<LPARAM>(&request));
    return request.found;
}

// Whole, however long: the help box holds the whole usage text.
CString WindowText(HWND hWnd) {
    std::wstring buffer(static_cast<size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    const int chars = GetWindowTextW(hWnd, buffer.data(), static_cast<int>(buffer.size()));
    buffer.resize(static_cast<size_t>(std::max(chars, 0)));
    return CString(buffer.c_str());
}

CString MessageBoxText(HWND box) {
    return WindowText(GetDlgItem(box, 0xFFFF));
}
