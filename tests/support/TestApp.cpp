/*
 * Gives the test application a registry key named after the process id, so parallel runs stay
 * apart, and removes that key on exit.
 */
#include "support/TestApp.h"

CTestApp::CTestApp() {
    CString company;
    company.Format(L"Vantora Test Company %lu", GetCurrentProcessId());
    SetRegistryKey(company);
}

CTestApp::~CTestApp() {
    DeleteTestRegistryKey();
}

void CTestApp::DeleteTestRegistryKey() {
    CString path = L"Software\\" + m_strRegistryKey;
    RegDeleteTreeW(HKEY_CURRENT_USER, path);
    RegDeleteKeyW(HKEY_CURRENT_USER, path);
}

CString CTestApp::ProfileKeyPath() const {
    return L"Software\\" + m_strRegistryKey + L"\\" + m_strProfileName;
}

void PumpMessages() {
    MSG msg;
    // Returns as soon as no message is waiting, so it does not wait for a timer that fires later.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}
