#include "support/ModalDriver.h"

#include <gtest/gtest.h>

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
    if (m_inStep || Finished())
        return;
    if (GetTickCount64() > m_deadline) {
        m_timedOut = true;
        m_next = m_steps.size();
        ADD_FAILURE() << "modal driver timed out";
        // Cancel whatever modal window is up so the test can go on and report.
        if (HWND active = GetActiveWindow())
            PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
        EndMenu();
        return;
    }
    m_inStep = true; // a step may itself run a modal loop that dispatches this timer
    bool done = m_steps[m_next]();
    m_inStep = false;
    if (done)
        ++m_next;
}

HWND FindThreadWindow(const wchar_t* className, const wchar_t* caption) {
    FindRequest request{className, caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchWindow, reinterpret_cast<LPARAM>(&request));
    return request.found;
}

CString WindowText(HWND hWnd) {
    wchar_t buffer[2048] = L"";
    GetWindowTextW(hWnd, buffer, 2048);
    return CString(buffer);
}

CString MessageBoxText(HWND box) {
    return WindowText(GetDlgItem(box, 0xFFFF));
}
