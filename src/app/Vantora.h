// CVantoraApp: the application object. It sets up the profile, reads the command line and runs
// the main timer window as the one modal dialog of the process; when that dialog ends, the
// program ends. A launch while the user's copy runs hands its request over to that copy instead.
#pragma once

#include "commandline/CommandLineParser.h"
#include "framework/WinApp.h"

#include <string>
#include <vector>

class CVantoraApp : public CWinApp {
public:
    CVantoraApp() = default;
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    void RunMainWindow(const CommandLineRequest& request);
    static int HandOverToRunningCopy(HWND requestWindow, const std::vector<std::wstring>& words,
                                     const CommandLineRequest& request);

    int m_nExitCode = 0;
};
