// CRunningCopy: which process is the running copy of the program for this user in this session.
// The first launch to own a named mutex is; a later launch finds that copy's request window and
// hands its work over. The mutex is held for the life of the object, so it lives as long as the
// main window.
#pragma once

#include <windows.h>

#include <string>

class CRunningCopy {
public:
    CRunningCopy() = default;
    ~CRunningCopy();
    CRunningCopy(const CRunningCopy&) = delete;
    CRunningCopy& operator=(const CRunningCopy&) = delete;

    // True when this process is now the running copy. Otherwise another copy holds the name and
    // RequestWindow() is its request window, waited for at most limitMs (a copy that has just
    // started has not made it yet); it stays null when none came. A copy that ends meanwhile
    // hands the name over, and this process becomes the running copy.
    bool Claim(DWORD limitMs);
    HWND RequestWindow() const { return m_hRequestWindow; }

    // The name of the user's running copy in this session: the mutex's, and the request
    // window's caption once it takes requests.
    static std::wstring Name();
    // The request window of the user's running copy that takes requests, or null.
    static HWND FindRequestWindow();

private:
    HANDLE m_hMutex = nullptr;
    bool m_bOwned = false;
    HWND m_hRequestWindow = nullptr;
};
