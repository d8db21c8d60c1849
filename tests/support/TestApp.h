// The application object of a test executable: the program's resources and title, and a
// company key of its own so that no test touches the settings of a real user.
#pragma once

#include "framework/WinApp.h"

class CTestApp : public CWinApp {
public:
    CTestApp();
    ~CTestApp() override;

    // Removes everything the tests wrote below the test company key.
    void DeleteTestRegistryKey();
    // HKEY_CURRENT_USER\Software\<test company>\<app title>
    CString ProfileKeyPath() const;
};

// Processes the messages that are waiting, without blocking.
void PumpMessages();
