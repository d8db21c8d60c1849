// CVantoraApp: the application object. It sets up the profile and runs the main timer window
// as the one modal dialog of the process; when that dialog ends, the program ends. A launch
// while the user's copy runs hands itself over to that copy instead.
#pragma once

#include "framework/WinApp.h"

class CVantoraApp : public CWinApp {
public:
    CVantoraApp() = default;
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    void RunMainWindow();
    int HandOverToRunningCopy(HWND requestWindow);

    int m_nExitCode = 0;
};
