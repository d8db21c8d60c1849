// CRequestHandler: what a command line asks of the running program (this copy's own as its window
// opens, or a later launch's handed over) done on the main window: times that become the run,
// the window sent into the tray or brought forward, a command on the countdown. It also keeps the
// window hidden while it starts when asked to start in the tray.
#pragma once

#include "commandline/CommandLineRequest.h"

#include <windows.h>

class CVantoraDlg;

class CRequestHandler {
public:
    explicit CRequestHandler(CVantoraDlg& window) : m_window(window) {}
    CRequestHandler(const CRequestHandler&) = delete;
    CRequestHandler& operator=(const CRequestHandler&) = delete;

    // Does what the request asks; false when the window cannot take it now (it is gone, or an
    // exit would close it behind a dialog that waits for the user).
    bool Take(const CommandLineRequest& request);

    // The window is about to change place or visibility: while it starts in the tray, it is not
    // shown, whatever the dialog and its loop ask.
    void KeepHiddenAtStart(WINDOWPOS* pos) const;
    // The window has started: from now on it shows when asked to.
    void StartupFinished() { m_bKeepHiddenAtStart = FALSE; }

private:
    void TakeTimes(const CommandLineRequest& request);
    void TakeCommand(const CommandLineRequest& request);
    void HideInTray();
    void ShowFromRequest();

    CVantoraDlg& m_window;
    BOOL m_bKeepHiddenAtStart = FALSE; // asked to start in the tray: no showing until started
};
