// CVantoraApp: the application object. It sets up the profile and runs the main timer window
// as the one modal dialog of the process; when that dialog ends, the program ends.
#pragma once

#include "framework/WinApp.h"

class CVantoraApp : public CWinApp {
public:
    CVantoraApp() = default;
    BOOL InitInstance() override;
};
